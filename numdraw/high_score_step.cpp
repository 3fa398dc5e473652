#include "gamefiles/high_score_file.h"
#include "numdraw/high_score_bulletins.h"
#include "numdraw/high_scores.h"
#include "numdraw/night_files.h"
#include "numdraw/night_steps.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// A fresh "Winners" of 15 "No Name" entries, in the file and in the table.
bool create_high_score_file(Night& night) {
  night.decided.high_scores = fresh_high_scores();
  return plan_replacement(night, kHighScoreName, fresh_high_score_file());
}

}  // namespace

StepResult high_score_step(Night& night) {
  // The table was read and checked before the night's first write.
  night.decided.high_scores = night.read.high_scores;
  if (!night_file_opens(night, kHighScoreName) || !night.read.high_scores_present) {
    if (!create_high_score_file(night)) return StepResult::EndNight;
  }
  HighScoreTable& table = night.decided.high_scores;
  merge_winners(table, night.read.winners, night.decided.prize_per_winner);
  if (!plan_replacement(night, kHighScoreName, write_high_scores(table))) return StepResult::EndNight;
  BulletinPair bulletins = high_score_bulletins(table, night.ansi);
  if (!plan_replacement(night, kPlainHighScoreBulletin, std::move(bulletins.plain))) return StepResult::EndNight;
  if (!plan_replacement(night, kAnsiHighScoreBulletin, std::move(bulletins.ansi))) return StepResult::EndNight;
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
