#include "platform/files/directory_lock.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "platform/host/wide_text.h"
#include "platform/files/win32_file_information.h"

namespace bingo::platform {

namespace {

constexpr std::chrono::milliseconds kRetry{20};

// Windows locks byte ranges of files, not directories, so the lock is a byte of a file of
// its own for each directory, kept outside it (so that nothing of it shows in the game
// directory): %ProgramData%\bingo\locks\VOLUME-INDEX, named after the directory's volume
// and file index, which every path and link to the directory share. Windows deletes the
// file when the last run that has it open lets it go, whatever way that run ends.
std::wstring lock_path_of(const std::string& directory, DWORD& error) {
  const Win32FileInformation info = win32_file_information(directory, true);
  if (!info.present || !info.directory) {
    error = info.present ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND;
    return L"";
  }
  const char* data = std::getenv("ProgramData");
  std::wstring folder = wide_text(data != nullptr && data[0] != '\0' ? data : "C:/ProgramData") + L"/bingo";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  folder += L"/locks";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  wchar_t leaf[64];
  std::swprintf(leaf, 64, L"/%016llx-%016llx.lock", static_cast<unsigned long long>(info.volume),
                static_cast<unsigned long long>(info.index));
  return folder + leaf;
}

HANDLE open_lock_file(const std::string& directory, DWORD& error) {
  const std::wstring path = lock_path_of(directory, error);
  if (path.empty()) return INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 50; ++attempt) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = ::GetLastError();
    // The last holder's file is being deleted: a new one can be made in a moment.
    if (error != ERROR_ACCESS_DENIED && error != ERROR_DELETE_PENDING) return INVALID_HANDLE_VALUE;
    ::Sleep(1);
  }
  return INVALID_HANDLE_VALUE;
}

// The errno a caller shows for a Win32 error (strerror has no words for Win32's numbers).
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      return ENOLCK;
    default:
      return EIO;
  }
}

// true when taken; false with `held` while another run holds it, else the lock is not
// to be had here at all.
bool try_lock(HANDLE file, bool exclusive, bool& held, DWORD& error) {
  OVERLAPPED at{};
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (::LockFileEx(file, flags, 0, 1, 0, &at)) return true;
  error = ::GetLastError();
  held = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
  return false;
}

template <typename Attempt>
bool keep_trying(std::chrono::milliseconds wait, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (attempt()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    ::Sleep(static_cast<DWORD>(kRetry.count()));
  }
}

}  // namespace

DirectoryLock::~DirectoryLock() { release(); }

DirectoryLock::Result DirectoryLock::take(const std::string& directory, Mode mode, std::chrono::milliseconds wait) {
  release();
  error_ = 0;
  DWORD error = 0;
  HANDLE file = open_lock_file(directory, error);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = errno_of(error);
    return Result::Failed;
  }
  bool unavailable = false;
  const bool taken = keep_trying(wait, [&] {
    bool held = false;
    if (try_lock(file, mode == Mode::Exclusive, held, error)) return true;
    if (held) return false;
    error_ = errno_of(error);
    unavailable = true;
    return true;
  });
  if (!taken || unavailable) {
    ::CloseHandle(file);
    return unavailable ? Result::Unavailable : Result::Busy;
  }
  // Kept as a C library descriptor, as on Linux; closing it lets the lock go.
  fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
  if (fd_ < 0) {
    ::CloseHandle(file);
    error_ = EMFILE;
    return Result::Failed;
  }
  return Result::Taken;
}

void DirectoryLock::release() {
  if (fd_ < 0) return;
  ::_close(fd_);
  fd_ = -1;
}

bool DirectoryLock::held_exclusively(const std::string& directory) {
  DWORD error = 0;
  HANDLE file = open_lock_file(directory, error);
  if (file == INVALID_HANDLE_VALUE) return false;
  // A shared lock is refused only while someone holds the exclusive one.
  bool held = false;
  const bool shared = try_lock(file, false, held, error);
  ::CloseHandle(file);  // which lets a shared lock taken here go too
  return !shared && held;
}

bool DirectoryLock::wait_until_no_exclusive_holder(const std::string& directory, std::chrono::milliseconds wait) {
  return keep_trying(wait, [&] { return !held_exclusively(directory); });
}

}  // namespace bingo::platform
