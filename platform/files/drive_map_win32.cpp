#include "platform/files/drive_map.h"

#include <windows.h>

#include "platform/files/resolved_path.h"
#include "platform/files/shown_text.h"

namespace bingo::platform {

namespace {

// A Windows path that names its root: a drive letter with its colon and a slash of either
// kind ("C:\BBS"), or a share ("\\server\share").
bool is_absolute_windows_path(std::string_view path) {
  const auto slash = [](char c) { return c == '/' || c == '\\'; };
  if (path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
      path[1] == ':' && slash(path[2])) {
    return true;
  }
  return path.size() > 2 && slash(path[0]) && slash(path[1]) && !slash(path[2]);
}

// Forward slashes, the drive letter in capitals, resolved through links and junctions
// when it exists, and tidied as on Linux (so that "C:\" becomes "C:").
std::string drive_root_from_setting(const char* value) {
  std::string root = value;
  for (char& c : root) {
    if (c == '\\') c = '/';
  }
  root = resolved_path(root);
  if (root.size() >= 2 && root[1] == ':' && root[0] >= 'a' && root[0] <= 'z') root[0] = static_cast<char>(root[0] - 32);
  const bool share = root.starts_with("//");
  std::string tidy = tidy_host_path(share ? root.substr(1) : root);
  return share ? "/" + tidy : tidy;
}

}  // namespace

// Without a setting every drive letter is the host's own drive of that letter: a DOS path
// is the Windows path it names. A setting maps a letter elsewhere, for a door that runs in
// an emulator whose drives are host folders.
DriveMap drive_map_from_environment(const EnvironmentLookup& getenv) {
  DriveMap drives;
  const DWORD present = ::GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if ((present & (DWORD{1} << letter)) != 0) drives.roots[letter] = std::string(1, static_cast<char>('A' + letter)) + ":";
  }
  for (int letter = 0; letter < 26; ++letter) {
    std::string name = "BINGO_DRIVE_";
    name.push_back(static_cast<char>('A' + letter));
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    if (value == nullptr) continue;
    if (value[0] == '\0') {
      drives.roots[letter].clear();
    } else if (is_absolute_windows_path(value)) {
      drives.roots[letter] = drive_root_from_setting(value);
    }
  }
  return drives;
}

std::string drive_settings_problem(const EnvironmentLookup& getenv) {
  for (int letter = 0; letter < 26; ++letter) {
    std::string name = "BINGO_DRIVE_";
    name.push_back(static_cast<char>('A' + letter));
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    if (value != nullptr && value[0] != '\0' && !is_absolute_windows_path(value)) {
      return name + "=" + shown_host_text(value) +
             " is no absolute path (a drive's root starts with a drive letter and \":\\\", or is a \\\\server\\share)";
    }
  }
  return "";
}

}  // namespace bingo::platform
