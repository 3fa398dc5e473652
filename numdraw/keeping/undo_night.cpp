/*
 * Reverses a recorded night in stages that share one Restore: the record and its kept copies are
 * loaded and verified, the files on disk are compared with them, and when nothing differs one
 * journaled transaction restores the old contents and deletes what was created. A check stops
 * after the comparison. The record is dropped only after the transaction is in place, so a failed
 * attempt leaves it for another try. A commit cut short is completed at a later start by the
 * recovery function, which then drops the record itself.
 */
#include "numdraw/keeping/undo_night.h"

#include <cerrno>
#include <set>

#include "numdraw/console/console.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/night_keep.h"
#include "numdraw/keeping/night_record.h"
#include "platform/files/file_status.h"
#include "platform/host/host_path.h"
#include "platform/files/kept_files.h"

namespace bingo::numdraw {

namespace {

using platform::JournalStep;
using platform::RecoveryOutcome;
using Entry = NightRecordEntry;

constexpr std::size_t kMostRecordBytes = 1u << 20;
// 16 MiB, against 1 MiB for the record; the limit applies to the kept copies and also to the
// present files read for comparison.
constexpr std::size_t kMostKeptBytes = 16u << 20;

}  // namespace

std::string undo_journal_path(const Night& night) {
  return platform::join_host_path(night.pc.files.host_directory(), kUndoJournalName);
}

namespace {

// An empty result means the name did not resolve. The exists flag is ignored on purpose: a deleted
// file's name must still give the path it would have.
std::string host_path_of(const Night& night, std::string_view name) {
  std::string path;
  bool exists = false;
  return night.pc.files.file_path(name, path, exists) == 0 ? path : "";
}

// An undo writes and deletes only what a night writes: the game files and the bulletins.
bool undo_may_write(const Night& night, const std::string& path) {
  // The parent must equal the game directory exactly, so a night file's name in a subdirectory
  // does not pass.
  if (platform::parent_directory(path) == night.pc.files.host_directory() &&
      is_night_file_name(platform::leaf_name(path))) {
    return true;
  }
  // With bulletins turned off since the night, a recorded bulletin outside the game directory
  // fails here, is listed as changed and stops the whole undo.
  if (night.settings.no_bulletins) return false;
  for (const std::string* name : {&night.settings.text_bulletin_path, &night.settings.ansi_bulletin_path}) {
    // Either path may be the recorded one: find_changes checks written files against the
    // replacement path and deleted files against the plainly resolved path.
    if (path == replacement_host_path(night, *name) || path == host_path_of(night, *name)) return true;
  }
  return false;
}

void drop_record(const Night& night) {
  platform::DirectoryHandle directory;
  std::string failed;
  if (night.settings.keep_root.empty() || open_keep_directory(night, false, directory, failed) != 0) return;
  // The record goes first. If its removal fails, the kept files stay, so a record still on disk
  // does not lose the copies it names.
  if (platform::remove_file_at(directory, std::string(kNightRecordName)) != 0) return;
  platform::remove_files_starting(directory, kKeptFilePrefix);
}

std::string name_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// What the last night left, and the bytes to put back.
struct Restore {
  NightRecord record;
  std::vector<std::string> kept_bytes;  // by entry; "" for a file the night created
  std::vector<std::string> changed;     // the files no longer as the night left them
};

// Nothing and Trouble both end in the file trouble status; they differ in the closing line that
// take_back returns.
enum class Loaded : std::uint8_t { Yes, Nothing, Trouble };

Loaded load_record(Night& night, Restore& restore) {
  if (night.settings.keep_root.empty()) {
    show_problem(night, "No night can be taken back: " + night.settings.keep_trouble + ".");
    return Loaded::Trouble;
  }
  platform::DirectoryHandle directory;
  std::string failed;
  std::string bytes;
  // A failed open skips the read and leaves its error for the tests below, so a missing directory
  // and a missing record are told alike.
  std::int16_t error = open_keep_directory(night, false, directory, failed);
  if (error == 0) error = platform::read_regular_file_at(directory, std::string(kNightRecordName), bytes, kMostRecordBytes);
  // A void record is what a night under way left of the last one. Only a record (or a
  // directory of records) that is not there is no night: one that cannot be read may hold
  // the night the sysop wants back, and is told.
  if (platform::means_not_there(error) || (error == 0 && is_void_night_record(bytes))) {
    show_problem(night, "There is no night to take back in " + night.pc.files.host_directory() + " (looked for in " +
                            night.settings.keep_root + ").");
    return Loaded::Nothing;
  }
  if (error != 0) {
    show_problem(night, "The record of the last night cannot be read: " + (failed.empty() ? "" : failed + ": ") +
                            error_words(error) + ".");
    return Loaded::Trouble;
  }
  std::optional<NightRecord> record = parse_night_record(bytes);
  // A record that names another game directory is refused like one that does not parse, because
  // its entries' paths belong to that other place.
  if (!record || record->directory != night.pc.files.host_directory()) {
    show_problem(night, "The record of the last night in " + night.settings.keep_root +
                            " is damaged; nothing was taken back.");
    return Loaded::Trouble;
  }
  restore.record = std::move(*record);
  // Every needed copy is read into memory and verified before any file is written, so one bad copy
  // stops the undo with the game untouched.
  for (const Entry& entry : restore.record.entries) {
    std::string old;
    if (entry.kind == Entry::Kind::Replaced || entry.kind == Entry::Kind::Deleted) {
      const std::int16_t kept_error = platform::read_regular_file_at(directory, entry.kept, old, kMostKeptBytes);
      // A copy that is not there falls through to the test below and is told as missing; other
      // read errors are told in their own words.
      if (kept_error != 0 && !platform::means_not_there(kept_error)) {
        show_problem(night, "The kept copy of " + entry.name + " cannot be read: " + error_words(kept_error) +
                                "; nothing was taken back.");
        return Loaded::Trouble;
      }
      const bool whole = kept_error == 0 && old.size() == entry.kept_size &&
                         night_record_sum(restore.record, old) == entry.kept_checksum;
      if (!whole) {
        show_problem(night, "The kept copy of " + entry.name + " is missing or damaged; nothing was taken back.");
        return Loaded::Trouble;
      }
    }
    // Pushed for every entry, empty or not, because put_back pairs the two vectors by index. An
    // unchanged entry followed by a replaced one gives "" and then the old bytes.
    restore.kept_bytes.push_back(std::move(old));
  }
  return Loaded::Yes;
}

// Each file the night wrote still holds its bytes, each it deleted is still gone, and
// each name still leads to the file the night wrote.
void find_changes(Night& night, Restore& restore) {
  for (const Entry& entry : restore.record.entries) {
    // The paths come from the record's text, so each must first pass the rule for what an undo may
    // write. A failure short-circuits the tests below, and the file is not even read.
    bool same = undo_may_write(night, entry.path);
    if (entry.kind == Entry::Kind::Unchanged) {
      std::string bytes;
      // An unreadable file counts as changed. The size is compared before the sum, which spares
      // summing a file of another length.
      same = same && platform::read_regular_file(entry.path, bytes, kMostKeptBytes) == 0 &&
             bytes.size() == entry.size && night_record_sum(restore.record, bytes) == entry.checksum;
    } else if (entry.kind == Entry::Kind::Deleted) {
      // If the name now led elsewhere, the old bytes would be put back under a different path, so
      // that counts as a change too.
      same = same && host_path_of(night, entry.name) == entry.path &&
             platform::file_status(entry.path, platform::Links::Own).absent;
    } else {
      std::string bytes;
      same = same && replacement_host_path(night, entry.name) == entry.path &&
             platform::read_regular_file(entry.path, bytes, kMostKeptBytes) == 0 && bytes.size() == entry.size &&
             night_record_sum(restore.record, bytes) == entry.checksum;
    }
    if (!same) restore.changed.push_back(entry.name);
  }
  // A game file that came after the night (a new player's card) changed the game too.
  std::set<std::string> known;
  // Deleted entries are in the set as well, so one that has reappeared is reported by the loop
  // above and not again here.
  for (const Entry& entry : restore.record.entries) known.insert(entry.path);
  const std::string& directory = night.pc.files.host_directory();
  for (const std::string& leaf : night_files_in(directory)) {
    const std::string path = platform::join_host_path(directory, leaf);
    if (!known.contains(path) && platform::file_status(path, platform::Links::Own).exists) restore.changed.push_back(leaf);
  }
}

std::string what_it_does(const Restore& restore, bool would) {
  std::vector<std::string> restored;
  std::vector<std::string> removed;
  for (const Entry& entry : restore.record.entries) {
    if (entry.kind == Entry::Kind::Unchanged) continue;
    (entry.kind == Entry::Kind::Created ? removed : restored).push_back(entry.name);
  }
  // With A replaced, B deleted and C created, a check gives "it would restore A, B; it would
  // remove C", and a finished undo "restored A, B; removed C".
  std::string text;
  if (!restored.empty()) text += (would ? "it would restore " : "restored ") + name_list(restored);
  if (!removed.empty()) text += (text.empty() ? "" : "; ") + std::string(would ? "it would remove " : "removed ") + name_list(removed);
  return text;
}

// The undo's transaction; false when it did not come into place.
bool put_back(Night& night, const Restore& restore, std::optional<platform::FileTransaction>& plan) {
  // The transaction is built in the caller's optional and so outlives this function. Its journal
  // is dated by the clock now, not by the night being undone.
  plan.emplace(night.pc.files, undo_journal_path(night), journal_date(night.pc.clock.now()));
  for (std::size_t i = 0; i < restore.record.entries.size(); ++i) {
    const Entry& entry = restore.record.entries[i];
    if (entry.kind == Entry::Kind::Unchanged) continue;
    // Replaced and deleted files take the same path: old bytes with the recorded owner, group and
    // mode. These calls only plan, so an error here returns before the commit.
    const std::int16_t error = entry.kind == Entry::Kind::Created
                                   ? plan->remove(entry.name)
                                   : plan->replace_as(entry.name, restore.kept_bytes[i], entry.owner, entry.group, entry.mode);
    if (error != 0) {
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, "Could not plan " + entry.name + ": " + error_words(error) + "; nothing was taken back.");
      return false;
    }
  }
  const platform::FileTransaction::Outcome outcome = plan->commit();
  using Stage = platform::FileTransaction::Outcome::Stage;
  if (outcome.stage == Stage::InPlace) return true;
  night.exit_status = exit_status::kFileTrouble;
  // In both failures the record is kept. After NothingWritten the undo can be asked for again;
  // otherwise the journal holds the rest, and recover_interrupted_undo finishes it and drops the
  // record.
  if (outcome.stage == Stage::NothingWritten) {
    show_problem(night, "Could not write " + outcome.name + ": " + error_words(outcome.error) +
                            "; nothing was taken back.");
  } else {
    show_problem(night, "Could not write " + outcome.name + ": " + error_words(outcome.error) +
                            "; the taking back is recorded and the next run puts the rest in place.");
  }
  return false;
}

// The last night's record read, compared with the files and (but for a check) put back;
// the line that sums it up.
}  // namespace

