/*
 * Finds host directory entries by names whose ASCII letter case may differ, and recognises device
 * names by the part before an extension or colon. find_dos_entry probes the name as spelled first;
 * only when that fails does it read the directory, gather candidates and let choose_dos_match
 * settle on one. Nothing is kept between calls, so each lookup asks the host afresh. The lookups
 * do not consult is_dos_device_name, so a caller that cares about devices must ask it separately.
 */
#include "platform/files/dos_names.h"

#include "dostext/ascii_upper.h"

#include <array>

#include <dirent.h>
#include <sys/stat.h>

namespace bingo::platform {

namespace {

char upper(char c) { return dostext::ascii_upper(c); }

// stat follows links, so a link to a directory passes directories_only. The flag is cleared first
// and therefore stays false for a miss or a dangling link.
bool entry_exists(const std::string& path, bool directories_only, bool* is_directory) {
  struct stat info {};
  if (is_directory != nullptr) *is_directory = false;
  if (::stat(path.c_str(), &info) != 0) {
    // A dangling link is still an entry of that name (it blocks a second spelling).
    return !directories_only && ::lstat(path.c_str(), &info) == 0;
  }
  if (is_directory != nullptr) *is_directory = S_ISDIR(info.st_mode);
  return !directories_only || S_ISDIR(info.st_mode);
}

std::string join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  // An empty directory stands for the root here: "" with "A" gives "/A", and "/" with "A" gives
  // the same without doubling the slash.
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

bool dos_names_match(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::optional<std::string> choose_dos_match(std::string_view name, const std::vector<std::string>& host_names) {
  std::optional<std::string> chosen;
  for (const std::string& host_name : host_names) {
    if (!dos_names_match(name, host_name)) continue;
    if (host_name == name) return host_name;
    // readdir promises no order, so taking the smallest spelling keeps the answer stable: for
    // "readme", "README" beats "Readme" because 'E' (45h) sorts below 'e' (65h).
    if (!chosen || host_name < *chosen) chosen = host_name;
  }
  return chosen;
}

std::optional<std::string> find_dos_entry(const std::string& host_directory, std::string_view name,
                                          bool directories_only, bool* is_directory) {
  // Joined to the directory, an empty name would name the directory itself and be reported as an
  // entry found in it.
  if (name.empty()) return std::nullopt;
  if (entry_exists(join(host_directory, name), directories_only, is_directory)) return std::string(name);
  DIR* directory = ::opendir(host_directory.c_str());
  if (directory == nullptr) return std::nullopt;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(directory)) {
    std::string_view entry_name = entry->d_name;
    if (entry_name == "." || entry_name == ".." || !dos_names_match(name, entry_name)) continue;
    // Filtered before the choice, so that with directories_only a plain file "FOO" cannot win over
    // a directory "foo".
    if (entry_exists(join(host_directory, entry_name), directories_only, nullptr)) candidates.emplace_back(entry_name);
  }
  ::closedir(directory);
  std::optional<std::string> chosen = choose_dos_match(name, candidates);
  // The loop passed no flag, so the chosen entry is looked at once more to fill it in.
  if (chosen && is_directory != nullptr) entry_exists(join(host_directory, *chosen), directories_only, is_directory);
  return chosen;
}

std::vector<std::string> find_dos_entries(const std::string& host_directory, std::string_view name) {
  std::vector<std::string> found;
  DIR* directory = ::opendir(host_directory.c_str());
  if (directory == nullptr) return found;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view entry_name = entry->d_name;
    // Entries are not examined with stat, so dangling links are listed too. A directory that
    // cannot be opened gives the same empty list as one without a match.
    if (entry_name != "." && entry_name != ".." && dos_names_match(name, entry_name)) found.emplace_back(entry_name);
  }
  ::closedir(directory);
  return found;
}

bool is_dos_device_name(std::string_view name) {
  std::size_t end = name.find_first_of(".:");
  std::string base;
  for (char c : name.substr(0, end)) base.push_back(upper(c));
  // DOS ignores trailing blanks of the name part ("NUL .TXT" is still NUL).
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static constexpr std::array<std::string_view, 5> kFixed{"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  for (std::string_view device : kFixed) {
    if (base == device) return true;
  }
  // The length test makes base[3] valid and rules out "COM" and "COM10"; the digit test then rules
  // out "COM0".
  if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT"))) {
    return base[3] >= '1' && base[3] <= '9';
  }
  return false;
}

}  // namespace bingo::platform
