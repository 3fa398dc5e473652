#include "platform/files/transaction_steps.h"

#include <cerrno>
#include <climits>
#include <set>

#include "platform/files/dos_files.h"
#include "platform/host/host_path.h"
#include "platform/files/posix_calls.h"
#include "platform/files/replacement_files.h"
#include "platform/host/host_path.h"
#include "platform/host/read_all.h"
#include "platform/host/sleep_for.h"

namespace bingo::platform {

namespace {

std::int16_t errno_error() { return dos_error_from_errno(errno); }

std::int16_t read_open_file(int fd, std::string& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno_error();
  if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > kMostTransactionFileBytes) {
    return -dos_error::kAccessDenied;
  }
  // A file that grew meanwhile is read on; one grown past what a transaction takes is
  // refused as any other file it cannot take is.
  const std::int16_t error = read_all(fd, bytes, static_cast<std::size_t>(info.st_size), kMostTransactionFileBytes);
  return error == -dos_error::kFileTooLarge ? -dos_error::kAccessDenied : error;
}

int open_for_reading(const std::string& path, bool follow = false) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
}

}  // namespace

std::int16_t transaction_file_bytes(const std::string& path, std::string& bytes, bool follow) {
  bytes.clear();
  const int fd = open_for_reading(path, follow);
  if (fd < 0) return errno == ELOOP ? -dos_error::kAccessDenied : errno_error();
  const std::int16_t error = read_open_file(fd, bytes);
  ::close(fd);
  return error;
}

ReadBytes read_now(const std::string& path, std::int16_t& error, bool follow) {
  std::string bytes;
  error = transaction_file_bytes(path, bytes, follow);
  // A link the run could not follow (it leads nowhere, or where the account may not go)
  // is itself what is replaced: what it holds is where it leads.
  char linked[PATH_MAX];
  const ssize_t length = error == -dos_error::kAccessDenied ? ::readlink(path.c_str(), linked, sizeof linked) : -1;
  if (length >= 0) {
    error = 0;
    return read_bytes_of("link\0" + std::string(linked, static_cast<std::size_t>(length)));
  }
  if (error != 0) {
    if (error == -dos_error::kFileNotFound) error = 0;
    return {};
  }
  return read_bytes_of(bytes);
}

ReadBytes settled_read(const std::string& path) {
  const int fd = open_for_reading(path);
  if (fd < 0) {
    std::int16_t error = 0;
    return read_now(path, error);  // a link, which nobody writes into
  }
  // A read lease is granted only while no one has the file open for writing (fcntl(2)).
  // The old file is reachable by no name of the door's any more, so nobody can open it
  // while the lease is held; it is given back at once.
  constexpr int kMostWaits = 2000;
  bool leased = false;
  for (int wait = 0; wait < kMostWaits; ++wait) {
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
      leased = true;
      break;
    }
    if (errno != EAGAIN && errno != EBUSY) break;  // no leases here: read what is there
    sleep_for(std::chrono::milliseconds(1));
  }
  std::string bytes;
  const std::int16_t error = read_open_file(fd, bytes);
  if (leased) ::fcntl(fd, F_SETLEASE, F_UNLCK);
  ::close(fd);
  if (error != 0) return {};
  return read_bytes_of(bytes);
}

bool holds_new_bytes(const std::string& path, const JournalStep& step) {
  std::int16_t error = 0;
  const ReadBytes there = read_now(path, error);
  return there.present && there.size == step.size && there.checksum == step.checksum;
}

bool step_files_fit(const JournalStep& step) {
  const std::string directory = parent_directory(step.target);
  const auto fits = [&](const std::string& path) {
    return is_temporary_name(leaf_name(path)) && parent_directory(path) == directory;
  };
  if (step.kind == JournalStep::Kind::Replace && !fits(step.temporary)) return false;
  return step.kept.empty() || fits(step.kept);
}

std::int16_t make_steps(const std::vector<JournalStep>& steps, const std::vector<bool>& to_do, std::vector<bool>& made,
                        std::string& failed) {
  made.assign(steps.size(), false);
  // The replacements first, then the deletions, in the journal's order.
  for (const JournalStep::Kind kind : {JournalStep::Kind::Replace, JournalStep::Kind::Delete}) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (!to_do[i] || steps[i].kind != kind) continue;
      const JournalStep& step = steps[i];
      std::int16_t error = 0;
      if (kind == JournalStep::Kind::Replace) {
        error = rename_over(step.temporary, step.target);
      } else if (::unlink(step.target.c_str()) != 0 && errno != ENOENT) {
        error = errno_error();
      }
      if (error != 0) {
        failed = step.target;
        return error;
      }
      made[i] = true;
    }
  }
  return 0;
}

std::int16_t roll_back_steps(const std::vector<JournalStep>& steps, const std::vector<bool>& made,
                             std::vector<std::string>& put_back, std::string& failed) {
  std::int16_t first_error = 0;
  for (std::size_t i = steps.size(); i-- > 0;) {
    if (!made[i]) continue;
    const JournalStep& step = steps[i];
    std::int16_t error = 0;
    if (step.read.present) error = rename_over(step.kept, step.target);
    else if (::unlink(step.target.c_str()) != 0 && errno != ENOENT) error = errno_error();
    if (error != 0) {
      if (first_error == 0) {
        first_error = error;
        failed = step.target;
      }
      continue;
    }
    put_back.insert(put_back.begin(), step.target);
  }
  return first_error;
}

std::int16_t sync_step_directories(const std::vector<JournalStep>& steps, const std::string& journal_path,
                                   std::string& failed) {
  std::set<std::string> directories{parent_directory(journal_path)};
  for (const JournalStep& step : steps) directories.insert(parent_directory(step.target));
  std::int16_t first_error = 0;
  for (const std::string& directory : directories) {
    if (std::int16_t error = sync_directory(directory); error != 0 && first_error == 0) {
      first_error = error;
      failed = directory;
    }
  }
  return first_error;
}

void remove_step_files(const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    if (!step_files_fit(step)) continue;
    for (const std::string* path : {&step.temporary, &step.kept}) {
      struct stat info {};
      if (!path->empty() && ::lstat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path->c_str());
    }
  }
}

}  // namespace bingo::platform
