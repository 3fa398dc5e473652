#include "platform/files/resolved_path.h"

#include <windows.h>

#include "platform/host/wide_text.h"

namespace bingo::platform {

// The full path with every link and junction followed, as Windows' own final path names
// the file ("\\?\C:\..." without its prefix), in the host's forward slashes; the path as it
// was when nothing is there.
std::string resolved_path(const std::string& path) {
  HANDLE file = ::CreateFileW(wide_text(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring final_path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(file, final_path.data(), static_cast<DWORD>(final_path.size()), 0);
  if (length >= final_path.size()) {
    final_path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(file, final_path.data(), static_cast<DWORD>(final_path.size()), 0);
  }
  ::CloseHandle(file);
  if (length == 0 || length >= final_path.size()) return path;
  final_path.resize(length);
  if (final_path.starts_with(L"\\\\?\\UNC\\")) final_path.replace(0, 8, L"\\\\");
  else if (final_path.starts_with(L"\\\\?\\")) final_path.erase(0, 4);
  return host_path_from_windows(final_path);
}

}  // namespace bingo::platform
