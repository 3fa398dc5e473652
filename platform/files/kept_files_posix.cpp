#include "platform/files/kept_files.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/dos_files.h"
#include "platform/host/write_all.h"
#include "platform/host/read_all.h"
#include "platform/host/host_path.h"

namespace bingo::platform {

namespace {

std::int16_t errno_error() { return dos_error_from_errno(errno); }

// An open refused with O_NOFOLLOW because a link lies there is access denied.
std::int16_t opening_error() { return errno == ELOOP ? -dos_error::kAccessDenied : errno_error(); }

// Only this account may use it: its own, no link, nobody else's permission bits.
bool is_private_directory(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Creates the path's missing directories, each 0700; the ones there are the account's own
// choice (the setting or the home names them) and are followed as they are.
void make_parents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(path.c_str(), 0700);
}

// The bytes of the open regular file, with what fstat says of it in `info`.
std::int16_t read_fd(int fd, std::string& bytes, std::size_t most, struct stat& info) {
  if (::fstat(fd, &info) != 0) return errno_error();
  if (!S_ISREG(info.st_mode)) return -dos_error::kAccessDenied;
  if (static_cast<std::uint64_t>(info.st_size) > most) return -dos_error::kFileTooLarge;
  bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  if (const std::int16_t error = read_all(fd, bytes.data(), bytes.size(), got); error != 0) return error;
  bytes.resize(got);
  return 0;
}

// Opens `leaf` of the directory for writing (with `create`, O_CREAT, made 0600), never
// through a link: 0 and the descriptor, or the error, with the descriptor still open (to
// be closed) when the entry is there but no regular file.
std::int16_t open_regular_for_writing(const DirectoryHandle& directory, const std::string& leaf, int create, int& fd) {
  fd = ::openat(directory.fd(), leaf.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | create, 0600);
  if (fd < 0) return opening_error();
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno_error();
  return S_ISREG(info.st_mode) ? 0 : -dos_error::kAccessDenied;
}

// Every byte written from `offset` on, as write_all writes them.
std::int16_t write_all_at(int fd, std::string_view bytes, std::size_t offset) {
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return errno_error();
  return write_all(fd, bytes);
}

}  // namespace

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) ::close(fd_);
}

std::int16_t open_private_directory(const std::string& root, std::string_view leaf, bool create,
                                    DirectoryHandle& out, std::string& failed) {
  failed = root;
  if (root.empty() || root.front() != '/') return -dos_error::kPathNotFound;
  int root_fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root_fd < 0 && errno == ENOENT && create) {
    make_parents(root);
    root_fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (root_fd < 0) return errno_error();
  DirectoryHandle parent(root_fd);
  failed = join_host_path(root, leaf);
  return open_private_subdirectory(parent, leaf, create, out);
}

std::int16_t open_private_subdirectory(const DirectoryHandle& parent, std::string_view leaf, bool create,
                                       DirectoryHandle& out) {
  const std::string name(leaf);
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(parent.fd(), name.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT && create) {
    if (::mkdirat(parent.fd(), name.c_str(), 0700) != 0 && errno != EEXIST) return errno_error();
    fd = ::openat(parent.fd(), name.c_str(), kFlags);
  }
  if (fd < 0) return errno == ELOOP || errno == ENOTDIR ? -dos_error::kAccessDenied : errno_error();
  DirectoryHandle handle(fd);
  if (!is_private_directory(fd)) return -dos_error::kAccessDenied;
  out = std::move(handle);
  return 0;
}

