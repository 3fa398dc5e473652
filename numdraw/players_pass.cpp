#include <cstdint>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/text_forms.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/console.h"
#include "numdraw/console_windows.h"
#include "numdraw/night_files.h"
#include "numdraw/night_steps.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// Marks the bingo as confirmed in the player's file and adds the player to Bingo.Win.
bool confirm_player(Night& night, int k) {
  PlayerGame& player = night.players[k];
  night.stats.game_state = 2;
  player.bingo_confirmed = 1;
  std::string name = player_file_name(k);
  if (!replace_night_file(night, name, write_player_game(player))) return false;
  // Bingo.Win is appended to at once, before the bingo window's pause, so that a night
  // ended by a signal during the window never leaves a confirmed winner out of it.
  if (!append_night_file(night, kWinnerListName, winner_line(player.name))) {
    // A confirmed bingo missing from Bingo.Win would never share the prize: put the
    // player's file back so that the next night confirms it again.
    night.pc.files.replace_file(name, night.player_files[k]);
    return false;
  }
  show_bingo_window(night, player.name);
  return true;
}

}  // namespace

StepResult players_pass(Night& night) {
  show_step(night, "Reading the users games and checking for Bingo(s)");
  console_pause(night);
  for (int k = 1; k <= night.stats.player_count; ++k) {
    const PlayerGame& player = night.players[k];
    list_player(night, player.name);
    // A bingo confirmed on an earlier night means the calling has stopped, also when that
    // night could not record game_state 2 in Bingo.000 (a failed write, a kill).
    if (player.bingo_confirmed == 1) night.stats.game_state = 2;
    if (player.bingo_confirmed != 1 && player.has_bingo == 1 && !confirm_player(night, k)) {
      return StepResult::EndNight;
    }
  }
  if (night.stats.game_state == 2) {
    bingo_countdown(night);
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

StepResult bingo_countdown(Night& night) {
  // At the end of its 16 bits the count stays put rather than wrap round to -32768.
  if (night.stats.days_since_bingo != INT16_MAX) ++night.stats.days_since_bingo;
  if (!replace_night_file(night, kGameStatsName, write_game_stats(night.stats))) return StepResult::EndNight;
  show_step(night, "There are still" +
                       number_text(night.stats.days_after_bingo - night.stats.days_since_bingo + 1) +
                       " day(s) before the game terminates.");
  console_pause(night);
  return StepResult::EndNight;
}

}  // namespace bingo::numdraw
