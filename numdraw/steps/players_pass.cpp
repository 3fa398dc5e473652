#include <cstdint>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/text_forms.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/console/console.h"
#include "numdraw/console/console_screens.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// Whether Bingo.Win already lists this player: it holds the name more often than the
// players of that name whose bingo is confirmed, because a night ended (a kill, a failed
// write) between the listing and the confirmation.
bool already_listed(const Night& night, const std::string& name) {
  int listed = 0;
  for (int i = 1; i <= night.decided.listed_winners.count; ++i) listed += night.decided.listed_winners.names[i] == name;
  int confirmed = 0;
  for (int k = 1; k <= night.stats.player_count; ++k) {
    confirmed += night.read.players[k].bingo_confirmed == player_flag::kYes && night.read.players[k].name == name;
  }
  for (const std::string& tonight : night.decided.confirmed_tonight) confirmed += tonight == name;
  return listed > confirmed;
}

// Adds the player to Bingo.Win and marks the bingo as confirmed in the player's file; the
// night commits both together. A Bingo.Win that already lists the player (left so by an
// older version that wrote the two one after the other) does not list the name twice.
bool confirm_player(Night& night, int k) {
  PlayerGame player = night.read.players[k];
  night.stats.game_state = game_state::kBingoConfirmed;
  if (!already_listed(night, player.name)) {
    night.decided.winner_list_bytes = winner_list_with(night.decided.winner_list_bytes, player.name);
    if (!plan_replacement(night, kWinnerListName, night.decided.winner_list_bytes)) return false;
    WinnerList& listed = night.decided.listed_winners;
    if (listed.count < kMaxWinners) listed.names[++listed.count] = player.name;
  }
  player.bingo_confirmed = player_flag::kYes;
  if (!plan_replacement(night, player_file_name(k), write_player_game(player))) return false;
  night.decided.confirmed_tonight.push_back(player.name);
  show_bingo_window(night, player.name);
  return true;
}

}  // namespace

StepResult players_pass(Night& night) {
  show_step(night, "Reading the users games and checking for Bingo(s)");
  console_pause(night);
  for (int k = 1; k <= night.stats.player_count; ++k) {
    const PlayerGame& player = night.read.players[k];
    list_player(night, player.name);
    // A bingo confirmed on an earlier night means the calling has stopped, also when that
    // night could not record the confirmed bingo in Bingo.000 (a failed write, a kill).
    if (player.bingo_confirmed == player_flag::kYes) night.stats.game_state = game_state::kBingoConfirmed;
    if (player.bingo_confirmed != player_flag::kYes && player.has_bingo == player_flag::kYes && !confirm_player(night, k)) {
      return StepResult::EndNight;
    }
  }
  if (night.stats.game_state == game_state::kBingoConfirmed) {
    bingo_countdown(night);
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

StepResult bingo_countdown(Night& night) {
  night.decided.kind = NightKind::BingoCountdown;
  // At the end of its 16 bits the count stays put rather than wrap round to -32768.
  if (night.stats.days_since_bingo != INT16_MAX) ++night.stats.days_since_bingo;
  if (!plan_replacement(night, kGameStatsName, write_game_stats(night.stats))) return StepResult::EndNight;
  show_step(night, "There are still" +
                       number_text(night.stats.days_after_bingo - night.stats.days_since_bingo + 1) +
                       " day(s) before the game terminates.");
  console_pause(night);
  return StepResult::EndNight;
}

}  // namespace bingo::numdraw
