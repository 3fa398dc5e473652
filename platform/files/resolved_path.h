#pragma once
// A host path with its symbolic links and "." and ".." resolved, for telling whether two
// paths name one directory.

#include <string>

namespace bingo::platform {

// The path as given when it cannot be resolved (it leads nowhere yet).
std::string resolved_path(const std::string& path);

}  // namespace bingo::platform
