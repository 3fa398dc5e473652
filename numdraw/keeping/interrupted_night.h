#pragma once
// A night that a kill, a power cut or a failure interrupted during its commit is finished
// by the next run, before anything else is read; one that never reached its commit is
// thrown away. Either way the next run plays on the files as they then are, except that a
// night finished on the day it was begun (or dated later: the clock was set back) is
// tonight's night: the run ends there, so that a run started again after a crash never
// plays a second night. A night that cannot be finished without overwriting what was
// written since stops the run with nothing changed, until the sysop throws it away
// (--discard-interrupted).

#include <string>

#include "numdraw/night/night.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

// The journal of the night's transaction, in the game directory. Its name is no DOS
// name of the game, so the door never takes it for a game file.
inline constexpr std::string_view kNightJournalName = ".bingo-night.journal";
std::string night_journal_path(const Night& night);
// The local date as the journal keeps it, YYYY-MM-DD.
std::string journal_date(const platform::LocalTime& time);
// A journal's YYYY-MM-DD as the bulletins write a date, MM-DD-YYYY.
std::string shown_journal_date(const std::string& date);

// The files a night writes and deletes: a journal is only ever followed to them, and a
// night commits no step outside them.
platform::MayTouch night_may_touch(const Night& night);

// Run under the game directory's lock, after the bulletin paths are known (a journal is
// only ever followed to the files a night writes).
platform::RecoveryOutcome recover_interrupted_night(Night& night);
// What was found is told by interrupted_runs.h, in the night's words.
// Under the lock, once every interrupted run is dealt with: removes each temporary left in
// the game directory and beside the news bulletins, whoever made it.
void remove_stale_temporaries(Night& night);

}  // namespace bingo::numdraw
