/*
 * Decides whether there is a game to play tonight, and loads its stats into night.stats for the
 * steps that follow. It runs first, and a missing, unreadable or damaged stats file, or a lone
 * player, ends the night.
 */
#include "gamefiles/game_stats_file.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

StepResult game_gate(Night& night) {
  using namespace gamefiles;
  std::string bytes;
  const Found found = read_game_file(night, kGameStatsName, bytes);
  if (found != Found::Yes) {
    // None is no game; one that is there but cannot be read was told as trouble too.
    if (found == Found::No) night.decided.kind = NightKind::NoGame;
    show_message(night, "Will not pick any numbers yet.  No one is playing.", winkit::window_sound::kToneSweep);
    return StepResult::EndNight;
  }
  GameStatsRead read = read_game_stats(bytes);
  if (!read.status.ok()) {
    report_damaged_file(night, kGameStatsName, read.status);
    return StepResult::EndNight;
  }
  // Stored only once the bytes have parsed, so a damaged file leaves the earlier stats in place.
  night.stats = read.stats;
  if (night.stats.player_count == 1) {
    night.decided.kind = NightKind::OnePlayer;
    show_message(night, "Will not pick any numbers yet.  There is only one player.");
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
