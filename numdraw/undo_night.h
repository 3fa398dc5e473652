#pragma once
// `numdraw --undo`: takes back the last night, when every file it wrote still holds the
// bytes it wrote and every file it deleted is still gone, by one transaction of its own
// that puts the kept files back and removes what the night created. Anything changed
// since (the door sold a card, the board rewrote a bulletin) leaves every file as it is.
// After an undo there is nothing more to take back.

#include <functional>
#include <string>
#include <string_view>

#include "numdraw/night.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

// The undo's journal in the game directory, apart from the night's: a finished undo is
// no night played, and it deletes files a night only ever creates.
inline constexpr std::string_view kUndoJournalName = ".bingo-undo.journal";

// Runs the undo (or, with check_only, tells what it would restore) for the settings its
// command tail gave (take_command_tail) and gives the exit status: 0 taken back, 1 nothing
// taken back, 2 the command line, 3 the lock. `tell_end` gets the line that sums the run up.
int run_undo(Night& night, const std::function<void(const Night&, const std::string& summary)>& tell_end = {});

// Under the game directory's lock, before anything else: finishes an undo that a kill
// interrupted after its commit (the record then goes too), or throws one away.
platform::RecoveryOutcome recover_interrupted_undo(Night& night);
// Tells what was found; EndNight when the journal could not be dealt with.
StepResult tell_undo_recovery(Night& night, const platform::RecoveryOutcome& outcome);

}  // namespace bingo::numdraw
