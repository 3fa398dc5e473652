#include "platform/files/privileges.h"

#include <windows.h>

#include <string>

#include "platform/host/wide_text.h"

namespace bingo::platform {

// Windows gives a program the rights of the account that started it, and a program can
// take none away from itself the way a POSIX one gives up root: the task's account (the
// Task Scheduler's "Run as", the board's own) is the switch, made before the program
// starts. So no run is ever refused for where it runs, and BINGO_RUN_AS is not read.
std::string who_can_change(const std::string& /*directory*/, std::string& writable) {
  writable.clear();
  return "";
}

PrivilegeChange give_up_root(const char* /*run_as*/, const char* /*shell_directory*/,
                             const std::string& /*state_root*/) {
  PrivilegeChange change;
  change.kind = PrivilegeChange::Kind::NotRoot;
  const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return change;
  std::wstring directory(length, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(length, directory.data());
  directory.resize(got);
  // The root of a drive keeps its slash ("C:/"); any other directory has none at its end.
  if (directory.size() > 3 && (directory.back() == L'\\' || directory.back() == L'/')) directory.pop_back();
  change.directory = host_path_from_windows(directory);
  return change;
}

}  // namespace bingo::platform
