#include "platform/files/kept_files.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

#include "platform/files/dos_files.h"
#include "platform/host/wide_text.h"
#include "platform/host/win32_errors.h"
#include "platform/host/host_path.h"

namespace bingo::platform {

namespace {

std::int16_t last_error() { return dos_error_from_win32(::GetLastError()); }

// A handle closed at the end of its scope.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() {
    if (open()) ::CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The directory's own path, as Windows names what the handle has open: a directory moved
// or renamed since it was opened is still found where it is now.
std::string directory_path(const DirectoryHandle& directory) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(directory.fd()));
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  path.resize(length < path.size() ? length : 0);
  if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
  return host_path_from_windows(path);
}

std::string path_in(const DirectoryHandle& directory, std::string_view leaf) {
  return join_host_path(directory_path(directory), leaf);
}

bool is_link(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Opens a directory (not through a link or junction planted in its place) as a C library
// descriptor over its handle.
std::int16_t open_directory(const std::string& path, DirectoryHandle& out) {
  const std::wstring wide = wide_text(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return last_error();
  if (is_link(attributes) || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return -dos_error::kAccessDenied;
  HANDLE handle = ::CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
  if (fd < 0) {
    ::CloseHandle(handle);
    return -dos_error::kTooManyOpenFiles;
  }
  out = DirectoryHandle(fd);
  return 0;
}

// Every missing folder of the path, made in turn; the ones there are followed as they are.
// The root ("C:/", "/", "//server/share/") is never made.
void make_parents(const std::string& path) {
  const std::size_t root = path.starts_with("//") ? path.find('/', path.find('/', 2) + 1) : path.find('/') + 1;
  if (root == std::string::npos || root == 0) return;
  for (std::size_t slash = path.find('/', root); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::CreateDirectoryW(wide_text(path.substr(0, slash)).c_str(), nullptr);
  }
  ::CreateDirectoryW(wide_text(path).c_str(), nullptr);
}

// A drive's path ("C:/..."), a share's ("//server/share/..."), or one from the root of the
// current drive ("/..."), which the environment's settings may give.
bool is_absolute(const std::string& path) {
  return (path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\')) || path.starts_with("/") ||
         path.starts_with("\\");
}

// The bytes of a regular file opened, at most `most` of them.
std::int16_t read_handle(HANDLE file, std::string& bytes, std::size_t most) {
  LARGE_INTEGER size{};
  if (::GetFileType(file) != FILE_TYPE_DISK) return -dos_error::kAccessDenied;
  if (!::GetFileSizeEx(file, &size)) return last_error();
  if (static_cast<std::uint64_t>(size.QuadPart) > most) return -dos_error::kFileTooLarge;
  bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD n = 0;
    if (!::ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr)) return last_error();
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return 0;
}

HANDLE open_for_reading(const std::string& path) {
  return ::CreateFileW(wide_text(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::int16_t read_path(const std::string& path, std::string& bytes, std::size_t most, bool refuse_link) {
  if (refuse_link && is_link(::GetFileAttributesW(wide_text(path).c_str()))) return -dos_error::kAccessDenied;
  OpenFile file(open_for_reading(path));
  if (!file.open()) return last_error();
  return read_handle(file.get(), bytes, most);
}

// Every byte written at `offset`.
std::int16_t write_at(HANDLE file, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    if (!::WriteFile(file, bytes.data(), chunk, &written, &at)) return last_error();
    if (written == 0) return -dos_error::kDiskFull;
    bytes.remove_prefix(written);
    offset += written;
  }
  return 0;
}

}  // namespace

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) ::_close(fd_);
}

std::int16_t open_private_directory(const std::string& root, std::string_view leaf, bool create,
                                    DirectoryHandle& out, std::string& failed) {
  failed = root;
  if (!is_absolute(root)) return -dos_error::kPathNotFound;
  DirectoryHandle parent;
  std::int16_t error = open_directory(root, parent);
  if (error == -dos_error::kFileNotFound || error == -dos_error::kPathNotFound) {
    if (!create) return error;
    make_parents(root);
    error = open_directory(root, parent);
  }
  if (error != 0) return error;
  failed = join_host_path(root, leaf);
  return open_private_subdirectory(parent, leaf, create, out);
}

// The folder is the account's own by the rights it inherits from where it is made (the
// profile's folders are the user's alone); Windows has no mode bits to check, so only a
// link or junction in its place, or a file of that name, is refused.
std::int16_t open_private_subdirectory(const DirectoryHandle& parent, std::string_view leaf, bool create,
                                       DirectoryHandle& out) {
  const std::string path = path_in(parent, leaf);
  std::int16_t error = open_directory(path, out);
  if ((error == -dos_error::kFileNotFound || error == -dos_error::kPathNotFound) && create) {
    if (!::CreateDirectoryW(wide_text(path).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return last_error();
    }
    error = open_directory(path, out);
  }
  return error;
}

std::int16_t keep_file(const DirectoryHandle& directory, const std::string& leaf, const std::string& source,
                       std::size_t most, KeptFile& out) {
  out = KeptFile{};
  const std::string kept = path_in(directory, leaf);
  const std::wstring kept_wide = wide_text(kept);
  const std::wstring source_wide = wide_text(source);
  const DWORD attributes = ::GetFileAttributesW(source_wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES &&
      (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND)) {
    out.absent = true;
    return 0;
  }
  if (is_link(attributes)) return -dos_error::kAccessDenied;
  BOOL linked = ::CreateHardLinkW(kept_wide.c_str(), source_wide.c_str(), nullptr);
  if (!linked && ::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::DeleteFileW(kept_wide.c_str());
    linked = ::CreateHardLinkW(kept_wide.c_str(), source_wide.c_str(), nullptr);
  }
  if (linked) {
    // The link is the old file itself: its bytes are read through it.
    out.linked = true;
    if (const std::int16_t error = read_path(kept, out.bytes, most, true); error != 0) {
      ::DeleteFileW(kept_wide.c_str());
      return error;
    }
    return 0;
  }
  // A volume without hard links (FAT, a share), or a link count at its limit: a copy,
  // flushed to the disk.
  if (const std::int16_t error = read_path(source, out.bytes, most, true); error != 0) {
    if (error == -dos_error::kFileNotFound) {
      out.absent = true;
      return 0;
    }
    return error;
  }
  std::int16_t error = 0;
  {
    OpenFile copy(::CreateFileW(kept_wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy.open()) return last_error();
    error = write_at(copy.get(), out.bytes, 0);
    if (error == 0 && !::FlushFileBuffers(copy.get())) error = last_error();
  }
  if (error != 0) ::DeleteFileW(kept_wide.c_str());
  return error;
}

std::int16_t read_regular_file(const std::string& path, std::string& bytes, std::size_t most) {
  return read_path(path, bytes, most, false);
}

std::int16_t read_regular_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string& bytes,
                                  std::size_t most) {
  return read_path(path_in(directory, leaf), bytes, most, true);
}

std::int16_t rewrite_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes) {
  const std::string path = path_in(directory, leaf);
  if (is_link(::GetFileAttributesW(wide_text(path).c_str()))) return -dos_error::kAccessDenied;
  OpenFile file(::CreateFileW(wide_text(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.open()) return last_error();
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return -dos_error::kAccessDenied;
  // The first line goes last: a run killed on the way leaves the old first line, and a
  // mark there ("void") stands until the whole is in place.
  const std::size_t first_line = bytes.empty() ? 0 : std::min(bytes.find('\n'), bytes.size() - 1) + 1;
  std::int16_t error = write_at(file.get(), bytes.substr(first_line), first_line);
  if (error == 0) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(bytes.size());
    if (!::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.get())) error = last_error();
  }
  if (error == 0) error = write_at(file.get(), bytes.substr(0, first_line), 0);
  return error;
}

std::int16_t overwrite_start_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes) {
  const std::string path = path_in(directory, leaf);
  if (is_link(::GetFileAttributesW(wide_text(path).c_str()))) return -dos_error::kAccessDenied;
  OpenFile file(::CreateFileW(wide_text(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.open()) {
    const std::int16_t error = last_error();
    return error == -dos_error::kFileNotFound ? 0 : error;
  }
  return write_at(file.get(), bytes, 0);
}

// NTFS keeps the deletion in its own journal; there is no directory to sync.
std::int16_t remove_file_at(const DirectoryHandle& directory, const std::string& leaf, bool /*sync*/) {
  if (::DeleteFileW(wide_text(path_in(directory, leaf)).c_str())) return 0;
  const std::int16_t error = last_error();
  return error == -dos_error::kFileNotFound ? 0 : error;
}

void remove_files_starting(const DirectoryHandle& directory, std::string_view prefix) {
  std::string folder = directory_path(directory);
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wide_text(folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = utf8_text(found.cFileName);
    if (name.starts_with(prefix) && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::DeleteFileW(wide_text(folder + name).c_str());
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace bingo::platform
