/*
 * Sorts a bare file name into two nested sets by comparing it with the names the game uses. The
 * smaller set holds the statistics, called numbers, winner list and player files; the larger adds
 * the high scores and their two bulletins, so a reset name is also a night name.
 */
#include "numdraw/night_file_names.h"

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/high_score_bulletins.h"
#include "platform/dos_names.h"

namespace bingo::numdraw {

bool is_reset_file_name(std::string_view leaf) {
  using platform::dos_names_match;
  if (dos_names_match(leaf, gamefiles::kGameStatsName) || dos_names_match(leaf, gamefiles::kCalledNumbersName) ||
      dos_names_match(leaf, gamefiles::kWinnerListName)) {
    return true;
  }
  // Player numbers start at 1, and the last one is included.
  for (int k = 1; k <= gamefiles::kMaxPlayers; ++k) {
    if (dos_names_match(leaf, gamefiles::player_file_name(k))) return true;
  }
  return false;
}

bool is_night_file_name(std::string_view leaf) {
  using platform::dos_names_match;
  return is_reset_file_name(leaf) || dos_names_match(leaf, gamefiles::kHighScoreName) ||
         dos_names_match(leaf, kPlainHighScoreBulletin) || dos_names_match(leaf, kAnsiHighScoreBulletin);
}

}  // namespace bingo::numdraw
