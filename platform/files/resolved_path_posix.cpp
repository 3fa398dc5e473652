/*
 * Resolves a path against the file system through realpath.
 */
#include "platform/files/resolved_path.h"

#include <cstdlib>

namespace bingo::platform {

std::string resolved_path(const std::string& path) {
  // Given a null buffer, realpath allocates the result, freed below once copied.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string out = resolved;
  std::free(resolved);
  return out;
}

}  // namespace bingo::platform
