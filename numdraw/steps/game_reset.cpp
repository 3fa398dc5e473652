#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/new_game_bulletins.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

void game_reset(Night& night) {
  using namespace gamefiles;
  if (!is_last_night(night)) return;
  // A file already gone is passed over. Bingo.000 goes last: until then the door still
  // sees a game that is ending, never a new game beside the old one's files.
  if (!plan_deletion(night, kCalledNumbersName) || !plan_deletion(night, kWinnerListName)) return;
  for (int k = 1; k <= night.stats.player_count; ++k) {
    if (!plan_deletion(night, player_file_name(k))) return;
  }
  if (!plan_deletion(night, kGameStatsName)) return;
  // A check has deleted nothing: it tells what the night would do.
  show_step(night, is_check(night.settings) ? "Would delete the old files and reset the game for a new one."
                                             : "Deleted the old files and reset the game.  You are ready to start again!");
  console_pause(night);
  print_after_commit(night, "The Bingo Game has been reset and is ready for a new game!");
  if (night.settings.no_bulletins) return;
  BulletinPair bulletins = new_game_bulletins(night.ansi);
  if (!plan_replacement(night, night.settings.text_bulletin_path, std::move(bulletins.plain))) return;
  plan_replacement(night, night.settings.ansi_bulletin_path, std::move(bulletins.ansi));
}

}  // namespace bingo::numdraw
