/*
 * Deals with a night that was cut short, which shows as a journal left in the game directory.
 * recover_interrupted_night passes that journal to the platform's recovery, together with a rule
 * from night_may_touch on which paths it may name. tell_recovery then takes the outcome, tells the
 * sysop and decides whether tonight's night is still played: GoOn plays it, EndNight does not. On
 * the way it records the result in night.decided.kind or night.exit_status.
 */
#include "numdraw/interrupted_night.h"

#include <cstdio>
#include <set>
#include <string>

#include "numdraw/console.h"
#include "numdraw/night_file_names.h"
#include "numdraw/night_files.h"
#include "platform/files/file_status.h"
#include "platform/host/host_path.h"
#include "platform/files/replacement_files.h"

namespace bingo::numdraw {

namespace {

using platform::JournalStep;
using platform::RecoveryOutcome;

// Holds the journal's paths to what a night can write. A deletion must name a reset file directly
// in the game directory, so a bulletin is never deleted this way. Any other step must name a night
// file there or one of the two news bulletins, which may stand elsewhere and are therefore
// compared by full host path. With bulletins switched off, their paths are refused too.
bool may_write(const Night& night, const std::string& path, JournalStep::Kind kind) {
  if (kind == JournalStep::Kind::Delete) {
    return platform::parent_directory(path) == night.pc.files.host_directory() && is_reset_file_name(platform::leaf_name(path));
  }
  if (platform::parent_directory(path) == night.pc.files.host_directory() && is_night_file_name(platform::leaf_name(path))) return true;
  return !night.settings.no_bulletins && (path == replacement_host_path(night, night.settings.text_bulletin_path) ||
                                 path == replacement_host_path(night, night.settings.ansi_bulletin_path));
}

// A file of the game directory by its name there, any other by its host path.
std::string shown_file(const Night& night, const std::string& path) {
  return platform::parent_directory(path) == night.pc.files.host_directory() ? platform::leaf_name(path) : path;
}

// Joins names as in a sentence: one gives "A", two give "A and B", three give "A, B and C". An
// empty list gives an empty text.
std::string shown_files(const Night& night, const std::vector<std::string>& paths) {
  std::string list;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + shown_file(night, paths[i]);
  }
  return list;
}

// The order of the tests matters: a write error is told first, then a lost new file, and only when
// neither holds is the file said to be gone or changed.
std::string rollback_reason(const Night& night, const RecoveryOutcome& outcome) {
  const std::string file = shown_file(night, outcome.path);
  if (outcome.error != 0) return "it could not write " + file + ": " + error_words(outcome.error);
  if (outcome.lost) return "its new " + file + " is missing or damaged";
  return file + (outcome.gone ? " is gone" : " has changed") + " since it was read";
}

// Begins with a space because it is added straight after a full stop.
constexpr std::string_view kDiscardAdvice =
    " Nothing was done; once you have looked, numdraw --discard-interrupted keeps the files as they stand.";

// The journal's YYYY-MM-DD as the bulletins write a date, MM-DD-YYYY.
std::string shown_date(const std::string& date) {
  // A text of another length, such as an empty date, is returned as it is, because substr would
  // throw on one that is too short. "2024-03-09" becomes "03-09-2024".
  if (date.size() != 10) return date;
  return date.substr(5, 2) + "-" + date.substr(8, 2) + "-" + date.substr(0, 4);
}

}  // namespace

std::string night_journal_path(const Night& night) {
  return platform::join_host_path(night.pc.files.host_directory(), kNightJournalName);
}

// Year first and padded with zeros, so that comparing two of these texts as strings compares their
// dates; tell_recovery depends on this. The remainders hold each field to its width, so the ten
// characters fit the buffer.
std::string journal_date(const platform::LocalTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year % 10000, time.month % 100, time.day % 100);
  return text;
}

// The returned rule keeps a reference to the night, so it must not be used after the night is
// gone.
platform::MayTouch night_may_touch(const Night& night) {
  return [&night](const std::string& path, JournalStep::Kind kind) { return may_write(night, path, kind); };
}

RecoveryOutcome recover_interrupted_night(Night& night) {
  const platform::RecoveryMode mode =
      night.settings.discard_interrupted ? platform::RecoveryMode::Discard : platform::RecoveryMode::Finish;
  return platform::recover_transaction(night_journal_path(night), night_may_touch(night), mode);
}

// Only looks and tells: no recovery is started, and the journal stays for the next run.
void tell_waiting_journal(Night& night) {
  if (!platform::file_status(night_journal_path(night), platform::Links::Own).exists) return;
  show_message(night, "An interrupted run waits in " + std::string(kNightJournalName) +
                          "; the next run finishes it before its night.");
}

void tell_nothing_waiting(Night& night) { show_message(night, "No interrupted run was waiting; nothing was done."); }

