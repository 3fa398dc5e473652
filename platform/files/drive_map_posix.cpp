/*
 * Builds the drive table from the caller's environment lookup, and names the first setting that
 * cannot serve as a root. The table passes over a relative value without a word, so
 * drive_settings_problem has to be asked too.
 */
#include "platform/files/drive_map.h"
#include "platform/files/shown_text.h"

#include <climits>
#include <cstdlib>

namespace bingo::platform {

namespace {

std::string drive_root_from_setting(const char* value) {
  std::string root = tidy_host_path(value);
  char resolved[PATH_MAX];
  // realpath fails for a directory that does not exist; the tidied text then stays the root.
  if (::realpath(root.c_str(), resolved) != nullptr) root = resolved;
  return root;
}

}  // namespace

DriveMap drive_map_from_environment(const EnvironmentLookup& getenv) {
  DriveMap drives;
  drives.roots[platform::kDriveC] = "/";
  bool z_set = false;
  for (int letter = 0; letter < 26; ++letter) {
    std::string name = "BINGO_DRIVE_";
    name.push_back(static_cast<char>('A' + letter));
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    if (value == nullptr) continue;
    // An empty value counts as set too, so a Z removed on purpose is not filled below.
    if (letter == 25) z_set = true;
    if (value[0] == '\0') {
      drives.roots[letter].clear();
    } else if (value[0] == '/') {
      drives.roots[letter] = drive_root_from_setting(value);
    }
  }
  bool root_mapped = false;
  // Looked at once all settings are in: BINGO_DRIVE_C=/srv/bbs alone leaves no drive on "/", so Z
  // gets it.
  for (const std::string& root : drives.roots) root_mapped = root_mapped || root == "/";
  if (!root_mapped && !z_set) drives.roots[25] = "/";
  return drives;
}

std::string drive_settings_problem(const EnvironmentLookup& getenv) {
  for (int letter = 0; letter < 26; ++letter) {
    std::string name = "BINGO_DRIVE_";
    name.push_back(static_cast<char>('A' + letter));
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    if (value != nullptr && value[0] != '\0' && value[0] != '/') {
      return name + "=" + shown_host_text(value) + " is no absolute path (a drive's root starts with \"/\")";
    }
  }
  return "";
}

}  // namespace bingo::platform
