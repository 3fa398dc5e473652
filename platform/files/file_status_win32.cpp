#include "platform/files/file_status.h"

#include <io.h>
#include <windows.h>

#include <cstdlib>

#include "platform/files/dos_files.h"
#include "platform/host/wide_text.h"
#include "platform/host/win32_errors.h"
#include "platform/files/win32_file_information.h"

namespace bingo::platform {

namespace {

// Windows keeps no POSIX mode, owner or group: they stay 0, and every file is the
// running account's own (effective_account() is 0 too).
FileStatus status_of(const Win32FileInformation& info) {
  FileStatus status;
  status.exists = true;
  status.identity = {info.volume, info.index};
  status.size = info.size;
  return status;
}

FileStatus none_there(DWORD error) {
  FileStatus status;
  status.absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  status.error = dos_error_from_win32(error);
  return status;
}

}  // namespace

FileStatus file_status(const std::string& path, Links links) {
  const Win32FileInformation info = win32_file_information(path, links == Links::Follow);
  if (!info.present) {
    const DWORD attributes = ::GetFileAttributesW(wide_text(path).c_str());
    return none_there(attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_ACCESS_DENIED);
  }
  return status_of(info);
}

// A console or a pipe is no file another name could lead to: it tells nothing, as a
// stream that cannot be looked at.
FileStatus descriptor_status(int descriptor) {
  const Win32FileInformation info = win32_handle_information(reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)));
  return info.present ? status_of(info) : none_there(ERROR_INVALID_HANDLE);
}

std::uint32_t effective_account() { return 0; }

// The account the program runs as, as Windows names it (GetUserNameW), for a refusal to
// name whom it refused.
std::string effective_account_name() {
  wchar_t name[257];
  DWORD size = sizeof name / sizeof name[0];
  return ::GetUserNameW(name, &size) && size > 0 ? utf8_text(std::wstring_view(name, size - 1)) : std::string();
}

// The account's profile folder (%USERPROFILE%), in the host's forward slashes.
std::string account_home_directory() {
  const char* profile = std::getenv("USERPROFILE");
  if (profile == nullptr || profile[0] == '\0') return "";
  std::string home = profile;
  for (char& c : home) {
    if (c == '\\') c = '/';
  }
  return home;
}

}  // namespace bingo::platform
