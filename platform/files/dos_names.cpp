#include "platform/files/dos_names.h"

#include "dostext/ascii_upper.h"
#include "platform/files/dos_files.h"
#include "platform/host/host_path.h"
#include "platform/files/entry_spelling.h"
#include "platform/files/posix_calls.h"

#include <array>
#include <cerrno>

#include <dirent.h>

namespace bingo::platform {

namespace {

char upper(char c) { return dostext::ascii_upper(c); }

// What the host tells of one entry: whether it is there as asked (and a directory), or
// the errno of a look that failed for another cause than that nothing is there.
struct EntryLook {
  bool there = false;
  bool is_directory = false;
  int error = 0;
};

bool nothing_there(int error) { return error == ENOENT || error == ENOTDIR; }

EntryLook look_at_entry(const std::string& path, bool directories_only) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return {!directories_only || S_ISDIR(info.st_mode), S_ISDIR(info.st_mode), 0};
  const int followed = errno;
  // A link that leads nowhere, or nowhere the host can follow, is still an entry of that
  // name (it blocks a second spelling); opening it tells why it cannot be read.
  if (!directories_only && ::lstat(path.c_str(), &info) == 0) return {true, false, 0};
  const int error = directories_only ? followed : errno;
  return {false, false, nothing_there(error) ? 0 : error};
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

DosEntry look_up_dos_entry(const std::string& host_directory, std::string_view name, bool directories_only) {
  DosEntry found;
  if (name.empty()) return found;
  const EntryLook exact = look_at_entry(join_host_path(host_directory, name), directories_only);
  if (exact.there) {
    found.name = entry_spelling(join_host_path(host_directory, name), name);
    found.is_directory = exact.is_directory;
    return found;
  }
  DIR* directory = ::opendir(host_directory.c_str());
  if (directory == nullptr) {
    if (!nothing_there(errno)) found.error = dos_error_from_errno(errno);
    return found;
  }
  // A look that failed, at the exact spelling or at any other, leaves the answer unknown:
  // the entry that could not be looked at may be the one asked for.
  int failed = exact.error;
  std::vector<std::string> candidates;
  errno = 0;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != ".." && dos_names_match(name, entry_name)) {
      const EntryLook look = look_at_entry(join_host_path(host_directory, entry_name), directories_only);
      if (look.there) candidates.emplace_back(entry_name);
      if (look.error != 0) failed = look.error;
    }
    errno = 0;
  }
  if (errno != 0) failed = errno;
  ::closedir(directory);
  if (failed != 0) {
    found.error = dos_error_from_errno(failed);
    return found;
  }
  found.name = choose_dos_match(name, candidates);
  if (found.name) found.is_directory = look_at_entry(join_host_path(host_directory, *found.name), directories_only).is_directory;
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
