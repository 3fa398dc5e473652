/*
 * Tidies host paths and finds the drive whose root holds one. It compares text alone and never
 * asks the host, so a path has to be spelled as the roots are.
 */
#include "platform/files/drive_map.h"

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
      // The root must end at a component: "/srv/bbs2" is not inside "/srv/bbs".
      inside = host_path.size() == root.size() || host_path[root.size()] == '/';
    }
    // "/" counts as length 0, so a longer root beats it: with C on "/" and D on "/srv/bbs",
    // "/srv/bbs/door" gives D and the rest "door".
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
