#pragma once
// Merging a game's winners into the all-time table of the fifteen best prizes.

#include "gamefiles/records.h"

namespace bingo::numdraw {

// Entries 16 onward receive the winners in Bingo.Win order, each with the prize rounded
// half to even; the 15 + count entries are bubble-sorted into descending score order
// (equal scores never change places, so older entries stay above new equal ones); only
// entries 1 to 15 survive, the others are cleared to the empty name and 0.
void merge_winners(gamefiles::HighScoreTable& table, const gamefiles::WinnerList& winners,
                   float prize_per_winner);

}  // namespace bingo::numdraw
