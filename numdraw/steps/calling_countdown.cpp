#include <cstdint>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/text_forms.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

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
