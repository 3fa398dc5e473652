#include "platform/files/file_transaction.h"
#include "platform/host/host_path.h"
#include "platform/files/posix_calls.h"
#include "platform/files/transaction_steps.h"
#include "platform/host/host_path.h"

#include <cerrno>
#include <climits>
#include <set>

namespace bingo::platform {

namespace {

std::int16_t errno_error() { return dos_error_from_errno(errno); }

// The file a link leads to, as a replacement finds it; any other path as it is.
std::string followed(const std::string& path) {
  struct stat info {};
  char linked[PATH_MAX];
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), linked) != nullptr) {
    return linked;
  }
  return path;
}

// A name the host cannot hold fails at its rename, after the commit: it is refused when
// planned instead. ENAMETOOLONG's DOS error, path not found.
std::int16_t name_fits(const std::string& path) {
  const std::string directory = parent_directory(path);
  const long most = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::size_t most_name = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
  if (leaf_name(path).size() > most_name || path.size() >= PATH_MAX) return dos_error_from_errno(ENAMETOOLONG);
  return 0;
}

// Where the host makes no hard link (FAT, some FUSE volumes, another account's file under
// protected_hardlinks), the old file is kept as a copy.
bool makes_no_link(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV || error == EMLINK ||
         error == EACCES;
}