// Must be given the outcome of recover_interrupted_night from this same run, since both read
// discard_interrupted. When a discard was asked for, None, Discarded and Completed all end the run
// as NightKind::Discarded, with no night played.
StepResult tell_recovery(Night& night, const RecoveryOutcome& outcome) {
  using Kind = RecoveryOutcome::Kind;
  const std::string today = journal_date(night.pc.clock.now());
  const std::string interrupted = "The interrupted run of " + shown_date(outcome.date);
  switch (outcome.kind) {
    case Kind::None:
      if (night.settings.discard_interrupted) {
        show_message(night, "No interrupted run was waiting.");
        night.decided.kind = NightKind::Discarded;
        return StepResult::EndNight;
      }
      return StepResult::GoOn;
    case Kind::Discarded:
      // Without a date or a commit the run had written nothing. For a committed run the text
      // depends on put_back: when it is empty the files stay as they stand, otherwise the files
      // put back are named, with "was" for one and "were" for more.
      if (night.settings.discard_interrupted) {
        // The sysop's own act: what the night had put in place is put back and no night is played.
        show_problem(night, outcome.date.empty() || !outcome.committed
                                ? std::string("An interrupted run had written nothing; it was thrown away.")
                            : outcome.put_back.empty()
                                ? interrupted + " was thrown away; the files stay as they stand."
                                : interrupted + " was thrown away; " + shown_files(night, outcome.put_back) +
                                      (outcome.put_back.size() == 1 ? " was" : " were") +
                                      " put back as before it, and every change made since stays.");
        night.decided.kind = NightKind::Discarded;
        return StepResult::EndNight;
      }
      // Recovery can also throw a journal away when no discard was asked for; tonight's night is
      // then played as usual.
      show_problem(night, "An interrupted run had written nothing; it was thrown away.");
      return StepResult::GoOn;
    case Kind::Completed:
      if (night.settings.discard_interrupted) {
        // Past its first deletion a night can no longer be put back, only finished.
        show_problem(night, interrupted + " had put all its files in place and deleted some already: it was "
                                          "completed, not thrown away.");
        night.decided.kind = NightKind::Discarded;
        return StepResult::EndNight;
      }
      // The finished run carries today's date, so playing on would make a second night on one day.
      if (outcome.date == today) {
        night.decided.kind = NightKind::AlreadyRun;
        show_problem(night, "Tonight's run was interrupted; it has now been completed.");
        return StepResult::EndNight;
      }
      // A plain string comparison serves because the year comes first: "2024-05-11" is greater
      // than "2024-05-10".
      if (outcome.date > today) {
        // The clock was set back: the night finished stands for tonight's.
        night.decided.kind = NightKind::AlreadyRun;
        show_problem(night, "The run of " + shown_date(outcome.date) +
                                " was interrupted; it has now been completed. The clock stands before that date, so "
                                "it counts as tonight's run.");
        return StepResult::EndNight;
      }
      // The finished run is of an earlier day, so tonight's own night is still due.
      show_problem(night, "The run of " + shown_date(outcome.date) + " was interrupted; it has now been completed.");
      return StepResult::GoOn;
    case Kind::RolledBack:
      // The door wrote a file since the interrupted run read it, or a step could not be
      // made: the run is put back whole and tonight's night is played on the files as
      // they stand.
      show_problem(night, interrupted + " was rolled back: " + rollback_reason(night, outcome) +
                              "; every file it had put in place was put back, and every change made since stays.");
      return StepResult::GoOn;
    // Unlike a rollback, this ends the run with a failing status and plays no night, leaving the
    // choice to the sysop.
    case Kind::Changed:
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, interrupted + " cannot be finished: " + shown_file(night, outcome.path) +
                              (outcome.gone ? " is gone" : " has changed") + " since it was read." +
                              std::string(kDiscardAdvice));
      return StepResult::EndNight;
    case Kind::TemporaryLost:
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, interrupted + " cannot be finished: its new " + shown_file(night, outcome.path) +
                              " is missing or damaged." + std::string(kDiscardAdvice));
      return StepResult::EndNight;
    case Kind::Refused:
      night.exit_status = exit_status::kFileTrouble;
      // The path tells the two refusals apart: the journal's own path means it could not be read,
      // any other is a path the journal names that a night may not write.
      if (outcome.path == night_journal_path(night)) {
        show_problem(night, std::string(kNightJournalName) + " is not a journal numdraw can read: nothing was done.");
        return StepResult::EndNight;
      }
      show_problem(night, std::string(kNightJournalName) + " names " + outcome.path +
                              ", which a night never writes: nothing was done.");
      return StepResult::EndNight;
    case Kind::Failed:
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, "Could not finish the interrupted run: " + outcome.path + ": " + error_words(outcome.error));
      return StepResult::EndNight;
  }
  // Each case above returns, so this is reached only by a value outside the listed kinds.
  return StepResult::GoOn;
}

// A run killed while it replaced a file may have left its temporary beside it: in the
// game directory, or beside a news bulletin. Under the lock no run of ours writes one, so
// every temporary there is stale, whoever made it.
void remove_stale_temporaries(Night& night) {
  // The game directory is swept even when bulletins are off; only the bulletins' directories
  // depend on that setting.
  night.pc.files.remove_stale_temporaries();
  if (night.settings.no_bulletins) return;
  // A set, so that two bulletins in one directory have it swept once.
  std::set<std::string> directories;
  for (const std::string* name : {&night.settings.text_bulletin_path, &night.settings.ansi_bulletin_path}) {
    std::string directory;
    // A bulletin path whose directory cannot be found is passed over, and the other is still
    // handled.
    if (night.pc.files.directory_of(*name, directory) == 0) directories.insert(directory);
  }
  // Already swept above, so it is taken out when a bulletin stands in the game directory.
  directories.erase(night.pc.files.host_directory());
  for (const std::string& directory : directories) platform::remove_stale_temporaries(directory);
}

}  // namespace bingo::numdraw
