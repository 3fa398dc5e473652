#pragma once
// `numdraw --undo`: takes back the last night, when every file it wrote still holds the
// bytes it wrote and every file it deleted is still gone, by one transaction of its own
// that puts the kept files back and removes what the night created. Anything changed
// since (the door sold a card, the board rewrote a bulletin) leaves every file as it is.
// After an undo there is nothing more to take back.

#include <optional>
#include <string>
#include <string_view>

#include "numdraw/night/night.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

// The undo's journal in the game directory, apart from the night's: a finished undo is
// no night played, and it deletes files a night only ever creates.
inline constexpr std::string_view kUndoJournalName = ".bingo-undo.journal";

std::string undo_journal_path(const Night& night);

// The last night's record read and compared with the files, and (but for a check) the
// night taken back by the transaction `plan`; the words that sum it up ("the night of
// 12-20-2026 was taken back"). Nothing to take back, or files changed since, set status 1.
std::string take_back(Night& night, std::optional<platform::FileTransaction>& plan);

// Under the game directory's lock, before anything else: finishes an undo that a kill
// interrupted after its commit (the record then goes too), or throws one away.
platform::RecoveryOutcome recover_interrupted_undo(Night& night);
// What was found is told by interrupted_runs.h, in the undo's words.

}  // namespace bingo::numdraw