// Steps of one kind, in the journal's order.
std::vector<bool> steps_of_kind(const Journal& journal, JournalStep::Kind kind) {
  std::vector<bool> of_kind;
  for (const JournalStep& step : journal.steps) of_kind.push_back(step.kind == kind);
  return of_kind;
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

// Summed only where the journal needs it (the files replaced and deleted): the rest are
// compared byte for byte at the proof, which costs less than a checksum.
const ReadBytes& FileTransaction::ReadNote::summed_read() {
  if (!summed) read = read_bytes_of(bytes);
  summed = true;
  return read;
}

bool FileTransaction::ReadNote::still_there(const std::string& path) const {
  std::int16_t error = 0;
  if (!kept_bytes) return read_now(path, error, followed) == read;
  std::string now;
  return transaction_file_bytes(path, now, followed) == 0 && now == bytes;
}

std::int16_t FileTransaction::note_read(std::string_view name, const std::string* bytes) {
  std::string path;
  bool exists = false;
  if (std::int16_t error = files_.file_path(name, path, exists); error != 0) return error;
  path = followed(path);
  read_.try_emplace(path, ReadNote{std::string(name), bytes != nullptr ? read_bytes_of(*bytes) : ReadBytes{}, "", true, false});
  return 0;
}

void FileTransaction::note_read_at(const std::string& host_path, std::string_view name, std::string_view bytes) {
  read_.try_emplace(host_path, ReadNote{std::string(name), {true, bytes.size(), 0}, std::string(bytes), false, true, true});
}

std::int16_t FileTransaction::read_at(const std::string& path, std::string_view name, ReadBytes& read) {
  if (auto found = read_.find(path); found != read_.end()) {
    read = found->second.summed_read();
    return 0;
  }
  std::int16_t error = 0;
  read = read_now(path, error);
  if (error != 0) return error;
  read_.emplace(path, ReadNote{std::string(name), read, "", true, false});
  return 0;
}

std::int16_t FileTransaction::replace(std::string_view name, std::string bytes) {
  std::string path;
  bool exists = false;
  if (std::int16_t error = files_.file_path(name, path, exists); error != 0) return error;
  ReplacementTarget target;
  if (std::int16_t error = replacement_target(path, target); error != 0) return error;
  if (std::int16_t error = name_fits(target.path); error != 0) return error;
  // An old file the run has not read is read once, through its kept link, at the commit.
  const bool read_when_kept = target.had_old && !read_.contains(target.path);
  ReadBytes read{read_when_kept};
  if (!read_when_kept) {
    if (std::int16_t error = read_at(target.path, name, read); error != 0) return error;
  }
  Step* step = step_for(target.path);
  if (step == nullptr) step = &steps_.emplace_back();
  step->name = std::string(name);
  step->target = target;
  step->journal = JournalStep{};
  step->journal.kind = JournalStep::Kind::Replace;
  step->journal.target = target.path;
  step->journal.size = bytes.size();
  step->journal.checksum = bytes_checksum(bytes);
  step->journal.read = read;
  step->read_when_kept = read_when_kept;
  step->bytes = std::move(bytes);
  return 0;
}

std::int16_t FileTransaction::replace_as(std::string_view name, std::string bytes, std::uint32_t owner,
                                         std::uint32_t group, std::uint32_t mode) {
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
  ReadBytes there;
  if (exists) {
    if (std::int16_t error = read_at(path, name, there); error != 0) return error;
  }
  if (!there.present) {
    // Nothing to delete; a replacement planned for it earlier is dropped.
    if (step != nullptr) steps_.erase(steps_.begin() + (step - steps_.data()));
    return 0;
  }
  if (step == nullptr) step = &steps_.emplace_back();
  step->name = std::string(name);
  step->bytes.clear();
  // A deletion keeps nothing and writes nothing: no replacement target, nothing read late.
  step->target = ReplacementTarget{};
  step->read_when_kept = false;
  step->journal = JournalStep{};
  step->journal.kind = JournalStep::Kind::Delete;
  step->journal.target = path;
  step->journal.read = there;
  return 0;
}

std::string FileTransaction::name_of(const std::string& target) const {
  for (const Step& step : steps_) {
    if (step.journal.target == target) return step.name;
  }
  if (auto found = read_.find(target); found != read_.end()) return found->second.name;
  return target;
}

// Each new file beside its target, synced. A name another file holds already (a run
// killed with the same process id and the same draw of random bytes) is passed over.
std::int16_t FileTransaction::write_temporaries(Outcome& outcome, std::vector<std::string>& written) {
  for (Step& step : steps_) {
    if (step.journal.kind != JournalStep::Kind::Replace) continue;
    constexpr int kNames = 8;
    std::int16_t error = -dos_error::kFileExists;
    for (int attempt = 0; attempt < kNames && error == -dos_error::kFileExists; ++attempt) {
      step.journal.temporary = temporary_path(step.target.directory, ++serial_);
      error = write_temporary(step.journal.temporary, step.target, step.bytes);
    }
    if (error != 0) {
      outcome = {Outcome::Stage::NothingWritten, error, step.name};
      return error;
    }
    written.push_back(step.journal.temporary);
  }
  return 0;
}

// Keeps every old file beside its target and proves that every file read still holds
// what was read: through the kept link, the old file itself, so that what the door writes
// into it from now on shows there too.
std::int16_t FileTransaction::keep_and_prove(Outcome& outcome, std::vector<std::string>& written) {
  auto changed = [&](const std::string& name) {
    outcome = {Outcome::Stage::Changed, 0, name};
    return std::int16_t{1};
  };
  for (Step& step : steps_) {
    JournalStep& journal = step.journal;
    // A deletion keeps nothing: the deletions come after every replacement, so a night
    // rolled back has made none of them.
    if (!journal.read.present || journal.kind == JournalStep::Kind::Delete) continue;
    std::int16_t error = -dos_error::kFileExists;
    for (int attempt = 0; attempt < 8 && error == -dos_error::kFileExists; ++attempt) {
      journal.kept = temporary_path(parent_directory(journal.target), ++serial_);
      error = ::link(journal.target.c_str(), journal.kept.c_str()) == 0 ? 0 : errno_error();
      if (error != 0 && makes_no_link(errno)) {
        std::string bytes;
        error = transaction_file_bytes(journal.target, bytes);
        if (error == 0 && step.read_when_kept) journal.read = read_bytes_of(bytes);
        if (error == 0 && read_bytes_of(bytes) != journal.read) return changed(step.name);
        if (error == 0) error = write_temporary(journal.kept, step.target, bytes);
        journal.kept_linked = false;
      } else {
        journal.kept_linked = true;
      }
    }
    if (error != 0) {
      outcome = {error == -dos_error::kFileNotFound ? Outcome::Stage::Changed : Outcome::Stage::NothingWritten,
                 error == -dos_error::kFileNotFound ? std::int16_t{0} : error, step.name};
      return error;
    }
    written.push_back(journal.kept);
    if (!journal.kept_linked) continue;
    std::int16_t read_error = 0;
    const ReadBytes now = read_now(journal.kept, read_error);
    if (read_error != 0) {
      outcome = {Outcome::Stage::NothingWritten, read_error, step.name};
      return read_error;
    }
    if (step.read_when_kept) journal.read = now;
    else if (now != journal.read) return changed(step.name);
  }
  for (const auto& [path, note] : read_) {
    const Step* step = step_for(path);
    if (step != nullptr && step->journal.kept_linked) continue;  // proved through its link
    if (!note.still_there(path)) return changed(note.name);
  }
  return 0;
}

// The journal's steps, then every directory that gained a name synced (the journal's own
// too): only then the commit line and the journal's sync, so that no state a power cut
// can leave holds the commit without every temporary, kept file and the journal under
// their names. The journal's steps and its commit reach the disk by that one sync.
std::int16_t FileTransaction::write_journal(const Journal& journal, Outcome& outcome) {
  std::set<std::string> directories{parent_directory(journal_path_)};
  for (const Step& step : steps_) directories.insert(parent_directory(step.journal.target));
  const int fd = ::open(journal_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    outcome = {Outcome::Stage::NothingWritten, errno_error(), journal_path_};
    return outcome.error;
  }
  std::int16_t error = write_all(fd, journal_bytes(journal));
  for (auto directory = directories.begin(); error == 0 && directory != directories.end(); ++directory) {
    error = sync_directory(*directory);
  }
  if (error == 0) error = write_all(fd, kJournalCommitLine);
  if (error == 0 && ::fsync(fd) != 0) error = errno_error();
  if (::close(fd) != 0 && error == 0) error = errno_error();
  if (error != 0) {
    ::unlink(journal_path_.c_str());
    outcome = {Outcome::Stage::NothingWritten, error, journal_path_};
  }
  return error;
}

// What the door wrote into a file since the proof: into an old file replaced (seen
// through its kept link, once nobody has it open for writing), or into a file still to be
// deleted. The name of the first such file, or "".
std::string FileTransaction::written_since_proof(const Journal& journal) const {
  for (const JournalStep& step : journal.steps) {
    if (step.kind == JournalStep::Kind::Delete) {
      // No lease on a name the door can open: breaking it would signal this process.
      const auto note = read_.find(step.target);
      if (note != read_.end() && !note->second.still_there(step.target)) return step.target;
    } else if (step.kept_linked && settled_read(step.kept) != step.read) {
      return step.target;
    }
  }
  return "";
}

// The renames, then the deletions. What the door wrote between the proof and the renames
// (found before the first deletion, which could not be put back), and a rename the host
// refuses, put every step made back from the kept files.
FileTransaction::Outcome FileTransaction::put_in_place(const Journal& journal) {
  std::vector<bool> made;
  std::string failed;
  std::int16_t error = make_steps(journal.steps, steps_of_kind(journal, JournalStep::Kind::Replace), made, failed);
  if (error != 0) return roll_back(journal, made, Outcome::Stage::RolledBack, error, failed);
  if (std::string changed = written_since_proof(journal); !changed.empty()) {
    return roll_back(journal, made, Outcome::Stage::Changed, 0, changed);
  }
  std::vector<bool> deleted;
  // A deletion that fails leaves every replacement made: the next run finishes the rest.
  error = make_steps(journal.steps, steps_of_kind(journal, JournalStep::Kind::Delete), deleted, failed);
  if (error != 0) return {Outcome::Stage::Recorded, error, name_of(failed)};
  std::string unsynced;
  if (std::int16_t sync_error = sync_step_directories(journal.steps, journal_path_, unsynced); sync_error != 0) {
    // The journal stays: the next run proves each step and finishes the rest.
    return {Outcome::Stage::Recorded, sync_error, unsynced};
  }
  in_place_ = true;
  if (observer_ != nullptr) observer_->in_place();
  return {};
}

FileTransaction::Outcome FileTransaction::roll_back(const Journal& journal, const std::vector<bool>& made,
                                                    Outcome::Stage stage, std::int16_t error,
                                                    const std::string& failed) {
  std::vector<std::string> put_back;
  std::string unput;
  std::int16_t back = roll_back_steps(journal.steps, made, put_back, unput);
  if (back == 0) back = sync_step_directories(journal.steps, journal_path_, unput);
  if (back != 0) return {Outcome::Stage::Recorded, error != 0 ? error : back, name_of(failed)};
  remove_step_files(journal.steps);
  if (::unlink(journal_path_.c_str()) == 0) sync_directory(parent_directory(journal_path_));
  return {stage, error, name_of(failed)};
}

FileTransaction::Outcome FileTransaction::commit() {
  Outcome outcome;
  if (steps_.empty()) return outcome;
  for (const Step& step : steps_) {
    if (may_touch_ && !may_touch_(step.journal.target, step.journal.kind)) {
      return {Outcome::Stage::NothingWritten, -dos_error::kAccessDenied, step.name};
    }
  }
  std::vector<std::string> written;  // the temporaries and kept files made so far
  auto nothing_written = [&]() {
    for (const std::string& path : written) ::unlink(path.c_str());
    return outcome;
  };
  if (write_temporaries(outcome, written) != 0 || keep_and_prove(outcome, written) != 0) return nothing_written();
  Journal journal;
  journal.date = date_;
  journal.after_commit = after_commit_;
  for (const Step& step : steps_) journal.steps.push_back(step.journal);
  if (write_journal(journal, outcome) != 0) return nothing_written();
  if (observer_ != nullptr) {
    std::vector<CommittedStep> committed;
    for (const Step& step : steps_) committed.push_back({step.journal.kind, step.name, step.journal.target, step.bytes});
    observer_->before_renames(committed);
  }
  return put_in_place(journal);
}

std::int16_t FileTransaction::remove_journal() {
  if (!in_place_) return 0;
  in_place_ = false;
  // The kept files first: a run that finds the journal without them proves each step by
  // its bytes, and finds every one made.
  // One that cannot be removed keeps the journal for the next run, which removes both.
  for (const Step& step : steps_) {
    if (!step.journal.kept.empty() && ::unlink(step.journal.kept.c_str()) != 0 && errno != ENOENT) return errno_error();
  }
  if (::unlink(journal_path_.c_str()) != 0 && errno != ENOENT) return errno_error();
  // Synced, so that no run after a power cut finds the journal again (the door may have
  // written the files since, and its next run would then stop on them).
  sync_directory(parent_directory(journal_path_));
  return 0;
}

}  // namespace bingo::platform
