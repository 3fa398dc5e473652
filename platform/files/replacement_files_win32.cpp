#include "platform/files/replacement_files.h"

#include <io.h>
#include <windows.h>
#include <bcrypt.h>

#include <cstdio>

#include "platform/files/dos_files.h"
#include "platform/files/resolved_path.h"
#include "platform/host/host_path.h"
#include "platform/host/wide_text.h"
#include "platform/host/win32_errors.h"

namespace bingo::platform {

namespace {

std::int16_t last_win32_error() { return dos_error_from_win32(::GetLastError()); }

// A link or junction there (mklink) is followed to the file it leads to, as on Linux; a
// plain file keeps the path as it was given.
std::string followed(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(wide_text(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  return resolved_path(path);
}

}  // namespace

std::int16_t replacement_target(const std::string& host_path, ReplacementTarget& out) {
  out = ReplacementTarget{};
  out.path = followed(host_path);
  out.directory = parent_directory(out.path);
  const DWORD attributes = ::GetFileAttributesW(wide_text(out.path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return -dos_error::kAccessDenied;
    // DOS will not create a file over a read-only one, and neither does a replacement.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return -dos_error::kAccessDenied;
    // Windows keeps no POSIX owner or mode: the new file takes its directory's rights,
    // as the old one did when it was made there.
    out.had_old = true;
  }
  return 0;
}

std::string temporary_path(const std::string& directory, std::uint32_t serial) {
  // Random bytes beside the process id, as on Linux: a process id comes again.
  std::uint64_t random = 0;
  if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&random), sizeof random,
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    random = static_cast<std::uint64_t>(counter.QuadPart) ^ reinterpret_cast<std::uintptr_t>(&counter);
  }
  char text[48];
  std::snprintf(text, sizeof text, ".bingo-%lu-%u-%016llx.tmp", static_cast<unsigned long>(::GetCurrentProcessId()),
                serial, static_cast<unsigned long long>(random));
  return join_host_path(directory, text);
}

// Written whole through one handle and flushed to the disk (FlushFileBuffers, Windows'
// fsync) before it is closed; a name that is there already is refused (CREATE_NEW), as
// O_EXCL refuses it.
std::int16_t write_temporary(const std::string& temporary, const ReplacementTarget& /*target*/,
                             std::string_view bytes) {
  const std::wstring path = wide_text(temporary);
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_win32_error();
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
  if (fd < 0) {
    ::CloseHandle(file);
    ::DeleteFileW(path.c_str());
    return -dos_error::kTooManyOpenFiles;
  }
  std::int16_t error = write_all(fd, bytes);
  if (error == 0 && !::FlushFileBuffers(file)) error = last_win32_error();
  ::_close(fd);
  if (error != 0) ::DeleteFileW(path.c_str());
  return error;
}

std::int16_t rename_over(const std::string& from, const std::string& to) {
  // WRITE_THROUGH: the call returns once the move is on the disk, which is all a
  // directory sync gives on Linux.
  if (::MoveFileExW(wide_text(from).c_str(), wide_text(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return last_win32_error();
}

// NTFS journals its directories itself, and Windows gives a program no way to sync one:
// the moves are made write-through instead (rename_over).
std::int16_t sync_directory(const std::string& /*directory*/) { return 0; }

int remove_stale_temporaries(const std::string& directory) {
  std::string pattern = directory;
  if (pattern.empty() || pattern.back() != '/') pattern.push_back('/');
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wide_text(pattern + ".bingo-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    const std::string leaf = utf8_text(found.cFileName);
    // Only files: a directory of that name is no temporary of ours.
    if (!is_temporary_name(leaf) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    if (::DeleteFileW(wide_text(pattern + leaf).c_str())) ++removed;
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return removed;
}

}  // namespace bingo::platform
