/*
 * Clears the game away on its last night and announces a new one; on other nights it returns
 * without touching anything. The deletions come first, then the printed line and the two
 * bulletins.
 */
#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/console.h"
#include "numdraw/new_game_bulletins.h"
#include "numdraw/night_files.h"
#include "numdraw/night_steps.h"

namespace bingo::numdraw {

void game_reset(Night& night) {
  using namespace gamefiles;
  if (!is_last_night(night)) return;
  // A file already gone is skipped; the others are still deleted.
  delete_night_file(night, kGameStatsName);
  delete_night_file(night, kCalledNumbersName);
  delete_night_file(night, kWinnerListName);
  // The count comes from memory, since the statistics file is already deleted. A count of 3
  // deletes the files of players 1, 2 and 3; 0 deletes none.
  for (int k = 1; k <= night.stats.player_count; ++k) delete_night_file(night, player_file_name(k));
  show_step(night, "Deleted the old files and reset the game.  You are ready to start again!");
  console_pause(night);
  if (printer_available(night)) printer_line(night, "The Bingo Game has been reset and is ready for a new game!");
  if (night.no_bulletins) return;
  BulletinPair bulletins = new_game_bulletins(night.ansi);
  replace_night_file(night, night.text_bulletin_path, bulletins.plain);
  replace_night_file(night, night.ansi_bulletin_path, bulletins.ansi);
}

}  // namespace bingo::numdraw
