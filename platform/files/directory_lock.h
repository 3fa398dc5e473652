#pragma once
// The lock that keeps two runs out of one game directory at a time: on Linux a flock on the
// directory itself, opened read-only, so that it leaves nothing behind in the directory
// and is let go by the kernel whatever way the program ends (on Windows, LockFileEx on a
// file of the directory's own under %ProgramData%\bingo\locks, which Windows deletes at
// its last close). A night holds it
// exclusively; the configuration editor holds it shared while it writes its files, which
// keeps a night out but lets a second editor in.

#include <chrono>
#include <string>

namespace bingo::platform {

class DirectoryLock {
 public:
  enum class Mode { Exclusive, Shared };
  enum class Result {
    Taken,
    Busy,         // another run held it for the whole wait
    Failed,       // the directory could not be opened
    Unavailable,  // the file system gives no lock (ENOLCK, EOPNOTSUPP...): error() says why
  };

  DirectoryLock() = default;
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Takes the lock on the directory, trying again until `wait` has passed.
  Result take(const std::string& directory, Mode mode, std::chrono::milliseconds wait);
  void release();
  bool held() const { return fd_ >= 0; }
  // The errno of the last take that was not Taken or Busy.
  int error() const { return error_; }

  // Whether some other run holds the directory's lock exclusively (a night), asked
  // without waiting and without taking it.
  static bool held_exclusively(const std::string& directory);
  // Waits until nobody holds the lock exclusively, for at most `wait`; true when free.
  static bool wait_until_no_exclusive_holder(const std::string& directory, std::chrono::milliseconds wait);

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace bingo::platform
