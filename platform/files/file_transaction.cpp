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
  return is_temporary_name(leaf_name(step.temporary)) && parent_directory(step.temporary) == parent_directory(step.target);
}

// The directories of the steps' targets and of the journal, each synced once: after the
// renames and deletions, so that they are on disk before the journal goes.
// 0, or the error of the first that failed (`failed` names it).
std::int16_t sync_directories(const std::vector<JournalStep>& steps, const std::string& journal_path,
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

// The bytes of a regular file of exactly `size` bytes, or nothing (another size, not a
// regular file, unreadable).
std::optional<std::string> bytes_of_size(const std::string& path, std::uint64_t size) {
  constexpr std::uint64_t kMostBytes = 16u << 20;
  if (size > kMostBytes) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) != size) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

bool holds_new_bytes(const std::string& path, const JournalStep& step) {
  const std::optional<std::string> bytes = bytes_of_size(path, step.size);
  return bytes && bytes_checksum(*bytes) == step.checksum;
}

// Renames each temporary over its target and deletes each file to delete, as `to_do`
// says; 0, or the error of the first step that failed (`failed` names its target).
std::int16_t apply_steps(const std::vector<JournalStep>& steps, const std::vector<bool>& to_do, std::string& failed) {
  std::int16_t first_error = 0;
  auto note = [&](const std::string& path) {
    if (first_error == 0) {
      first_error = errno_error();
      failed = path;
    }
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!to_do[i] || steps[i].kind != JournalStep::Kind::Replace) continue;
    if (::rename(steps[i].temporary.c_str(), steps[i].target.c_str()) != 0) note(steps[i].target);
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!to_do[i] || steps[i].kind != JournalStep::Kind::Delete) continue;
    if (::unlink(steps[i].target.c_str()) != 0 && errno != ENOENT) note(steps[i].target);
  }
  return first_error;
}

