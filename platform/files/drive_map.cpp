#include "platform/files/drive_map.h"
#include "platform/files/shown_text.h"

#include <climits>
#include <cstdlib>

namespace bingo::platform {

std::string tidy_host_path(std::string_view path) {
  std::string tidy;
  for (char c : path) {
    if (c == '/' && !tidy.empty() && tidy.back() == '/') continue;
    tidy.push_back(c);
  }
  while (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

namespace {

std::string drive_root_from_setting(const char* value) {
  std::string root = tidy_host_path(value);
  char resolved[PATH_MAX];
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
    if (letter == 25) z_set = true;
    if (value[0] == '\0') {
      drives.roots[letter].clear();
    } else if (value[0] == '/') {
      drives.roots[letter] = drive_root_from_setting(value);
    }
  }
  bool root_mapped = false;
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

int drive_of_host_path(const DriveMap& drives, std::string_view host_path, std::string& rest) {
  int best = -1;
  std::size_t best_length = 0;
  for (int letter = 0; letter < 26; ++letter) {
    const std::string& root = drives.roots[letter];
    if (root.empty()) continue;
    bool inside = false;
    if (root == "/") {
      inside = !host_path.empty() && host_path.front() == '/';
    } else if (host_path.substr(0, root.size()) == root) {
      inside = host_path.size() == root.size() || host_path[root.size()] == '/';
    }
    std::size_t length = root == "/" ? 0 : root.size();
    if (inside && (best < 0 || length > best_length)) {
      best = letter;
      best_length = length;
    }
  }
  if (best >= 0) {
    std::string_view tail = host_path.substr(best_length);
    while (!tail.empty() && tail.front() == '/') tail.remove_prefix(1);
    rest = tidy_host_path(tail);
    if (rest == "/") rest.clear();
  }
  return best;
}

}  // namespace bingo::platform
