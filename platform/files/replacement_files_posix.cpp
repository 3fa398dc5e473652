#include "platform/files/replacement_files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/dos_files.h"
#include "platform/host/host_path.h"

namespace bingo::platform {

namespace {

void close_quietly(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// A file system that keeps no owners or modes (FAT through FUSE) refuses to set them; the
// file is still written, as DOS writes one there.
bool keeps_no_modes(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

std::int16_t replacement_target(const std::string& host_path, ReplacementTarget& out) {
  out = ReplacementTarget{};
  out.path = host_path;
  struct stat link {};
  char linked[PATH_MAX];
  if (::lstat(host_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
      ::realpath(host_path.c_str(), linked) != nullptr) {
    out.path = linked;
  }
  out.directory = parent_directory(out.path);
  struct stat old {};
  if (::stat(out.path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return -dos_error::kAccessDenied;
    if (::access(out.path.c_str(), W_OK) != 0) return -dos_error::kAccessDenied;
    out.had_old = true;
    out.owner = old.st_uid;
    out.group = old.st_gid;
    out.mode = old.st_mode & 07777;
  }
  return 0;
}

std::string temporary_path(const std::string& directory, std::uint32_t serial) {
  // Random bytes beside the process id: a process id comes again (after a reboot, in a
  // container whose first process is numdraw), and a name a later run can meet by chance
  // would make its exclusive create fail.
  std::uint64_t random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    random ^= (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^ static_cast<std::uint64_t>(now.tv_sec) ^
              reinterpret_cast<std::uintptr_t>(&now);
  }
  char text[48];
  std::snprintf(text, sizeof text, ".bingo-%ld-%u-%016llx.tmp", static_cast<long>(::getpid()), serial,
                static_cast<unsigned long long>(random));
  return join_host_path(directory, text);
}

std::int16_t write_temporary(const std::string& temporary, const ReplacementTarget& target,
                             std::string_view bytes) {
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                        target.had_old ? 0600 : 0666);
  if (fd < 0) return dos_error_from_errno(errno);
  auto fail = [&](std::int16_t error) {
    close_quietly(fd);
    ::unlink(temporary.c_str());
    return error;
  };
  if (target.had_old) {
    // Owner first: a change of owner clears the set-id bits that fchmod then restores.
    // Only root may give a file away; for anyone else this keeps what it can.
    if (::fchown(fd, target.owner, target.group) != 0) {
    }
    if (::fchmod(fd, target.mode) != 0 && !keeps_no_modes(errno)) return fail(dos_error_from_errno(errno));
  }
  if (std::int16_t error = write_all(fd, bytes); error != 0) return fail(error);
  if (::fsync(fd) != 0) return fail(dos_error_from_errno(errno));
  if (::close(fd) != 0) {
    const std::int16_t error = dos_error_from_errno(errno);
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

std::int16_t rename_over(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : dos_error_from_errno(errno);
}

std::int16_t sync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced == 0 || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EROFS || error == EBADF) {
    return 0;
  }
  return dos_error_from_errno(error);
}

int remove_stale_temporaries(const std::string& directory) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!is_temporary_name(entry->d_name)) continue;
    // Only regular files and links: a directory of that name is no temporary of ours.
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    if (::unlinkat(::dirfd(listing), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

}  // namespace bingo::platform
