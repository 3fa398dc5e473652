/*
 * Puts DOS error codes into words, from one table that serves two styles: a phrase for use within
 * a sentence and a capitalised title. Codes may come negative or positive, and the lookup ignores
 * the sign. A code without words is shown as its number, so the caller gets some text for every
 * code. host_error_phrase first looks at the path itself, for the one case where the code alone
 * would mislead.
 */
#include "platform/files/dos_error_text.h"

#include <sys/stat.h>

#include "platform/files/dos_files.h"

namespace bingo::platform {

namespace {

// One row of the table. The code must be stored positive, since words_of compares it with the
// magnitude of the code it is given.
struct Words {
  std::int16_t code;
  // May be null: dos_error_phrase then gives the number, though the title still has words.
  const char* phrase;
  // Must not be null, because dos_error_title makes a string of it unchecked.
  const char* title;
};

constexpr Words kWords[] = {
    {dos_error::kFileNotFound, "file not found", "File not found"},
    {dos_error::kPathNotFound, "path not found", "Path not found"},
    {dos_error::kTooManyOpenFiles, "too many open files (see ulimit -n)", "Too many open files"},
    {dos_error::kAccessDenied, "access denied", "Access denied"},
    {dos_error::kInsufficientMemory, nullptr, "Insufficient memory"},
    {dos_error::kInvalidDrive, nullptr, "Invalid drive"},
    {dos_error::kWriteProtected, "write protected", "Disk is write-protected"},
    {dos_error::kWriteFault, nullptr, "Write fault"},
    {dos_error::kGeneralFailure, nullptr, "General failure"},
    {dos_error::kSharingViolation, nullptr, "Sharing violation"},
    {dos_error::kDiskFull, "disk full", "Disk full"},
    {dos_error::kNotAFile, "not a file (a FIFO, a device or a socket)", "Not a file (a FIFO, a device or a socket)"},
    {dos_error::kFileTooLarge, "too large", "Too large for a configuration file"},
    {dos_error::kFileSizeLimit, "larger than the file-size limit allows (see ulimit -f)", "Over the file-size limit"},
    {dos_error::kLinkLoop, "too many levels of symbolic links (a loop of links?)", "Too many levels of symbolic links"},
    {dos_error::kInputOutput, "input/output error (the disk or its file system failed)", "Input/output error"},
    {dos_error::kGoneSinceFound, "removed or renamed since it was first found", "Removed or renamed since it was found"},
};

const Words* words_of(std::int16_t code) {
  // Widened to int before the sign changes, so -32768 becomes 32768, which 16 bits cannot hold; it
  // then matches no row and null is returned.
  const int positive = code < 0 ? -static_cast<int>(code) : code;
  for (const Words& words : kWords) {
    if (words.code == positive) return &words;
  }
  return nullptr;
}

std::string number_of(std::int16_t code) { return "DOS error " + std::to_string(code < 0 ? -static_cast<int>(code) : code); }

}  // namespace

std::string dos_error_phrase(std::int16_t code) {
  const Words* words = words_of(code);
  return words != nullptr && words->phrase != nullptr ? words->phrase : number_of(code);
}

std::string dos_error_title(std::int16_t code) {
  const Words* words = words_of(code);
  return words != nullptr ? words->title : number_of(code);
}

std::string host_error_phrase(std::int16_t code, const std::string& host_path) {
  struct stat info {};
  // DOS has no word for it: a directory opened or replaced as a file is "access denied".
  const int positive = code < 0 ? -static_cast<int>(code) : code;
  // stat follows symbolic links, so a link to a directory counts as one. An empty path, or one
  // stat cannot reach, falls back to the plain phrase.
  if (positive == dos_error::kAccessDenied && !host_path.empty() &&
      ::stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return "it is a directory, not a file";
  }
  return dos_error_phrase(code);
}

}  // namespace bingo::platform
