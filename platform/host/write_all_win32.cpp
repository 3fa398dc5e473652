#include "platform/host/write_all.h"

#include <io.h>
#include <windows.h>

#include "platform/host/dos_error_codes.h"
#include "platform/host/win32_errors.h"

namespace bingo::platform {

// The descriptor is the C library's over a Windows handle (_open_osfhandle): WriteFile on
// that handle writes what the descriptor would, without the C library's text mode. A
// handle opened for synchronous writes never answers "busy": WriteFile waits until the
// port, the pipe or the console took the bytes, so `busy_wait_ms` has nothing to bound.
// Windows has neither SIGPIPE nor SIGXFSZ: a pipe without a reader and a full disk come
// back as errors already.
std::int16_t write_all(int fd, std::string_view bytes, int /*busy_wait_ms*/) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return -dos_error::kInvalidHandle;
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return dos_error_from_win32(::GetLastError());
    if (written == 0) return -dos_error::kDiskFull;
    bytes.remove_prefix(written);
  }
  return 0;
}

}  // namespace bingo::platform
