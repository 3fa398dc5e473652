#pragma once
// The two halves of a host path: the directory that holds an entry ("/" for an entry of
// the root, "." for a bare name) and the entry's own name.

#include <string>
#include <string_view>

namespace bingo::platform {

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
