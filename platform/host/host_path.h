#pragma once
// Host paths put together and taken apart: an entry's path from its directory and its
// name, and the two halves of a path, the directory that holds an entry ("/" for an entry
// of the root, "." for a bare name) and the entry's own name.

#include <string>
#include <string_view>

namespace bingo::platform {

// The directory and the name with one slash between them: a directory that ends in a
// slash (the root) gets no second one, and an empty directory stands for the root.
inline std::string join_host_path(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

inline std::string parent_directory(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

inline std::string leaf_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace bingo::platform
