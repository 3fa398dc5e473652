#pragma once
// Host paths put together and taken apart: an entry's path from its directory and its
// name, and the two halves of a path, the directory that holds an entry ("/" for an entry
// of the root, "." for a bare name) and the entry's own name. The rooms keep host paths
// with forward slashes; on Windows, where a backslash separates too, one given from
// outside is split at either.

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

// Where the last separator of the path stands (npos: none).
inline std::size_t last_separator(std::string_view path) {
#ifdef _WIN32
  return path.find_last_of("/\\");
#else
  return path.rfind('/');
#endif
}

// A path from outside as the rooms keep it: on Windows every backslash a forward slash;
// elsewhere as it is, a backslash being a character of a name.
inline std::string host_path_spelling(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
#endif
  return path;
}

inline std::string parent_directory(std::string_view path) {
  const std::size_t slash = last_separator(path);
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

inline std::string leaf_name(std::string_view path) {
  const std::size_t slash = last_separator(path);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace bingo::platform
