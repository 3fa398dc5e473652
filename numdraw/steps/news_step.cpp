/*
 * Gathers the night's figures, has news_bulletins build both texts and plans a replacement for
 * each bulletin file. With no_bulletins set it shows a message and lets the night go on.
 */
#include "numdraw/console/console.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/news_bulletins.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

StepResult news_step(Night& night) {
  if (night.settings.no_bulletins) {
    show_step(night, "Bulletins are not requested");
    console_pause(night);
    return StepResult::GoOn;
  }
  show_step(night, is_check(night.settings) ? "Would update the ANSI and ASCII Bulletins" : "Updating ANSI and ASCII Bulletins");
  console_pause(night);
  NewsInputs inputs;
  // These values come from earlier steps, so a draw must be finished before they are copied.
  inputs.stats = night.stats;
  inputs.called_count = night.decided.called_count;
  inputs.called_texts = night.decided.called_texts;
  inputs.now = night.pc.clock.now();
  BulletinPair bulletins = news_bulletins(inputs, night.ansi);
  // A refused plain bulletin ends the night before the ANSI one is planned.
  if (!plan_replacement(night, night.settings.text_bulletin_path, std::move(bulletins.plain))) return StepResult::EndNight;
  if (!plan_replacement(night, night.settings.ansi_bulletin_path, std::move(bulletins.ansi))) return StepResult::EndNight;
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
