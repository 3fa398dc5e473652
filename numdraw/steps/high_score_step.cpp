#include "gamefiles/high_score_file.h"
#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/high_score_bulletins.h"
#include "numdraw/steps/high_scores.h"
#include "numdraw/steps/night_steps.h"
#include "platform/files/dos_files.h"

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
  // The table was read and checked before the night's first write. Only a "Winners" that
  // was not there then starts afresh: one that was read and cannot be opened now (gone,
  // no permission, a failing disk) stops the night, for 15 "No Name" entries would
  // replace the all-time high scores.
  night.decided.high_scores = night.read.high_scores;
  if (night.read.high_scores_present) {
    if (const std::int16_t error = night_file_open_error(night, kHighScoreName); error != 0) {
      report_unreadable_file(night, kHighScoreName, platform::error_since_found(error));
      return StepResult::EndNight;
    }
  } else if (!create_high_score_file(night)) {
    return StepResult::EndNight;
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
