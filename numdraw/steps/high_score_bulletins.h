#pragma once
// The bytes of Bingo.Bul (plain) and BingoG.Bul (ANSI) from table entries 1 to 15; the
// names are among the night's files (night_file_names.h).

#include <string>
#include <string_view>

#include "gamefiles/records.h"
#include "numdraw/night/ansi.h"
#include "numdraw/steps/bulletin_pair.h"

namespace bingo::numdraw {

// The 9-character money field: the score right-justified with two decimals. A score too
// wide for 9 characters makes the field grow instead of being cut.
std::string money_field(std::int32_t score);

BulletinPair high_score_bulletins(const gamefiles::HighScoreTable& table, const AnsiSequences& ansi);

}  // namespace bingo::numdraw
