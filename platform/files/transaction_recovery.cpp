// The run after an interrupted transaction: it finishes a committed one whose every step
// is proved done or safe to do, rolls one back whole from its kept files when someone
// wrote a file it would replace (or a step cannot be made), and throws away one never
// committed.

#include <cerrno>
#include <optional>

#include <unistd.h>

#include "platform/files/file_status.h"
#include "platform/files/file_transaction.h"
#include "platform/files/transaction_steps.h"
#include "platform/host/host_path.h"

namespace bingo::platform {

namespace {

std::int16_t errno_error() { return dos_error_from_errno(errno); }

// Where a committed step stands now.
enum class StepState : std::uint8_t {
  Done,       // made, and the target as the step left it
  DoneSince,  // made, and written since by someone else: it stays as they left it
  ToDo,       // not made: the target still holds what was read, the temporary the new bytes
  Changed,    // not made, and the target was written since it was read
  Lost,       // not made, and its new bytes are gone or damaged
};

bool same_file(const FileIdentity& a, const FileIdentity& b) { return a.device == b.device && a.inode == b.inode; }

bool still_as_read(const JournalStep& step) {
  if (step.read_identity) return identity_at(step.target) == *step.read_identity;
  std::int16_t error = 0;
  const ReadBytes now = read_now(step.target, error);
  return error == 0 && now == step.read;
}

StepState pending_state(const JournalStep& step) {
  if (!still_as_read(step)) return StepState::Changed;
  if (step.kind == JournalStep::Kind::Delete || holds_new_bytes(step.temporary, step)) return StepState::ToDo;
  return StepState::Lost;
}

// A deletion is made when the file is gone. A kept link is the old file itself: a
// replacement is made exactly when the target is no longer that file and the temporary
// was renamed away, whatever either holds now (both numbers are read now, so a remount
// since the night does not matter). Without one, the bytes tell.
StepState state_of(const JournalStep& step) {
  const FileIdentity now = identity_at(step.target);
  const bool present = now.present;
  if (step.kind == JournalStep::Kind::Delete) return present ? pending_state(step) : StepState::Done;
  const bool renamed = !identity_at(step.temporary).present;
  if (const FileIdentity kept = step.kept_linked ? identity_at(step.kept) : FileIdentity{}; kept.present) {
    if (present && same_file(now, kept)) return pending_state(step);
    // Another file there while our temporary still waits: someone else put it there.
    if (!renamed) return StepState::Changed;
    return present && holds_new_bytes(step.target, step) ? StepState::Done : StepState::DoneSince;
  }
  if (holds_new_bytes(step.target, step)) return StepState::Done;
  const StepState pending = pending_state(step);
  if (step.read_identity) return pending;
  // Kept as a copy, or no longer kept (the kept files go first once all is in place): a
  // temporary renamed away was put in place, and what the target holds now was written since.
  return pending == StepState::Changed && renamed ? StepState::DoneSince : pending;
}

// The journal's bytes, from a regular file of a size a journal can have.
std::int16_t read_journal(const std::string& path, std::string& bytes) {
  constexpr std::size_t kMostBytes = 1 << 20;
  const std::int16_t error = transaction_file_bytes(path, bytes);
  // Gone since it was found: a journal that cannot be read, not one that is not there.
  if (error == -dos_error::kFileNotFound) return -dos_error::kAccessDenied;
  return error == 0 && bytes.size() > kMostBytes ? -dos_error::kAccessDenied : error;
}

class Recovery {
 public:
  Recovery(const std::string& journal_path, const Journal& journal, RecoveryOutcome& outcome)
      : journal_path_(journal_path), steps_(journal.steps), outcome_(outcome) {}

  // Removes the journal (and first the files it names); the outcome is `kind`.
  RecoveryOutcome& settle(RecoveryOutcome::Kind kind) {
    remove_step_files(steps_);
    outcome_.kind = kind;
    if (::unlink(journal_path_.c_str()) != 0 && errno != ENOENT) return failed(errno_error(), journal_path_);
    sync_directory(parent_directory(journal_path_));
    return outcome_;
  }
  RecoveryOutcome& failed(std::int16_t error, const std::string& path) {
    outcome_.kind = RecoveryOutcome::Kind::Failed;
    outcome_.error = error;
    outcome_.path = path;
    return outcome_;
  }
  // Whether every step can be put back: a journal of this release keeps every old file.
  bool can_roll_back() const {
    for (const JournalStep& step : steps_) {
      if (step.read_identity) return false;
      if (step.kind == JournalStep::Kind::Replace && step.read.present && step.kept.empty()) return false;
    }
    return true;
  }
  // Whether a deletion was made: every replacement then is, and the night cannot be put
  // back (a deletion keeps nothing); it can only be finished.
  bool deleted_any(const std::vector<StepState>& states) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (steps_[i].kind == JournalStep::Kind::Delete && states[i] == StepState::Done) return true;
    }
    return false;
  }
  // Puts back every step in `made`, then ends as `kind`.
  RecoveryOutcome& roll_back(const std::vector<bool>& made, RecoveryOutcome::Kind kind) {
    std::string failed_path;
    std::int16_t error = roll_back_steps(steps_, made, outcome_.put_back, failed_path);
    if (error == 0) error = sync_step_directories(steps_, journal_path_, failed_path);
    if (error != 0) return failed(error, failed_path);
    return settle(kind);
  }
  RecoveryOutcome& finish(const std::vector<StepState>& states, std::vector<std::string>&& after_commit);

 private:
  const std::string& journal_path_;
  const std::vector<JournalStep>& steps_;
  RecoveryOutcome& outcome_;
};

