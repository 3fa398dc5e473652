#pragma once
// Several file replacements and deletions made as one: either none of them happens or,
// once committed, all of them do, also across a kill or a power cut on any POSIX file
// system (no ordering of the disk's writes is assumed). Every new file is written and
// synced beside its target first, and every old file it replaces or deletes is kept
// beside it (a hard link, or a copy where the host makes none); then the run proves that
// every file it read still holds what it read, since another program (the door, on
// another node) may write the same files without our lock. The journal records the
// steps, with the size and checksum of each new file, of what was read at each target,
// and where the old one is kept; every directory that gained a name is synced; then the
// commit line and the journal are synced. Only then are the files renamed into place and
// the deletions done, and every directory they touched is synced. The journal stays until
// remove_journal(), which a program calls as its very last act: until then a kill leaves
// the record that the transaction was made. A later run that finds the journal finishes a
// committed transaction, proving each step, or rolls it back whole from the kept files
// when someone else changed a file it would replace; one that was never committed is
// thrown away (recover_transaction).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/commit_observer.h"
#include "platform/files/dos_files.h"
#include "platform/files/replacement_files.h"
#include "platform/files/transaction_journal.h"

namespace bingo::platform {

// Whether the journal may name that host file as a target: a journal can be planted by
// whoever may write its directory, so it is only ever followed to the files its own
// program writes; and a transaction never commits a step its recovery would refuse.
using MayTouch = std::function<bool(const std::string& path, JournalStep::Kind kind)>;

class FileTransaction {
 public:
  // `journal_path`: the host file that records the transaction; `date`: YYYY-MM-DD.
  FileTransaction(DosFileSystem& files, std::string journal_path, std::string date);

  // Tells what the run read of the file of that DOS name (nothing: it was not there), so
  // that the commit proves it unchanged; the first read of a file is the one that counts.
  // 0 or a negative DOS error code (the name leads nowhere).
  std::int16_t note_read(std::string_view name, const std::string* bytes);
  // The same for bytes read at a host path already found (a link there followed).
  void note_read_at(const std::string& host_path, std::string_view name, std::string_view bytes);
  // Plans the file of that DOS name to be replaced by the bytes, or deleted. A name that
  // leads to a host file planned before replaces what was planned for it. What is there
  // is read now unless note_read told it. Nothing is written yet. 0 or a negative DOS
  // error code (the name leads nowhere it can be written, its name is longer than the
  // host takes, or what is there cannot be read).
  std::int16_t replace(std::string_view name, std::string bytes);
  std::int16_t remove(std::string_view name);
  // The same as replace(), with the new file given this owner and mode whether or not a
  // file is there now (a file put back as it was before it was deleted).
  std::int16_t replace_as(std::string_view name, std::string bytes, std::uint32_t owner, std::uint32_t group,
                          std::uint32_t mode);
  bool empty() const { return steps_.empty(); }
  // What the caller is to do once the files are in place, as entries of its own (any
  // bytes; the transaction never looks into them), kept in the journal with the commit:
  // the caller acts on them once every file is in place (in_place()), or a recovery that
  // finishes the transaction gives them back, so that they follow the commit whichever
  // run puts the files in place.
  void add_after_commit(std::string entry) { after_commit_.push_back(std::move(entry)); }
  const std::vector<std::string>& after_commit() const { return after_commit_; }
  // Committed, and every file put in place.
  bool in_place() const { return in_place_; }
  // Told of the commit and of the steps in place; nullptr for nobody. Not owned.
  void set_observer(CommitObserver* observer) { observer_ = observer; }
  // The files its recovery may touch: a step outside them is refused before anything is
  // written. Unset: every file.
  void set_may_touch(MayTouch may_touch) { may_touch_ = std::move(may_touch); }

  struct Outcome {
    enum class Stage : std::uint8_t {
      InPlace,         // committed, every file in place; remove_journal() removes the journal
      NothingWritten,  // a temporary or the journal could not be written: all is as before
      Changed,         // a file read was changed by someone else: nothing written, all is as it stands
      RolledBack,      // a rename or deletion failed after the commit: every step put back, the journal gone
      Recorded,        // committed, but neither finished nor put back: the journal stays for the next run
    };
    Stage stage = Stage::InPlace;
    std::int16_t error = 0;
    std::string name;  // the DOS name (or a host path) that failed or was changed
  };
  Outcome commit();
  // Removes the journal of a transaction committed and put in place; 0 or a negative DOS
  // error code (the journal then stays, and the next run removes it).
  std::int16_t remove_journal();

