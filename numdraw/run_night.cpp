#include "numdraw/run_night.h"

#include "gamefiles/config_file.h"
#include "numdraw/command_line.h"
#include "numdraw/console.h"
#include "numdraw/console_windows.h"
#include "numdraw/night_steps.h"

namespace bingo::numdraw {

namespace {

// Steps 7 to 12: the gate, then the last night or the players and the draw, then the
// high scores, the news and the reset. A step that ends the night returns here early.
void night_steps(Night& night) {
  if (draw_gate(night) == StepResult::EndNight) return;
  if (is_last_night(night)) {
    last_night(night);
  } else {
    if (players_pass(night) == StepResult::EndNight) return;
    if (draw_step(night) == StepResult::EndNight) return;
  }
  if (high_score_step(night) == StepResult::EndNight) return;
  news_step(night);
  game_reset(night);
}

void keep_bulletin_paths(Night& night, std::string_view config_bytes) {
  gamefiles::BulletinPaths paths = gamefiles::read_bulletin_paths(config_bytes);
  night.no_bulletins = paths.none;
  night.text_bulletin_path = paths.text_bulletin_path;
  night.ansi_bulletin_path = paths.ansi_bulletin_path;
}

}  // namespace

int run_night(Night& night, std::string_view tail) {
  night.pause_seconds = parse_event_option(tail);
  night.config_name = config_file_name(tail);
  std::string config_bytes;
  if (tail.empty() || night.pc.files.read_file(night.config_name, config_bytes) != 0) {
    show_command_line_error(night);
    return exit_status::kCommandLine;
  }
  night.ansi = AnsiSequences::build();
  console_start_up(night);
  keep_bulletin_paths(night, config_bytes);
  open_night_screen(night);
  night_steps(night);
  show_end_screen(night);
  return night.exit_status;
}

}  // namespace bingo::numdraw