std::int16_t keep_file(const DirectoryHandle& directory, const std::string& leaf, const std::string& source,
                       std::size_t most, KeptFile& out) {
  out = KeptFile{};
  int result = ::linkat(AT_FDCWD, source.c_str(), directory.fd(), leaf.c_str(), 0);
  if (result != 0 && errno == EEXIST) {
    ::unlinkat(directory.fd(), leaf.c_str(), 0);
    result = ::linkat(AT_FDCWD, source.c_str(), directory.fd(), leaf.c_str(), 0);
  }
  if (result != 0 && errno == ENOENT) {
    out.absent = true;
    return 0;
  }
  struct stat info {};
  if (result == 0) {
    // The link is the old file itself: its bytes, mode and owner are read through it.
    out.linked = true;
    const int fd = ::openat(directory.fd(), leaf.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    std::int16_t error = fd < 0 ? opening_error() : read_fd(fd, out.bytes, most, info);
    if (fd >= 0) ::close(fd);
    if (error != 0) {
      ::unlinkat(directory.fd(), leaf.c_str(), 0);
      return error;
    }
  } else {
    // Another file system, a link count at its limit, or a file the account may not link.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (in < 0 && errno == ENOENT) {
      out.absent = true;
      return 0;
    }
    if (in < 0) return opening_error();
    std::int16_t error = read_fd(in, out.bytes, most, info);
    ::close(in);
    if (error != 0) return error;
    const int copy = ::openat(directory.fd(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (copy < 0) return errno_error();
    error = write_all(copy, out.bytes);
    if (error == 0 && ::fchmod(copy, info.st_mode & 07777) != 0) error = errno_error();
    if (error == 0 && ::fsync(copy) != 0) error = errno_error();
    if (::close(copy) != 0 && error == 0) error = errno_error();
    if (error != 0) {
      ::unlinkat(directory.fd(), leaf.c_str(), 0);
      return error;
    }
  }
  out.mode = info.st_mode;
  out.owner = info.st_uid;
  out.group = info.st_gid;
  return 0;
}

std::int16_t read_regular_file(const std::string& path, std::string& bytes, std::size_t most) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno_error();
  struct stat info {};
  const std::int16_t error = read_fd(fd, bytes, most, info);
  ::close(fd);
  return error;
}

std::int16_t read_regular_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string& bytes,
                                  std::size_t most) {
  const int fd = ::openat(directory.fd(), leaf.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return opening_error();
  struct stat info {};
  const std::int16_t error = read_fd(fd, bytes, most, info);
  ::close(fd);
  return error;
}

std::int16_t rewrite_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes) {
  int fd = -1;
  std::int16_t error = open_regular_for_writing(directory, leaf, O_CREAT, fd);
  if (fd < 0) return error;
  // The first line goes last: a run killed on the way leaves the old first line, and a
  // mark there ("void") stands until the whole is in place.
  const std::size_t first_line = bytes.empty() ? 0 : std::min(bytes.find('\n'), bytes.size() - 1) + 1;
  if (error == 0) error = write_all_at(fd, bytes.substr(first_line), first_line);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno_error();
  if (error == 0) error = write_all_at(fd, bytes.substr(0, first_line), 0);
  if (::close(fd) != 0 && error == 0) error = errno_error();
  return error;
}

std::int16_t overwrite_start_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes) {
  int fd = -1;
  std::int16_t error = open_regular_for_writing(directory, leaf, 0, fd);
  if (fd < 0) return error == -dos_error::kFileNotFound ? 0 : error;
  if (error == 0) error = write_all_at(fd, bytes, 0);
  if (::close(fd) != 0 && error == 0) error = errno_error();
  return error;
}

std::int16_t remove_file_at(const DirectoryHandle& directory, const std::string& leaf, bool sync) {
  if (::unlinkat(directory.fd(), leaf.c_str(), 0) != 0) return errno == ENOENT ? 0 : errno_error();
  if (sync) ::fsync(directory.fd());
  return 0;
}

void remove_files_starting(const DirectoryHandle& directory, std::string_view prefix) {
  const int fd = ::openat(directory.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(listing)) {
    if (std::string_view(entry->d_name).starts_with(prefix)) ::unlinkat(directory.fd(), entry->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace bingo::platform