 private:
  struct Step {
    std::string name;  // as the caller gave it
    JournalStep journal;
    ReplacementTarget target;
    std::string bytes;
    bool read_when_kept = false;  // an old file not read by the run: read through its kept link
  };
  struct ReadNote {
    std::string name;  // the DOS name it was read under
    ReadBytes read;    // present: its size; its checksum once `summed`
    std::string bytes;  // with `kept_bytes`: the bytes read, compared whole at the proof
    bool summed = false;
    bool kept_bytes = false;
    bool followed = false;  // read through a link there, as a DOS program reads it
    const ReadBytes& summed_read();
    // Whether the file at `path` still holds what was read.
    bool still_there(const std::string& path) const;
  };
  Step* step_for(const std::string& target_path);
  std::int16_t read_at(const std::string& path, std::string_view name, ReadBytes& read);
  std::int16_t write_temporaries(Outcome& outcome, std::vector<std::string>& written);
  std::int16_t keep_and_prove(Outcome& outcome, std::vector<std::string>& written);
  std::int16_t write_journal(const Journal& journal, Outcome& outcome);
  Outcome put_in_place(const Journal& journal);
  std::string written_since_proof(const Journal& journal) const;
  Outcome roll_back(const Journal& journal, const std::vector<bool>& made, Outcome::Stage stage, std::int16_t error,
                    const std::string& failed);
  std::string name_of(const std::string& target) const;

  DosFileSystem& files_;
  std::string journal_path_;
  std::string date_;
  std::vector<Step> steps_;
  std::map<std::string, ReadNote> read_;  // by host path, what the run read there
  std::vector<std::string> after_commit_;  // in the order given
  MayTouch may_touch_;
  std::uint32_t serial_ = 0;
  bool in_place_ = false;
  CommitObserver* observer_ = nullptr;
};

struct RecoveryOutcome {
  enum class Kind : std::uint8_t {
    None,           // no journal: the last run ended as it should
    Completed,      // a committed transaction was finished
    Discarded,      // one never committed (or, asked so, one committed and rolled back) thrown away
    RolledBack,     // one committed, rolled back whole: a file was changed since it was read, or a step failed
    Refused,        // the journal names a file it may not touch, or cannot be read: nothing done
    Failed,         // a rename or deletion failed again: the journal stays
    // Only for a journal that kept no old files (an older release's), which cannot be rolled back:
    Changed,        // a target is neither what the run read nor its new bytes: nothing done, the journal stays
    TemporaryLost,  // a target is as read but its new bytes are gone or damaged: nothing done, the journal stays
  };
  Kind kind = Kind::None;
  std::string date;  // of the journal, when it could be read
  bool committed = false;
  bool gone = false;  // Changed, RolledBack: the target is not there at all
  bool lost = false;  // RolledBack: a target's new bytes were gone or damaged
  std::int16_t error = 0;  // Failed, Refused; RolledBack: the step that could not be made
  std::string path;  // the host file that failed, changed, was refused or lost its new bytes
  std::vector<std::string> put_back;  // RolledBack, Discarded: the host files put back as before
  std::vector<std::string> after_commit;  // Completed: the transaction's after-commit entries, in their order
};

enum class RecoveryMode : std::uint8_t {
  Finish,   // finish a committed transaction, throw away one never committed
  Discard,  // throw away either: a committed one rolled back, every file as before it
};

// Finishes, rolls back or throws away the transaction recorded at `journal_path`. A
// committed step is taken as done only when its target is no longer the old file kept
// (or holds the recorded bytes; a deletion: when the file is gone), and made only when its
// temporary holds them and the target still holds what the run read. Should any step be
// neither (someone wrote the file since), or a step fail, every step made is put back
// from the kept files, keeping what was written since; a journal that kept no files
// (an older release's) is then left untouched.
RecoveryOutcome recover_transaction(const std::string& journal_path, const MayTouch& may_touch,
                                    RecoveryMode mode = RecoveryMode::Finish);

}  // namespace bingo::platform
