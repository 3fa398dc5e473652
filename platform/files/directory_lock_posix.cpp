#include "platform/files/directory_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/host/sleep_for.h"

namespace bingo::platform {

namespace {

constexpr std::chrono::milliseconds kRetry{20};

int open_directory(const std::string& directory) {
  return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// false with errno EWOULDBLOCK while another holds the lock; false with any other errno
// when the file system gives no lock at all.
bool try_flock(int fd, int operation) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool is_held_elsewhere(int error) { return error == EWOULDBLOCK || error == EAGAIN; }

// Polls `attempt` until it succeeds or `wait` has passed.
template <typename Attempt>
bool keep_trying(std::chrono::milliseconds wait, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (attempt()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    sleep_for(kRetry);
  }
}

}  // namespace

DirectoryLock::~DirectoryLock() { release(); }

DirectoryLock::Result DirectoryLock::take(const std::string& directory, Mode mode, std::chrono::milliseconds wait) {
  release();
  error_ = 0;
  const int fd = open_directory(directory);
  if (fd < 0) {
    error_ = errno;
    return Result::Failed;
  }
  const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
  // Only a lock held by another is worth waiting for; a file system without locks never
  // gives one.
  bool unavailable = false;
  const bool taken = keep_trying(wait, [&] {
    if (try_flock(fd, operation)) return true;
    if (is_held_elsewhere(errno)) return false;
    error_ = errno;
    unavailable = true;
    return true;
  });
  if (!taken || unavailable) {
    ::close(fd);
    return unavailable ? Result::Unavailable : Result::Busy;
  }
  fd_ = fd;
  return Result::Taken;
}

void DirectoryLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool DirectoryLock::held_exclusively(const std::string& directory) {
  const int fd = open_directory(directory);
  if (fd < 0) return false;
  // A shared lock is refused only while someone holds the exclusive one.
  const bool held = !try_flock(fd, LOCK_SH) && is_held_elsewhere(errno);
  ::close(fd);
  return held;
}

bool DirectoryLock::wait_until_no_exclusive_holder(const std::string& directory, std::chrono::milliseconds wait) {
  return keep_trying(wait, [&] { return !held_exclusively(directory); });
}

}  // namespace bingo::platform
