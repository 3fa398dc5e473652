#include "platform/files/file_transaction.h"
#include "platform/files/host_path.h"

#include <cerrno>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo::platform {

namespace {

std::int16_t errno_error() { return dos_error_from_errno(errno); }

// A step's temporary is one of ours and lies beside its target, so that a rename never
// moves a file between directories or takes a file that was not written for it.
bool temporary_fits(const JournalStep& step) {
  return temporary_owner(leaf_name(step.temporary)) > 0 && parent_directory(step.temporary) == parent_directory(step.target);
}

// The directories a transaction changed, each synced once, so that their renames and
// deletions are on disk before the journal goes. The journal's own directory is left
// out: its changes and the journal's removal are metadata of one directory, which a
// journaling file system (ext4, XFS, btrfs) puts on disk in the order they were made, so
// the journal can never be gone while a rename before it is not; and should the power
// fail first, the journal, synced at the commit, is still there for the next run.
void sync_directories(const std::vector<JournalStep>& steps, const std::string& journal_directory) {
  std::set<std::string> directories;
  for (const JournalStep& step : steps) directories.insert(parent_directory(step.target));
  directories.erase(journal_directory);
  for (const std::string& directory : directories) sync_directory(directory);
}

bool is_same_file(const std::string& path, std::uint64_t device, std::uint64_t inode) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

// Renames and deletes as the journal says; a step already done is passed over.
// 0, or the error of the first step that failed (`failed` names its file).
std::int16_t apply_steps(const std::vector<JournalStep>& steps, const std::string& journal_directory,
                         std::string& failed) {
  std::int16_t first_error = 0;
  auto note = [&](const std::string& path) {
    if (first_error == 0) {
      first_error = errno_error();
      failed = path;
    }
  };
  for (const JournalStep& step : steps) {
    if (step.kind != JournalStep::Kind::Replace) continue;
    struct stat info {};
    if (::lstat(step.temporary.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::rename(step.temporary.c_str(), step.target.c_str()) != 0) note(step.target);
  }
  for (const JournalStep& step : steps) {
    if (step.kind != JournalStep::Kind::Delete || !is_same_file(step.target, step.device, step.inode)) continue;
    if (::unlink(step.target.c_str()) != 0 && errno != ENOENT) note(step.target);
  }
  sync_directories(steps, journal_directory);
  return first_error;
}

// Throws away the temporaries of a transaction that was never committed.
void discard_temporaries(const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    if (step.kind != JournalStep::Kind::Replace || temporary_owner(leaf_name(step.temporary)) <= 0) continue;
    struct stat info {};
    if (::lstat(step.temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(step.temporary.c_str());
  }
}

// The journal's bytes, from a regular file of a size a journal can have.
std::int16_t read_journal(const std::string& path, std::string& bytes) {
  constexpr off_t kMostBytes = 1 << 20;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno_error();
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMostBytes) {
    ::close(fd);
    return -dos_error::kAccessDenied;
  }
  bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  ::close(fd);
  return 0;
}

}  // namespace

FileTransaction::FileTransaction(DosFileSystem& files, std::string journal_path, std::string date)
    : files_(files), journal_path_(std::move(journal_path)), date_(std::move(date)) {}

FileTransaction::Step* FileTransaction::step_for(const std::string& target_path) {
  for (Step& step : steps_) {
    if (step.journal.target == target_path) return &step;
  }
  return nullptr;
}

std::int16_t FileTransaction::replace(std::string_view name, std::string bytes) {
  std::string path;
  bool exists = false;
  if (std::int16_t error = files_.file_path(name, path, exists); error != 0) return error;
  ReplacementTarget target;
  if (std::int16_t error = replacement_target(path, target); error != 0) return error;
  Step* step = step_for(target.path);
  if (step == nullptr) step = &steps_.emplace_back();
  step->name = std::string(name);
  step->target = target;
  step->bytes = std::move(bytes);
  step->journal = JournalStep{};
  step->journal.kind = JournalStep::Kind::Replace;
  step->journal.target = target.path;
  step->journal.temporary = temporary_path(target.directory, ++serial_);
  return 0;
}

std::int16_t FileTransaction::replace_as(std::string_view name, std::string bytes, uid_t owner, gid_t group,
                                         mode_t mode) {
  if (std::int16_t error = replace(name, std::move(bytes)); error != 0) return error;
  for (Step& step : steps_) {
    if (step.name != name || step.journal.kind != JournalStep::Kind::Replace) continue;
    step.target.had_old = true;
    step.target.owner = owner;
    step.target.group = group;
    step.target.mode = mode & 07777;
  }
  return 0;
}

std::int16_t FileTransaction::remove(std::string_view name) {
  std::string path;
  bool exists = false;
  if (std::int16_t error = files_.file_path(name, path, exists); error != 0) return error;
  struct stat info {};
  Step* step = step_for(path);
  if (!exists || ::lstat(path.c_str(), &info) != 0) {
    // Nothing to delete; a replacement planned for it earlier is dropped.
    if (step != nullptr) steps_.erase(steps_.begin() + (step - steps_.data()));
    return 0;
  }
  if (step == nullptr) step = &steps_.emplace_back();
  step->name = std::string(name);
  step->bytes.clear();
  step->journal = JournalStep{};
  step->journal.kind = JournalStep::Kind::Delete;
  step->journal.target = path;
  step->journal.device = info.st_dev;
  step->journal.inode = info.st_ino;
  return 0;
}

FileTransaction::Outcome FileTransaction::commit() {
  Outcome outcome;
  if (steps_.empty()) return outcome;
  Journal journal;
  journal.date = date_;
  for (const Step& step : steps_) journal.steps.push_back(step.journal);
  journal.printer_lines = printer_lines_;

  auto nothing_written = [&](std::int16_t error, const std::string& name) {
    discard_temporaries(journal.steps);
    ::unlink(journal_path_.c_str());
    outcome.stage = Outcome::Stage::NothingWritten;
    outcome.error = error;
    outcome.name = name;
    return outcome;
  };

  // The journal names the temporaries before they exist, so that a run killed while
  // writing them leaves a record of what to throw away.
  const int fd = ::open(journal_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome.stage = Outcome::Stage::NothingWritten;
    outcome.error = errno_error();
    outcome.name = journal_path_;
    return outcome;
  }
  auto journal_failed = [&](std::int16_t error) {
    ::close(fd);
    return nothing_written(error, journal_path_);
  };
  if (std::int16_t error = write_all(fd, journal_bytes(journal)); error != 0) return journal_failed(error);
  for (const Step& step : steps_) {
    if (step.journal.kind != JournalStep::Kind::Replace) continue;
    if (std::int16_t error = write_temporary(step.journal.temporary, step.target, step.bytes); error != 0) {
      ::close(fd);
      return nothing_written(error, step.name);
    }
  }
  // The commit: the last line of the journal, and the journal on disk. A journaling file
  // system (ext4, XFS, btrfs) puts a new file's name on disk with the file when it is
  // synced, as it does for each temporary, so no directory sync is needed for them here.
  if (std::int16_t error = write_all(fd, kJournalCommitLine); error != 0) return journal_failed(error);
  if (::fsync(fd) != 0) return journal_failed(errno_error());
  if (::close(fd) != 0) return nothing_written(errno_error(), journal_path_);
  if (observer_ != nullptr) {
    std::vector<CommittedStep> committed;
    for (const Step& step : steps_) committed.push_back({step.journal.kind, step.name, step.journal.target, step.bytes});
    observer_->before_renames(committed);
  }

  std::string failed;
  if (std::int16_t error = apply_steps(journal.steps, parent_directory(journal_path_), failed); error != 0) {
    outcome.stage = Outcome::Stage::CommittedUnfinished;
    outcome.error = error;
    outcome.name = failed;
    for (const Step& step : steps_) {
      if (step.journal.target == failed) outcome.name = step.name;
    }
    return outcome;
  }
  in_place_ = true;
  if (observer_ != nullptr) observer_->in_place();
  return outcome;
}

std::int16_t FileTransaction::finish() {
  if (!in_place_) return 0;
  in_place_ = false;
  return ::unlink(journal_path_.c_str()) == 0 || errno == ENOENT ? 0 : errno_error();
}

RecoveryOutcome recover_transaction(const std::string& journal_path,
                                    const std::function<bool(const std::string&, JournalStep::Kind)>& may_write) {
  RecoveryOutcome outcome;
  struct stat info {};
  if (::lstat(journal_path.c_str(), &info) != 0) return outcome;
  std::string bytes;
  if (std::int16_t error = read_journal(journal_path, bytes); error != 0) {
    outcome.kind = RecoveryOutcome::Kind::Refused;
    outcome.error = error;
    outcome.path = journal_path;
    return outcome;
  }
  std::optional<Journal> journal = parse_journal(bytes);
  if (!journal || !journal->committed) {
    if (journal) discard_temporaries(journal->steps);
    outcome.kind = RecoveryOutcome::Kind::Discarded;
    if (journal) outcome.date = journal->date;
    if (::unlink(journal_path.c_str()) != 0 && errno != ENOENT) {
      outcome.kind = RecoveryOutcome::Kind::Failed;
      outcome.error = errno_error();
      outcome.path = journal_path;
    }
    return outcome;
  }
  outcome.date = journal->date;
  for (const JournalStep& step : journal->steps) {
    const bool fits = step.kind == JournalStep::Kind::Delete || temporary_fits(step);
    if (!fits || !may_write(step.target, step.kind)) {
      outcome.kind = RecoveryOutcome::Kind::Refused;
      outcome.error = -dos_error::kAccessDenied;
      outcome.path = step.target;
      return outcome;
    }
  }
  if (std::int16_t error = apply_steps(journal->steps, parent_directory(journal_path), outcome.path); error != 0) {
    outcome.kind = RecoveryOutcome::Kind::Failed;
    outcome.error = error;
    return outcome;
  }
  ::unlink(journal_path.c_str());
  outcome.kind = RecoveryOutcome::Kind::Completed;
  outcome.printer_lines = std::move(journal->printer_lines);
  return outcome;
}

}  // namespace bingo::platform
