/*
 * The Windows way to the settings file: picks the path, opens it through the wide-character API,
 * and accepts only a disk file of at most 64 KiB. As with the POSIX reader, only an absent default
 * file passes without a problem. The handle is closed before the outcome is looked at, and the
 * bytes then go to board_settings_read.
 */
#include "platform/files/board_settings.h"

#include <windows.h>

#include <cstdlib>

#include "platform/files/shown_text.h"
#include "platform/host/wide_text.h"
#include "platform/host/host_path.h"

namespace bingo::platform {

namespace {

constexpr std::size_t kMostBytes = 64 * 1024;

// %ProgramData%\bingo\board: the machine's own settings, which every account reads and
// only administrators may change (the folder's rights), as /etc/bingo/board on Linux.
std::string default_path() {
  const char* data = std::getenv("ProgramData");
  const std::string root = data != nullptr && data[0] != '\0' ? std::string(data) : std::string("C:/ProgramData");
  std::string path = root;
  // Turns C:\ProgramData into C:/ProgramData, so the joined path has one kind of separator.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return join_host_path(path, "bingo/board");
}

// Picks the words by hand because strerror knows errno values, not Win32 codes; a code not listed
// here reads as an input/output error.
std::string read_error(const std::string& path, DWORD error) {
  const char* why = error == ERROR_ACCESS_DENIED      ? "Permission denied"
                    : error == ERROR_SHARING_VIOLATION ? "The file is in use by another program"
                    : error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? "No such file or directory"
                                                                                      : "Input/output error";
  return shown_host_text(path) + " cannot be read: " + why;
}

}  // namespace

BoardSettings read_board_settings(const EnvironmentLookup& environment) {
  BoardSettings board;
  const char* named = environment ? environment("BINGO_BOARD") : nullptr;
  const bool chosen = named != nullptr && named[0] != '\0';
  const std::string path = chosen ? std::string(named) : default_path();
  // Sharing both reading and writing lets the open succeed while another program has the file open
  // for writing, if that program shares reading.
  HANDLE file = ::CreateFileW(wide_text(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken at once, since a later API call may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    // Only the default file may be missing; one that cannot be read is no missing file.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    if (!missing || chosen) board.problem = read_error(path, error);
    return board;
  }
  std::string bytes;
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) ||
      static_cast<std::uint64_t>(size.QuadPart) > kMostBytes) {
    board.problem = shown_host_text(path) + " is no settings file (not a regular file, or too large)";
  } else {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file skips the read and leaves got at 0, which parses as no settings; a failed read
    // sets the problem, so its bytes are never parsed.
    if (!bytes.empty() && !::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
      board.problem = read_error(path, ::GetLastError());
    }
    bytes.resize(got);
  }
  ::CloseHandle(file);
  if (!board.problem.empty()) return board;
  return board_settings_read(path, bytes);
}

}  // namespace bingo::platform
