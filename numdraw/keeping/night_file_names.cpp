/*
 * Decides from a bare file name whether a night may write it or a reset may delete it, with letter
 * case ignored. The two sets are nested: the reset files are the core, and the night's set adds
 * the high-score file and its two bulletins. The journal's permission check is built on both, so a
 * name added here also widens what a recovery may touch.
 */
#include "numdraw/keeping/night_file_names.h"

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "gamefiles/winner_list_file.h"
#include "platform/files/dos_names.h"

namespace bingo::numdraw {

namespace {

// "Bingo.001" to "Bingo.099" in any letter case: "Bingo." and a player's number in three digits.
bool is_player_file_name(std::string_view leaf) {
  constexpr std::string_view kStem = "Bingo.";
  // The length is checked first, so exactly three characters follow the stem and the indexing
  // below stays in range.
  if (leaf.size() != kStem.size() + 3 || !platform::dos_names_match(leaf.substr(0, kStem.size()), kStem)) return false;
  const std::string_view digits = leaf.substr(kStem.size());
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  // "Bingo.042" gives 0 * 100 + 4 * 10 + 2 = 42. "Bingo.000" gives 0 and is no player's file;
  // is_reset_file_name accepts it by its own name.
  const int player = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
  return player >= 1 && player <= gamefiles::kMaxPlayers;
}

}  // namespace

bool is_reset_file_name(std::string_view leaf) {
  using platform::dos_names_match;
  return dos_names_match(leaf, gamefiles::kGameStatsName) || dos_names_match(leaf, gamefiles::kCalledNumbersName) ||
         dos_names_match(leaf, gamefiles::kWinnerListName) || is_player_file_name(leaf);
}

bool is_night_file_name(std::string_view leaf) {
  using platform::dos_names_match;
  return is_reset_file_name(leaf) || dos_names_match(leaf, gamefiles::kHighScoreName) ||
         dos_names_match(leaf, kPlainHighScoreBulletin) || dos_names_match(leaf, kAnsiHighScoreBulletin);
}

}  // namespace bingo::numdraw
