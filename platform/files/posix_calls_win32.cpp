/*
 * Gives shared code the POSIX calls Windows lacks, so that it can test for -1 or a null pointer
 * and read errno as on Linux. Failed Win32 calls are turned into errno through one table; the
 * calls with no Windows counterpart give fixed answers.
 */
#include "platform/files/posix_calls.h"

#include <io.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/host/wide_text.h"

namespace {

// errno for the Win32 errors these calls meet.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return EPERM;  // a volume that makes no hard links (FAT): the caller copies instead
    case ERROR_TOO_MANY_LINKS:
      return EMLINK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    // A code not listed, such as a sharing violation, becomes a plain I/O error.
    default:
      return EIO;
  }
}

}  // namespace

int fsync(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (::FlushFileBuffers(handle)) return 0;
  errno = errno_of(::GetLastError());
  return -1;
}

int link(const char* existing, const char* new_name) {
  // Win32 takes the new name first, the reverse of link; a name already there is not replaced but
  // gives EEXIST.
  if (::CreateHardLinkW(bingo::platform::wide_text(new_name).c_str(), bingo::platform::wide_text(existing).c_str(),
                        nullptr)) {
    return 0;
  }
  errno = errno_of(::GetLastError());
  return -1;
}

char* realpath(const char* path, char* resolved) {
  const std::wstring wide = bingo::platform::wide_text(path);
  // GetFullPathNameW works on the text alone, so existence is tested first.
  if (::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
    errno = errno_of(::GetLastError());
    return nullptr;
  }
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A buffer too small makes the call return the size needed, closing zero included: a
  // 300-character path returns 301, the buffer grows to 302, and the second call returns 300.
  if (length >= full.size()) {
    full.resize(length + 1);
    length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  full.resize(length);
  const std::string host = bingo::platform::host_path_from_windows(full);
  if (host.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  // With no buffer given, the caller owns the result and must free it.
  char* out = resolved != nullptr ? resolved : static_cast<char*>(std::malloc(host.size() + 1));
  std::memcpy(out, host.c_str(), host.size() + 1);
  return out;
}

int lstat(const char* path, struct stat* info) { return stat(path, info); }

long pathconf(const char* /*path*/, int name) { return name == _PC_NAME_MAX ? NAME_MAX : -1; }

ssize_t readlink(const char* /*path*/, char* /*buffer*/, std::size_t /*size*/) {
  // EINVAL is the POSIX answer for a path that is no symbolic link.
  errno = EINVAL;
  return -1;
}

int fcntl(int /*fd*/, int /*command*/, int /*argument*/) {
  errno = EINVAL;
  return -1;
}
