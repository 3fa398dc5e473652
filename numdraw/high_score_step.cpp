#include "dossvc/queries.h"
#include "gamefiles/high_score_file.h"
#include "numdraw/high_score_bulletins.h"
#include "numdraw/high_scores.h"
#include "numdraw/night_files.h"
#include "numdraw/night_steps.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

constexpr std::string_view kPlainHighScoreBulletin = "Bingo.Bul";
constexpr std::string_view kAnsiHighScoreBulletin = "BingoG.Bul";

// A fresh "Winners" of 15 "No Name" entries, in the file and in the table.
void create_high_score_file(Night& night) {
  night.high_scores = fresh_high_scores();
  replace_night_file(night, kHighScoreName, fresh_high_score_file());
}

}  // namespace

StepResult high_score_step(Night& night) {
  std::string name_with_nul(kHighScoreName);
  name_with_nul.push_back('\0');
  if (dossvc::file_open_error(night.pc.files, name_with_nul) != 0 || !night.high_scores_present) {
    create_high_score_file(night);
  }
  // The table was read and checked before the night's first write.
  merge_winners(night.high_scores, night.winners, night.prize_per_winner);
  // Without the table written, the game's winners would be gone once the reset deletes
  // Bingo.Win; the night stops and the next one ends the game again.
  if (!replace_night_file(night, kHighScoreName, write_high_scores(night.high_scores))) return StepResult::EndNight;
  BulletinPair bulletins = high_score_bulletins(night.high_scores, night.ansi);
  replace_night_file(night, kPlainHighScoreBulletin, bulletins.plain);
  replace_night_file(night, kAnsiHighScoreBulletin, bulletins.ansi);
  return StepResult::GoOn;
}

}  // namespace bingo::numdraw
