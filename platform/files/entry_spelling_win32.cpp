#include "platform/files/entry_spelling.h"

#include <windows.h>

#include "platform/host/wide_text.h"

namespace bingo::platform {

// FindFirstFileW of the path itself (no wildcard in it) gives the entry's own name.
std::string entry_spelling(const std::string& path, std::string_view asked) {
  if (path.find_first_of("*?") != std::string::npos) return std::string(asked);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wide_text(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::string(asked);
  ::FindClose(search);
  return utf8_text(found.cFileName);
}

}  // namespace bingo::platform
