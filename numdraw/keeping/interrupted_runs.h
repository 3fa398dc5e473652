#pragma once
// What the start-up found of an interrupted night and of an interrupted undo, told. One
// switch over what the host's recovery did serves both: the cases, and what each does to
// the run (goes on, ends, stops with trouble), are the same; the words are each one's own
// (InterruptedWords), with two cases only a night has: --discard-interrupted throws away
// a night's journal, never an undo's, and a night finished on the day it was begun (or
// dated later: the clock was set back) is tonight's night.

#include <string>
#include <string_view>

#include "numdraw/night/night.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

// The words of one kind of interrupted run. In them {date} is the journal's date as the
// bulletins write one, {file} a file it names, {path} its host path, {error} the host's
// words for the failure, {why} what stopped it (one of the four reasons below), {journal}
// the journal's name.
struct InterruptedWords {
  std::string_view journal;
  std::string (*journal_path)(const Night& night);
  // A file of the game directory is {file} by its name there, else by its host path.
  bool files_by_name;
  // --discard-interrupted throws this kind of journal away, and says so.
  bool discarded_on_request;
  std::string_view waiting;    // for a check, which finishes nothing
  std::string_view discarded;  // one that had written nothing, thrown away
  std::string_view completed;
  // Tonight's run finished: the run ends there ("" where there is no such night).
  std::string_view completed_tonight;
  std::string_view completed_clock_back;
  std::string_view rolled_back;
  std::string_view cannot_finish;  // nothing was done and the journal stays
  std::string_view unreadable;     // a journal that is none numdraw can read
  std::string_view foreign;        // one that names a file this kind never writes
  std::string_view failed;         // a step failed again: the journal stays
  // The reasons: a step that could not be made, a new copy gone, a file gone or changed.
  std::string_view not_written;
  std::string_view lost;
  std::string_view gone;
  std::string_view changed;
};

extern const InterruptedWords kInterruptedNight;
extern const InterruptedWords kInterruptedUndo;

// For a check, which finishes nothing: tells when an interrupted run of this kind waits.
void tell_waiting(Night& night, const InterruptedWords& words);
// For a recovery alone (numdraw --recover) that found no journal.
void tell_nothing_waiting(Night& night);
// Tells what was found, once the run's screen is open. EndNight when the journal could not
// be dealt with (the exit status then says so), when tonight's night was the one finished,
// and when the sysop threw the night away.
StepResult tell_recovery(Night& night, const platform::RecoveryOutcome& outcome, const InterruptedWords& words);

}  // namespace bingo::numdraw