std::vector<StepState> made_states(const std::vector<bool>& made) {
  std::vector<StepState> states;
  for (bool step_made : made) states.push_back(step_made ? StepState::Done : StepState::ToDo);
  return states;
}

std::vector<bool> steps_in(const std::vector<StepState>& states, StepState wanted) {
  std::vector<bool> in(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) in[i] = states[i] == wanted;
  return in;
}

RecoveryOutcome& Recovery::finish(const std::vector<StepState>& states, std::vector<std::string>&& after_commit) {
  std::vector<bool> made;
  std::string failed_path;
  std::int16_t error = make_steps(steps_, steps_in(states, StepState::ToDo), made, failed_path);
  std::string unsynced;
  const std::int16_t sync_error = sync_step_directories(steps_, journal_path_, unsynced);
  if (error == 0 && sync_error != 0) {
    // A directory that cannot be synced now may be synced by the next run.
    return failed(sync_error, unsynced);
  }
  if (error != 0) {
    if (!can_roll_back() || deleted_any(states) || deleted_any(made_states(made))) return failed(error, failed_path);
    // A step the host refuses: the night is put back whole, never left half for ever.
    const std::vector<bool> done = steps_in(states, StepState::Done);
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = made[i] || done[i];
    outcome_.error = error;
    outcome_.path = failed_path;
    return roll_back(made, RecoveryOutcome::Kind::RolledBack);
  }
  outcome_.after_commit = std::move(after_commit);
  return settle(RecoveryOutcome::Kind::Completed);
}

}  // namespace

RecoveryOutcome recover_transaction(const std::string& journal_path, const MayTouch& may_touch, RecoveryMode mode) {
  RecoveryOutcome outcome;
  if (const FileStatus journal_there = file_status(journal_path, Links::Own); !journal_there.exists) {
    // Only "no such file" means no journal: one that cannot be looked at is not one that is not there.
    if (journal_there.absent) return outcome;
    outcome.kind = RecoveryOutcome::Kind::Refused;
    outcome.error = journal_there.error;
    outcome.path = journal_path;
    return outcome;
  }
  std::string bytes;
  if (std::int16_t error = read_journal(journal_path, bytes); error != 0) {
    outcome.kind = RecoveryOutcome::Kind::Refused;
    outcome.error = error;
    outcome.path = journal_path;
    return outcome;
  }
  std::optional<Journal> journal = parse_journal(bytes);
  // Bytes that are no journal: one a power cut tore before it was synced, whose night
  // never began to be put in place. One that reads as committed but not as ours (another
  // version's) is left to the sysop.
  if (!journal) {
    const bool looks_committed = bytes.starts_with("bingo transaction ") && bytes.ends_with("\ncommit\n");
    if (looks_committed && mode != RecoveryMode::Discard) {
      outcome.kind = RecoveryOutcome::Kind::Refused;
      outcome.error = -dos_error::kAccessDenied;
      outcome.path = journal_path;
      return outcome;
    }
    Journal none;
    return Recovery(journal_path, none, outcome).settle(RecoveryOutcome::Kind::Discarded);
  }
  outcome.date = journal->date;
  outcome.committed = journal->committed;
  // A journal can be planted by whoever may write its directory: it is followed, or its
  // files thrown away, only when every path it names is one its program writes.
  for (const JournalStep& step : journal->steps) {
    const bool fits = step_files_fit(step);
    if (!fits || !may_touch(step.target, step.kind)) {
      outcome.kind = RecoveryOutcome::Kind::Refused;
      outcome.error = -dos_error::kAccessDenied;
      outcome.path = fits ? step.target : step.temporary;
      return outcome;
    }
  }
  Recovery recovery(journal_path, *journal, outcome);
  if (!journal->committed) return recovery.settle(RecoveryOutcome::Kind::Discarded);

  std::vector<StepState> states;
  for (const JournalStep& step : journal->steps) states.push_back(state_of(step));
  // The kept files go only once every step is in place, and the deletions come after every
  // replacement: a step made whose kept file is gone, or a deletion made, says that the
  // night can only be finished; the sysop's discard then finishes it too, never leaving
  // half a night.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const JournalStep& step = journal->steps[i];
    const bool made = states[i] == StepState::Done || states[i] == StepState::DoneSince;
    const bool kept_gone = !step.kept.empty() && !file_status(step.kept, Links::Own).exists;
    if (made && (kept_gone || recovery.deleted_any(states)) && recovery.can_roll_back()) {
      return recovery.finish(states, std::move(journal->after_commit));
    }
  }
  if (mode == RecoveryMode::Discard) {
    // The sysop's way out: the night put back whole where it kept its files, else the
    // files as they stand.
    if (!recovery.can_roll_back()) return recovery.settle(RecoveryOutcome::Kind::Discarded);
    return recovery.roll_back(steps_in(states, StepState::Done), RecoveryOutcome::Kind::Discarded);
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i] != StepState::Changed && states[i] != StepState::Lost) continue;
    outcome.path = journal->steps[i].target;
    outcome.gone = !file_status(outcome.path, Links::Own).exists;
    if (!recovery.can_roll_back()) {
      // An older release's journal kept nothing to roll back with: nothing is touched.
      outcome.kind = states[i] == StepState::Lost ? RecoveryOutcome::Kind::TemporaryLost : RecoveryOutcome::Kind::Changed;
      return outcome;
    }
    outcome.lost = states[i] == StepState::Lost;
    return recovery.roll_back(steps_in(states, StepState::Done), RecoveryOutcome::Kind::RolledBack);
  }
  return recovery.finish(states, std::move(journal->after_commit));
}

}  // namespace bingo::platform
