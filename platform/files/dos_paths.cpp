/*
 * Takes a DOS path text apart and then resolves it against a current directory. parse_dos_path
 * leaves "." and ".." among the components; components_from_root works them out on the text alone,
 * without asking the host whether a directory exists.
 */
#include "platform/files/dos_paths.h"

namespace bingo::platform {

namespace {

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The last part sets start to size + 1, which ends the loop: "A\B" yields A from 0, B from 2,
  // then start is 4.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

DosPath parse_dos_path(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  DosPath path;
  if (text.size() >= 2 && text[1] == ':' && is_letter(text[0])) {
    // Clearing bit 20h folds a lower-case letter: 'c' (63h) becomes 43h, less 'A' (41h) is 2.
    path.drive = (text[0] & ~0x20) - 'A';
    text.remove_prefix(2);
  }
  // Tested after the drive prefix is gone, so "C:\GAME" is absolute and "C:GAME" is not.
  path.absolute = !text.empty() && (text.front() == '\\' || text.front() == '/');
  path.components = split(text, "\\/");
  return path;
}

std::vector<std::string> components_from_root(const DosPath& path, const std::vector<std::string>& current_directory) {
  std::vector<std::string> result;
  if (!path.absolute) result = current_directory;
  for (const std::string& component : path.components) {
    if (component == ".") continue;
    if (component == "..") {
      if (!result.empty()) result.pop_back();
      continue;
    }
    result.push_back(component);
  }
  return result;
}

std::vector<std::string> split_host_path(std::string_view relative) { return split(relative, "/"); }

}  // namespace bingo::platform
