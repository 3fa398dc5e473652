/*
 * Passes the night's reads and writes to the DOS file system and turns failures into a message
 * plus the file-trouble exit status. Writes and deletes report their own failures and return
 * false. Reads hand back the raw code, leaving the caller to choose between the damaged and
 * missing reports. None of these functions ends the night: callers must act on the result.
 */
#include "numdraw/night_files.h"

#include "numdraw/console.h"

namespace bingo::numdraw {

namespace {

std::string error_words(std::int16_t error) {
  // Errors arrive negated, so the sign is turned back before comparing; a code without words of
  // its own keeps its number.
  switch (-error) {
    case platform::dos_error::kFileNotFound: return "file not found";
    case platform::dos_error::kPathNotFound: return "path not found";
    case platform::dos_error::kAccessDenied: return "access denied";
    case platform::dos_error::kWriteProtected: return "write protected";
    case platform::dos_error::kDiskFull: return "disk full";
    default: return "DOS error " + std::to_string(-error);
  }
}

void report_write_failure(Night& night, std::string_view verb, std::string_view name, std::int16_t error) {
  night.exit_status = exit_status::kFileTrouble;
  show_message(night, "Could not " + std::string(verb) + " " + std::string(name) + ": " + error_words(error));
}

}  // namespace

std::int16_t read_night_file(Night& night, std::string_view name, std::string& bytes) {
  // No message or exit status here: a failed read is still the caller's to judge.
  return night.pc.files.read_file(name, bytes);
}

bool replace_night_file(Night& night, std::string_view name, std::string_view bytes) {
  std::int16_t error = night.pc.files.replace_file(name, bytes);
  if (error != 0) report_write_failure(night, "write", name, error);
  return error == 0;
}

bool append_night_file(Night& night, std::string_view name, std::string_view bytes) {
  std::int16_t error = night.pc.files.append_file(name, bytes);
  if (error != 0) report_write_failure(night, "add to", name, error);
  return error == 0;
}

bool delete_night_file(Night& night, std::string_view name) {
  std::int16_t error = night.pc.files.delete_file(name);
  // A missing file or directory already gives the wanted result, so neither sets the exit status.
  if (error == -platform::dos_error::kFileNotFound || error == -platform::dos_error::kPathNotFound) return true;
  if (error != 0) report_write_failure(night, "delete", name, error);
  return error == 0;
}

void report_damaged_file(Night& night, std::string_view name, const gamefiles::ReadStatus& status) {
  night.exit_status = exit_status::kFileTrouble;
  show_message(night, std::string(name) + " " + status.reason + ".");
}

void report_missing_file(Night& night, std::string_view name, std::string_view why) {
  night.exit_status = exit_status::kFileTrouble;
  show_message(night, std::string(name) + " " + std::string(why) + ".");
}

}  // namespace bingo::numdraw