// Throws away the temporaries a journal names (ours and beside their targets only).
void discard_temporaries(const std::vector<JournalStep>& steps) {
  for (const JournalStep& step : steps) {
    if (step.kind != JournalStep::Kind::Replace || !temporary_fits(step)) continue;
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
  step->journal = JournalStep{};
  step->journal.kind = JournalStep::Kind::Replace;
  step->journal.target = target.path;
  step->journal.size = bytes.size();
  step->journal.checksum = bytes_checksum(bytes);
  step->journal.read = identity_at(target.path);
  step->bytes = std::move(bytes);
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
  Step* step = step_for(path);
  const FileIdentity there = exists ? identity_at(path) : FileIdentity{};
  if (!there.present) {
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
  step->journal.read = there;
  return 0;
}

FileTransaction::Outcome FileTransaction::commit() {
  Outcome outcome;
  if (steps_.empty()) return outcome;
  Journal journal;
  journal.date = date_;
  journal.printer_lines = printer_lines_;
  std::vector<std::string> written;  // the temporaries made so far
  auto nothing_written = [&](std::int16_t error, const std::string& name) {
    for (const std::string& temporary : written) ::unlink(temporary.c_str());
    outcome.stage = Outcome::Stage::NothingWritten;
    outcome.error = error;
    outcome.name = name;
    return outcome;
  };

  // Each new file beside its target, synced. A name another file holds already (a run
  // killed with the same process id and the same draw of random bytes) is passed over.
  std::set<std::string> directories{parent_directory(journal_path_)};
  for (Step& step : steps_) {
    if (step.journal.kind == JournalStep::Kind::Replace) {
      constexpr int kNames = 8;
      std::int16_t error = -dos_error::kFileExists;
      for (int attempt = 0; attempt < kNames && error == -dos_error::kFileExists; ++attempt) {
        step.journal.temporary = temporary_path(step.target.directory, ++serial_);
        error = write_temporary(step.journal.temporary, step.target, step.bytes);
      }
      if (error != 0) return nothing_written(error, step.name);
      written.push_back(step.journal.temporary);
      directories.insert(step.target.directory);
    }
    journal.steps.push_back(step.journal);
  }

  // The journal's steps, then every directory that gained a name synced (the journal's
  // own too): only then the commit line and the journal's sync, so that no state a power
  // cut can leave holds the commit without every temporary and the journal under their
  // names. The journal's steps and its commit reach the disk by that one sync.
  const int fd = ::open(journal_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nothing_written(errno_error(), journal_path_);
  auto journal_failed = [&](std::int16_t error) {
    ::close(fd);
    ::unlink(journal_path_.c_str());
    return nothing_written(error, journal_path_);
  };
  if (std::int16_t error = write_all(fd, journal_bytes(journal)); error != 0) return journal_failed(error);
  for (const std::string& directory : directories) {
    if (std::int16_t error = sync_directory(directory); error != 0) return journal_failed(error);
  }
  if (std::int16_t error = write_all(fd, kJournalCommitLine); error != 0) return journal_failed(error);
  if (::fsync(fd) != 0) return journal_failed(errno_error());
  if (::close(fd) != 0) {
    ::unlink(journal_path_.c_str());
    return nothing_written(errno_error(), journal_path_);
  }
  if (observer_ != nullptr) {
    std::vector<CommittedStep> committed;
    for (const Step& step : steps_) committed.push_back({step.journal.kind, step.name, step.journal.target, step.bytes});
    observer_->before_renames(committed);
  }

  // A rename or a directory's sync that failed leaves the journal for the next run, which
  // proves each step and finishes the rest.
  std::string failed;
  std::int16_t error = apply_steps(journal.steps, std::vector<bool>(journal.steps.size(), true), failed);
  std::string unsynced;
  const std::int16_t sync_error = sync_directories(journal.steps, journal_path_, unsynced);
  if (error == 0 && sync_error != 0) {
    error = sync_error;
    failed = unsynced;
  }
  if (error != 0) {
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

std::int16_t FileTransaction::remove_journal() {
  if (!in_place_) return 0;
  in_place_ = false;
  if (::unlink(journal_path_.c_str()) != 0 && errno != ENOENT) return errno_error();
  // Synced, so that no run after a power cut finds the journal again (the door may have
  // written the files since, and its next run would then stop on them).
  sync_directory(parent_directory(journal_path_));
  return 0;
}

RecoveryOutcome recover_transaction(const std::string& journal_path, const MayTouch& may_touch, RecoveryMode mode) {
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
  const std::optional<Journal> journal = parse_journal(bytes);
  auto remove_journal = [&](RecoveryOutcome::Kind kind) {
    outcome.kind = kind;
    if (::unlink(journal_path.c_str()) != 0 && errno != ENOENT) {
      outcome.kind = RecoveryOutcome::Kind::Failed;
      outcome.error = errno_error();
      outcome.path = journal_path;
      return outcome;
    }
    sync_directory(parent_directory(journal_path));
    return outcome;
  };
  // Bytes that are no journal: one a power cut tore before it was synced, whose night
  // never began to be put in place. One that reads as committed but not as ours (another
  // version's) is left to the sysop.
  if (!journal) {
    const bool looks_committed = bytes.starts_with("bingo transaction ") && bytes.ends_with("\ncommit\n");
    if (!looks_committed || mode == RecoveryMode::Discard) return remove_journal(RecoveryOutcome::Kind::Discarded);
    outcome.kind = RecoveryOutcome::Kind::Refused;
    outcome.error = -dos_error::kAccessDenied;
    outcome.path = journal_path;
    return outcome;
  }
  outcome.date = journal->date;
  outcome.committed = journal->committed;
  // A journal can be planted by whoever may write its directory: it is followed, or its
  // temporaries thrown away, only when every path it names is one its program writes.
  for (const JournalStep& step : journal->steps) {
    const bool fits = step.kind == JournalStep::Kind::Delete || temporary_fits(step);
    if (!fits || !may_touch(step.target, step.kind)) {
      outcome.kind = RecoveryOutcome::Kind::Refused;
      outcome.error = -dos_error::kAccessDenied;
      outcome.path = fits ? step.target : step.temporary;
      return outcome;
    }
  }
  if (!journal->committed || mode == RecoveryMode::Discard) {
    discard_temporaries(journal->steps);
    return remove_journal(RecoveryOutcome::Kind::Discarded);
  }

  // Every step proved before any is made: done (the target holds the new bytes, or the
  // file to delete is gone), to do (the temporary holds them and the target is still the
  // file the night read), or neither, and then nothing is touched.
  std::vector<bool> to_do(journal->steps.size(), false);
  for (std::size_t i = 0; i < journal->steps.size(); ++i) {
    const JournalStep& step = journal->steps[i];
    const FileIdentity now = identity_at(step.target);
    if (step.kind == JournalStep::Kind::Delete) {
      if (!now.present) continue;
      if (now == step.read) {
        to_do[i] = true;
        continue;
      }
    } else {
      if (holds_new_bytes(step.target, step)) continue;
      if (now == step.read) {
        if (holds_new_bytes(step.temporary, step)) {
          to_do[i] = true;
          continue;
        }
        outcome.kind = RecoveryOutcome::Kind::TemporaryLost;
        outcome.path = step.target;
        return outcome;
      }
    }
    outcome.kind = RecoveryOutcome::Kind::Changed;
    outcome.gone = !now.present;
    outcome.path = step.target;
    return outcome;
  }
  std::string unsynced;
  std::int16_t error = apply_steps(journal->steps, to_do, outcome.path);
  const std::int16_t sync_error = sync_directories(journal->steps, journal_path, unsynced);
  if (error == 0 && sync_error != 0) {
    error = sync_error;
    outcome.path = unsynced;
  }
  if (error != 0) {
    outcome.kind = RecoveryOutcome::Kind::Failed;
    outcome.error = error;
    return outcome;
  }
  // A temporary of a step found done (its bytes were already there) goes too.
  discard_temporaries(journal->steps);
  outcome.printer_lines = std::move(journal->printer_lines);
  return remove_journal(RecoveryOutcome::Kind::Completed);
}

}  // namespace bingo::platform
