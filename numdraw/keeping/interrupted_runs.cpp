/*
 * Turns the outcome of a journal recovery into a message, an exit status and the choice between
 * going on and ending the run. tell_recovery makes that choice for nights and undos alike, drawing
 * its sentences from one of the two tables of words; worded fills their fields, and reason builds
 * the {why} that goes inside another sentence. A night thrown away at the sysop's request branches
 * off to tell_thrown_away. The recovery itself has already happened by then: nothing here changes
 * a game file.
 */
#include "numdraw/keeping/interrupted_runs.h"

#include <initializer_list>
#include <utility>

#include "numdraw/console/console.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/undo_night.h"
#include "platform/files/file_status.h"
#include "platform/host/host_path.h"

namespace bingo::numdraw {

// The texts are more than wording: a completed_tonight that isn't empty is what lets tell_recovery
// end the run on a night finished today. A field works only where the caller passes it, so a new
// {name} in a text needs its value added at the matching call of worded; otherwise it is shown as
// written.
const InterruptedWords kInterruptedNight{
    .journal = kNightJournalName,
    .journal_path = night_journal_path,
    .files_by_name = true,
    .discarded_on_request = true,
    .waiting = "An interrupted run waits in {journal}; the next run finishes it before its night.",
    .discarded = "An interrupted run had written nothing; it was thrown away.",
    .completed = "The run of {date} was interrupted; it has now been completed.",
    .completed_tonight = "Tonight's run was interrupted; it has now been completed.",
    .completed_clock_back = "The run of {date} was interrupted; it has now been completed. The clock stands before "
                            "that date, so it counts as tonight's run.",
    .rolled_back = "The interrupted run of {date} was rolled back: {why}; every file it had put in place was put "
                   "back, and every change made since stays.",
    .cannot_finish = "The interrupted run of {date} cannot be finished: {why}. Nothing was done; once you have "
                     "looked, numdraw --discard-interrupted keeps the files as they stand.",
    .unreadable = "{journal} is not a journal numdraw can read: nothing was done.",
    .foreign = "{journal} names {path}, which a night never writes: nothing was done.",
    .failed = "Could not finish the interrupted run: {path}: {error}",
    .not_written = "it could not write {file}: {error}",
    .lost = "its new {file} is missing or damaged",
    .gone = "{file} is gone since it was read",
    .changed = "{file} has changed since it was read",
};

// The empty completed_tonight keeps a finished undo out of the "tonight" case, so the run goes on
// after it whatever its date. With files_by_name off, {file} is the full host path even for a file
// in the game directory.
const InterruptedWords kInterruptedUndo{
    .journal = kUndoJournalName,
    .journal_path = undo_journal_path,
    .files_by_name = false,
    .discarded_on_request = false,
    .waiting = "An interrupted undo waits in {journal}; the next run finishes it.",
    .discarded = "An interrupted undo had written nothing; it was thrown away.",
    .completed = "An interrupted undo (begun {date}) has now been completed: the night is taken back.",
    .completed_tonight = "",
    .completed_clock_back = "",
    .rolled_back = "An interrupted undo (begun {date}) was rolled back: {why}; the files stand as before it, with "
                   "every change made since.",
    .cannot_finish = "Could not finish the interrupted undo: {why}; nothing was done.",
    .unreadable = "{journal} is not a journal numdraw can read: nothing was done.",
    .foreign = "{journal} names {path}, which an undo never writes: nothing was done.",
    .failed = "Could not finish the interrupted undo: {path}: {error}",
    .not_written = "{file} could not be written: {error}",
    .lost = "{file}: its new copy is missing or damaged",
    .gone = "{file} is gone since it was read",
    .changed = "{file} has changed since it was read",
};

namespace {

using platform::RecoveryOutcome;
using Kind = RecoveryOutcome::Kind;

// The pattern with each {name} in it replaced by its field, in one pass: a path that holds
// braces of its own is never taken for a field.
std::string worded(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> fields) {
  std::string text;
  while (!pattern.empty()) {
    bool replaced = false;
    for (const auto& [name, value] : fields) {
      // Fields are looked for only at the head of what is left of the pattern, and a value goes
      // straight to the text, not back into the pattern. With {file} given as "a{error}b", the
      // braces in the value are therefore shown as they are.
      if (!pattern.starts_with(name)) continue;
      text += value;
      pattern.remove_prefix(name.size());
      replaced = true;
      break;
    }
    if (!replaced) {
      // No field starts here, so one character is copied and the search moves on by one; an
      // unknown {name} passes through this way, braces included.
      text += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return text;
}

// The short name is used only when the table asks for it and the file lies directly in the game
// directory; a bulletin elsewhere keeps its full path, without which the sysop could not find it.
std::string named_file(const Night& night, const InterruptedWords& words, const std::string& path) {
  const bool here = platform::parent_directory(path) == night.pc.files.host_directory();
  return words.files_by_name && here ? platform::leaf_name(path) : path;
}

std::string shown_files(const Night& night, const std::vector<std::string>& paths) {
  std::string list;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The first test comes before the one for the last, so a single file gets no " and ". Three
    // files A, B and C give "A, B and C"; two give "A and B".
    list += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + named_file(night, kInterruptedNight, paths[i]);
  }
  return list;
}

// Why a run was rolled back (`failing`: also a step that could not be made) or cannot be
// finished.
std::string reason(const Night& night, const InterruptedWords& words, const RecoveryOutcome& outcome, bool failing) {
  const std::string file = named_file(night, words, outcome.path);
  // A step that failed comes first, because only then does the error say anything; a caller that
  // passes failing as false gets the lost, gone or changed reason even when an error is set.
  if (failing && outcome.error != 0) return worded(words.not_written, {{"{file}", file}, {"{error}", error_words(outcome.error)}});
  if (outcome.lost || outcome.kind == Kind::TemporaryLost) return worded(words.lost, {{"{file}", file}});
  // What remains is a file that no longer matches what the interrupted run read: either it is gone
  // or its contents differ.
  return worded(outcome.gone ? words.gone : words.changed, {{"{file}", file}});
}

// The sysop's own act (--discard-interrupted): what the night had put in place is put
// back, or, past its first deletion, the night is finished; no night is played either way.
StepResult tell_thrown_away(Night& night, const RecoveryOutcome& outcome) {
  const std::string interrupted = "The interrupted run of " + shown_journal_date(outcome.date);
  // Set before the cases, so the run counts as a discarding one even when no journal was found.
  night.decided.kind = NightKind::Discarded;
  switch (outcome.kind) {
    case Kind::None: show_message(night, "No interrupted run was waiting."); break;
    case Kind::Discarded:
      // Three endings: a journal without a date or a commit had written nothing; a committed one
      // with nothing put back leaves the files alone; otherwise the files put back are listed,
      // with "was" for one and "were" for more.
      show_problem(night, outcome.date.empty() || !outcome.committed
                              ? std::string(kInterruptedNight.discarded)
                          : outcome.put_back.empty()
                              ? interrupted + " was thrown away; the files stay as they stand."
                              : interrupted + " was thrown away; " + shown_files(night, outcome.put_back) +
                                    (outcome.put_back.size() == 1 ? " was" : " were") +
                                    " put back as before it, and every change made since stays.");
      break;
    // Only Completed gets here, since tell_recovery sends on just None, Discarded and Completed.
    default:
      show_problem(night, interrupted + " had put all its files in place and deleted some already: it was "
                                        "completed, not thrown away.");
      break;
  }
  return StepResult::EndNight;
}

}  // namespace

// Goes by the journal's presence alone and doesn't read it, so the message can give no date and a
// damaged journal is announced like a sound one.
void tell_waiting(Night& night, const InterruptedWords& words) {
  if (!platform::file_status(words.journal_path(night), platform::Links::Own).exists) return;
  show_message(night, worded(words.waiting, {{"{journal}", std::string(words.journal)}}));
}

void tell_nothing_waiting(Night& night) { show_message(night, "No interrupted run was waiting; nothing was done."); }

StepResult tell_recovery(Night& night, const RecoveryOutcome& outcome, const InterruptedWords& words) {
  const bool on_request = words.discarded_on_request && night.settings.interrupted_night == platform::RecoveryMode::Discard;
  // On a discard request the other kinds still take the common switch below, so a journal that is
  // refused or fails sets the exit status and ends the run as it would without the request.
  if (on_request && (outcome.kind == Kind::None || outcome.kind == Kind::Discarded || outcome.kind == Kind::Completed)) {
    return tell_thrown_away(night, outcome);
  }
  // This form is for the messages only. Comparisons use outcome.date as the journal keeps it,
  // because MM-DD-YYYY doesn't sort by year.
  const std::string date = shown_journal_date(outcome.date);
  const std::string today = journal_date(night.pc.clock.now());
  switch (outcome.kind) {
    case Kind::None: return StepResult::GoOn;
    case Kind::Discarded: show_problem(night, words.discarded); return StepResult::GoOn;
    case Kind::Completed:
      // Both dates are YYYY-MM-DD, so string order is date order. With today "2031-04-09", a night
      // of "2031-04-09" is tonight's, one of "2031-04-10" means the clock went back, and one of
      // "2031-04-08" is an earlier night, after which this run plays its own.
      if (!words.completed_tonight.empty() && outcome.date >= today) {
        night.decided.kind = NightKind::AlreadyRun;
        show_problem(night, worded(outcome.date == today ? words.completed_tonight : words.completed_clock_back,
                                   {{"{date}", date}}));
        return StepResult::EndNight;
      }
      show_problem(night, worded(words.completed, {{"{date}", date}}));
      return StepResult::GoOn;
    case Kind::RolledBack:
      // The door wrote a file since the interrupted run read it, or a step could not be
      // made: the run is put back whole and this one goes on on the files as they stand.
      show_problem(night, worded(words.rolled_back, {{"{date}", date}, {"{why}", reason(night, words, outcome, true)}}));
      return StepResult::GoOn;
    case Kind::Changed:
    case Kind::TemporaryLost:
      night.exit_status = exit_status::kFileTrouble;
      // Passing false keeps the reason to what became of the file, the cause these two kinds stand
      // for.
      show_problem(night, worded(words.cannot_finish, {{"{date}", date}, {"{why}", reason(night, words, outcome, false)}}));
      return StepResult::EndNight;
    case Kind::Refused:
      night.exit_status = exit_status::kFileTrouble;
      // One kind covers two troubles, told apart by the path: the journal's own path means it
      // could not be read as a journal, any other is the file it named and may not touch.
      show_problem(night, worded(outcome.path == words.journal_path(night) ? words.unreadable : words.foreign,
                                 {{"{journal}", std::string(words.journal)}, {"{path}", outcome.path}}));
      return StepResult::EndNight;
    case Kind::Failed:
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, worded(words.failed, {{"{path}", outcome.path}, {"{error}", error_words(outcome.error)}}));
      return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