std::string take_back(Night& night, std::optional<platform::FileTransaction>& plan) {
  Restore restore;
  const Loaded loaded = load_record(night, restore);
  if (loaded != Loaded::Yes) {
    night.exit_status = exit_status::kFileTrouble;
    return loaded == Loaded::Nothing ? "nothing to take back" : "nothing taken back";
  }
  // Fills restore.changed, and a single name in it refuses the whole undo: files are not taken
  // back one by one.
  find_changes(night, restore);
  const std::string date = shown_journal_date(restore.record.date);
  if (!restore.changed.empty()) {
    night.exit_status = exit_status::kFileTrouble;
    show_problem(night, "Nothing was taken back: since the night of " + date + " these files have changed: " +
                            name_list(restore.changed) + ".");
    return "the night of " + date + " was not taken back";
  }
  // Placed after the comparison and before the first write, so a check's answer rests on the same
  // tests as a real undo.
  if (is_check(night.settings)) {
    show_message(night, "The night of " + date + " can be taken back: " + what_it_does(restore, true) + ".");
    return "the night of " + date + " can be taken back";
  }
  if (!put_back(night, restore, plan)) return "the night of " + date + " was not taken back";
  drop_record(night);
  show_message(night, "The night of " + date + " was taken back: " + what_it_does(restore, false) + ".");
  if (printer_available(night)) printer_line(night, "The Bingo night of " + date + " was taken back.");
  return "the night of " + date + " was taken back";
}

RecoveryOutcome recover_interrupted_undo(Night& night) {
  // The journal's paths are held to the same rule as the record's; the kind of step makes no
  // difference to it.
  RecoveryOutcome outcome = platform::recover_transaction(
      undo_journal_path(night), [&night](const std::string& path, JournalStep::Kind) { return undo_may_write(night, path); });
  // The undo was committed and is now in place: its night is no more to take back.
  if (outcome.kind == RecoveryOutcome::Kind::Completed) drop_record(night);
  return outcome;
}

}  // namespace bingo::numdraw
