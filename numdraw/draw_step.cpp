/*
 * Draws the night's new numbers, writes them to Numbers.000, reads that file back for the news
 * bulletin and then writes the statistics. It relies on night.called, night.stats and
 * night.numbers_present having been filled beforehand. A failed write or read ends the night at
 * once, so the statistics are never written ahead of the numbers they belong to.
 */
#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/text_forms.h"
#include "numdraw/console.h"
#include "numdraw/night_files.h"
#include "numdraw/night_steps.h"
#include "numdraw/number_draw.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// Reads Numbers.000 back as written: tonight's numbers first, for the news bulletin.
bool read_back_called_numbers(Night& night) {
  std::string bytes;
  CalledNumbersRead read;
  if (read_night_file(night, kCalledNumbersName, bytes) == 0) read = read_called_numbers(bytes, CalledReading::Whole);
  else read.status = read_failure(FileProblem::EndsEarly, "cannot be read back");
  if (!read.status.ok()) {
    report_damaged_file(night, kCalledNumbersName, read.status);
    return false;
  }
  night.called_count = read.called.count;
  // Entries count from 1. Those past the called count are emptied, so no text from an earlier
  // filling remains.
  for (int i = 1; i <= kBingoNumbers; ++i) {
    night.called_texts[i] = i <= read.called.count ? number_text(read.called.numbers[i]) : std::string();
  }
  return true;
}

}  // namespace

StepResult draw_step(Night& night) {
  const std::string picking = "Picking" + number_text(night.stats.numbers_per_night) + " new number(s)";
  std::string earlier_file;
  if (!night.numbers_present) {
    show_message(night, "There is no Numbers file yet.  I will create one now.");
    show_step(night, picking);
    console_pause(night);
    if (printer_available(night)) printer_line(night, "Numbers are now being called for Bingo!!");
    night.called = CalledNumbers{};
  } else {
    show_step(night, picking);
    console_pause(night);
    // With every number already called there is nothing left to draw, and the night ends before
    // any file is written.
    if (night.called.count == kBingoNumbers) return StepResult::EndNight;
    // The old contents are rebuilt before the draw, ready to be put back if the statistics cannot
    // be written.
    earlier_file = write_called_numbers(night.called);
  }
  DrawOutcome outcome = draw_numbers(night.called, night.stats.numbers_per_night, night.pc.random);
  if (!replace_night_file(night, kCalledNumbersName, write_called_numbers(outcome.result))) return StepResult::EndNight;
  if (!read_back_called_numbers(night)) return StepResult::EndNight;
  // The count really drawn replaces the one asked for, and must be set before the statistics are
  // written below.
  night.stats.numbers_per_night = outcome.drawn_count;
  if (!replace_night_file(night, kGameStatsName, write_game_stats(night.stats))) {
    // Numbers.000 and Bingo.000 go together: without the new statistics, tonight's
    // numbers are taken back so that the next night draws as this one should have.
    if (night.numbers_present) night.pc.files.replace_file(kCalledNumbersName, earlier_file);
    else night.pc.files.delete_file(kCalledNumbersName);
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
