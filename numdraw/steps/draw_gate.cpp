#include <cstdint>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/text_forms.h"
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
  night.stats = read.stats;
  if (night.stats.player_count == 1) {
    night.decided.kind = NightKind::OnePlayer;
    show_message(night, "Will not pick any numbers yet.  There is only one player.");
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

bool calling_tonight(const Night& night) {
  return night.stats.days_before_calling == 0 || night.stats.days_before_calling == 1;
}

StepResult calling_countdown(Night& night) {
  using namespace gamefiles;
  if (night.stats.days_before_calling != 0) {
    night.kit.window_sound = winkit::window_sound::kToneSweep;
    // A negative countdown never reaches 0; at the end of its 16 bits it stays put
    // rather than wrap round to 32767.
    if (night.stats.days_before_calling != INT16_MIN) --night.stats.days_before_calling;
    if (!plan_replacement(night, kGameStatsName, write_game_stats(night.stats))) return StepResult::EndNight;
    if (night.stats.days_before_calling != 0) {
      night.decided.kind = NightKind::Waiting;
      show_message(night, "You still have" + number_text(night.stats.days_before_calling) +
                              " day(s) before I start picking numbers.");
      return StepResult::EndNight;
    }
  }
  // The calling begins tonight or goes on; a state above it (a bingo confirmed) stays.
  if (night.stats.game_state <= game_state::kCalling) night.stats.game_state = game_state::kCalling;
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
