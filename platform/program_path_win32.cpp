#include "platform/program_path.h"

#include <windows.h>

#include "platform/host/wide_text.h"

namespace bingo::platform {

// GetModuleFileNameW cuts a name that does not fit and says so only by filling the buffer.
std::string program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      return host_path_from_windows(path);
    }
    if (path.size() > 32768) return "";
    path.resize(path.size() * 2);
  }
}

}  // namespace bingo::platform
