#pragma once
// DOS path texts: an optional drive letter, components split at backslashes (or
// slashes), "." and ".." worked out without ever climbing above the drive's root.

#include <string>
#include <string_view>
#include <vector>

namespace bingo::platform {

struct DosPath {
  int drive = -1;         // 0 = A; -1 = the current drive
  bool absolute = false;  // begins at the drive's root
  std::vector<std::string> components;  // as written, empty ones dropped
};

// The text is read as DOS reads a name: up to its first NUL byte.
DosPath parse_dos_path(std::string_view text);

// The components from the drive's root: a relative path continues the drive's current
// directory, "." stays, ".." goes one up and stays at the root when already there.
std::vector<std::string> components_from_root(const DosPath& path, const std::vector<std::string>& current_directory);

// The components of a host path relative to a root ("a/b" -> {"a", "b"}).
std::vector<std::string> split_host_path(std::string_view relative);

}  // namespace bingo::platform
