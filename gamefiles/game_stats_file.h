#pragma once
// Bingo.000, the game statistics: ten printed integers on one line.

#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "gamefiles/records.h"

namespace bingo::gamefiles {

inline constexpr std::string_view kGameStatsName = "Bingo.000";

// " 4  5  3  1  0  50  12  0  2  0 " and CR LF.
std::string write_game_stats(const GameStats& stats);

struct GameStatsRead {
  ReadStatus status;
  GameStats stats;
};
// Values one per line or several on a line. A player_count of 1 is read alone and the
// rest of the file is left unread, since such a night stops there; more than 99 players
// break the players' table.
GameStatsRead read_game_stats(std::string_view bytes);

}  // namespace bingo::gamefiles
