/*
 * Draws tonight's numbers and plans the two files that record them, or ends the night when the
 * list is already full. The new list is built in memory and read back to fill the texts in
 * night.decided, and then its file is planned, followed by the game stats. Unless the run is a
 * check, run_night commits these plans once the steps are over.
 */
#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/text_forms.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/night_steps.h"
#include "numdraw/steps/number_draw.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// Numbers.000 as it will be written, read back as the night reads it: tonight's numbers
// first, for the news bulletin.
bool keep_called_texts(Night& night, std::string_view numbers_file) {
  CalledNumbersRead read = read_called_numbers(numbers_file, CalledReading::Whole);
  if (!read.status.ok()) {
    report_damaged_file(night, kCalledNumbersName, read.status);
    return false;
  }
  night.decided.called_count = read.called.count;
  for (int i = 1; i <= kBingoNumbers; ++i) {
    // Slots count from 1 and those past the count are emptied: with 5 numbers called, 1 to 5 hold
    // text and 6 onward hold none.
    night.decided.called_texts[i] = i <= read.called.count ? number_text(read.called.numbers[i]) : std::string();
  }
  return true;
}

}  // namespace

StepResult draw_step(Night& night) {
  // A check tells what the night would do; it draws no screen.
  const bool check = is_check(night.settings);
  const std::string picking =
      (check ? "Would pick" : "Picking") + number_text(night.stats.numbers_per_night) + " new number(s)";
  if (!night.read.numbers_present) {
    show_message(night, check ? "There is no Numbers file yet.  The night would create one."
                              : "There is no Numbers file yet.  I will create one now.");
    show_step(night, picking);
    console_pause(night);
    print_after_commit(night, "Numbers are now being called for Bingo!!");
  } else {
    show_step(night, picking);
    console_pause(night);
    // A full list leaves nothing to draw, so neither file is planned here, and the high scores,
    // news and reset are skipped.
    if (night.read.called.count == kBingoNumbers) {
      night.decided.kind = NightKind::AllCalled;
      return StepResult::EndNight;
    }
  }
  // Without Numbers.000 the game's first numbers are drawn.
  const CalledNumbers earlier = night.read.numbers_present ? night.read.called : CalledNumbers{};
  DrawOutcome outcome = draw_numbers(earlier, night.stats.numbers_per_night, night.pc.random);
  std::string numbers_file = write_called_numbers(outcome.result);
  // The texts must be taken first, since the next line moves the buffer away.
  if (!keep_called_texts(night, numbers_file)) return StepResult::EndNight;
  if (!plan_replacement(night, kCalledNumbersName, std::move(numbers_file))) return StepResult::EndNight;
  // The count really drawn replaces the one asked for, before the stats are turned into bytes
  // below.
  night.stats.numbers_per_night = outcome.drawn_count;
  night.decided.kind = NightKind::Calling;
  if (!plan_replacement(night, kGameStatsName, write_game_stats(night.stats))) return StepResult::EndNight;
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
