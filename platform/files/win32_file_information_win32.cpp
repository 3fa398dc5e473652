/*
 * Asks Windows about an open handle and packs the answer into one record; the path form opens a
 * handle, passes it to the handle form and closes it, so both fill the fields alike. A failure at
 * any step shows only as `present` being false.
 */
#include "platform/files/win32_file_information.h"

#include <windows.h>

#include "platform/host/wide_text.h"

namespace bingo::platform {

Win32FileInformation win32_handle_information(void* handle) {
  Win32FileInformation info;
  BY_HANDLE_FILE_INFORMATION by_handle{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &by_handle)) return info;
  info.present = true;
  info.directory = (by_handle.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.volume = by_handle.dwVolumeSerialNumber;
  // Widened to 64 bits before the shift, since a DWORD cannot be shifted by 32: high 1 and low 5
  // give 4294967301.
  info.index = (std::uint64_t{by_handle.nFileIndexHigh} << 32) | by_handle.nFileIndexLow;
  info.size = (std::uint64_t{by_handle.nFileSizeHigh} << 32) | by_handle.nFileSizeLow;
  info.written =
      (std::uint64_t{by_handle.ftLastWriteTime.dwHighDateTime} << 32) | by_handle.ftLastWriteTime.dwLowDateTime;
  return info;
}

Win32FileInformation win32_file_information(const std::string& path, bool follow) {
  // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS; without it every directory
  // would come back as not present.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  HANDLE file = ::CreateFileW(wide_text(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  const Win32FileInformation info = win32_handle_information(file);
  ::CloseHandle(file);
  return info;
}

}  // namespace bingo::platform
