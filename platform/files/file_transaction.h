#pragma once
// Several file replacements and deletions made as one: either none of them happens or,
// once committed, all of them do, also across a kill or a power cut on any POSIX file
// system (no ordering of the disk's writes is assumed). Every new file is written and
// synced beside its target first; the journal records the steps, with the size and
// checksum of each new file and what was read at each target; every directory that gained
// a name is synced; then the commit line and the journal are synced. Only then are the
// files renamed into place and the deletions done, and every directory they touched is
// synced. The journal stays until remove_journal(), which a program calls as its very last act:
// until then a kill leaves the record that the transaction was made. A later run that
// finds the journal finishes a committed transaction, proving each step, or throws away
// one that never was (recover_transaction).

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/commit_observer.h"
#include "platform/files/dos_files.h"
#include "platform/files/replacement_files.h"
#include "platform/files/transaction_journal.h"

namespace bingo::platform {

class FileTransaction {
 public:
  // `journal_path`: the host file that records the transaction; `date`: YYYY-MM-DD.
  FileTransaction(DosFileSystem& files, std::string journal_path, std::string date);

  // Plans the file of that DOS name to be replaced by the bytes, or deleted. A name that
  // leads to a host file planned before replaces what was planned for it. Nothing is
  // written yet. 0 or a negative DOS error code (the name leads nowhere it can be written).
  std::int16_t replace(std::string_view name, std::string bytes);
  std::int16_t remove(std::string_view name);
  // The same as replace(), with the new file given this owner and mode whether or not a
  // file is there now (a file put back as it was before it was deleted).
  std::int16_t replace_as(std::string_view name, std::string bytes, uid_t owner, gid_t group, mode_t mode);
  bool empty() const { return steps_.empty(); }
  // A line for the printer, kept in the journal with the commit: the caller prints the
  // lines once every file is in place (in_place()), or a recovery that finishes the
  // transaction hands them on.
  void add_printer_line(std::string line) { printer_lines_.push_back(std::move(line)); }
  const std::vector<std::string>& printer_lines() const { return printer_lines_; }
  // Committed, and every file put in place.
  bool in_place() const { return in_place_; }
  // Told of the commit and of the steps in place; nullptr for nobody. Not owned.
  void set_observer(CommitObserver* observer) { observer_ = observer; }

  struct Outcome {
    enum class Stage : std::uint8_t {
      Committed,             // every file is in place; remove_journal() removes the journal
      NothingWritten,        // a temporary or the journal could not be written: all is as before
      CommittedUnfinished,   // committed, but a rename or deletion failed: the journal stays
    };
    Stage stage = Stage::Committed;
    std::int16_t error = 0;
    std::string name;  // the DOS name (or the journal's host path) that failed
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
  };
  Step* step_for(const std::string& target_path);

  DosFileSystem& files_;
  std::string journal_path_;
  std::string date_;
  std::vector<Step> steps_;
  std::vector<std::string> printer_lines_;
  std::uint32_t serial_ = 0;
  bool in_place_ = false;
  CommitObserver* observer_ = nullptr;
};

struct RecoveryOutcome {
  enum class Kind : std::uint8_t {
    None,           // no journal: the last run ended as it should
    Completed,      // a committed transaction was finished
    Discarded,      // one never committed (or, asked so, one committed) thrown away with its temporaries
    Refused,        // the journal names a file it may not touch, or cannot be read: nothing done
    Failed,         // a rename or deletion failed again: the journal stays
    Changed,        // a target is neither what the run read nor its new bytes: nothing done, the journal stays
    TemporaryLost,  // a target is as read but its new bytes are gone or damaged: nothing done, the journal stays
  };
  Kind kind = Kind::None;
  std::string date;  // of the journal, when it could be read
  bool committed = false;
  bool gone = false;  // Changed: the target is not there at all
  std::int16_t error = 0;
  std::string path;  // the host file that failed, changed or was refused
  std::vector<std::string> printer_lines;  // Completed: the transaction's lines for the printer
};

// Whether the journal may name that host file as a target: a journal can be planted by
// whoever may write its directory, so it is only ever followed to the files its own
// program writes.
using MayTouch = std::function<bool(const std::string& path, JournalStep::Kind kind)>;
enum class RecoveryMode : std::uint8_t {
  Finish,   // finish a committed transaction, throw away one never committed
  Discard,  // throw away either, leaving every file as it stands
};

// Finishes or throws away the transaction recorded at `journal_path`. A committed step is
// taken as done only when its target holds the recorded bytes (a deletion: when the file
// is gone), and made only when its temporary holds them and the target is still the file
// the run read; should any step be neither, nothing is touched.
RecoveryOutcome recover_transaction(const std::string& journal_path, const MayTouch& may_touch,
                                    RecoveryMode mode = RecoveryMode::Finish);

}  // namespace bingo::platform
