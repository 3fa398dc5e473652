#include "gamefiles/called_numbers_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/winner_list_file.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/steps/night_steps.h"

namespace bingo::numdraw {

namespace {

using namespace gamefiles;

// `calling_stopped`: a bingo is confirmed tonight or was on an earlier night;
// `confirming`: a bingo is confirmed tonight.
bool check_players(Night& night, bool& calling_stopped, bool& confirming) {
  calling_stopped = false;
  confirming = false;
  for (int k = 1; k <= night.stats.player_count; ++k) {
    std::string name = player_file_name(k);
    std::string& bytes = night.read.player_files[k];
    const Found found = read_game_file(night, name, bytes);
    if (found == Found::Refused) return false;
    if (found == Found::No) {
      report_missing_file(night, name, "is missing, though " + std::to_string(night.stats.player_count) +
                                           " players are in the game");
      return false;
    }
    PlayerGameRead read = read_player_game(bytes, PlayerReading::Header);
    // A bingo to confirm tonight writes the cards back, so they must all be there.
    const bool to_confirm = read.player.bingo_confirmed != player_flag::kYes && read.player.has_bingo == player_flag::kYes;
    if (read.status.ok() && to_confirm) {
      calling_stopped = true;
      confirming = true;
      read = read_player_game(bytes, PlayerReading::WithCards);
    }
    if (read.status.ok() && read.player.bingo_confirmed == player_flag::kYes) calling_stopped = true;
    if (!read.status.ok()) {
      report_damaged_file(night, name, read.status);
      return false;
    }
    night.read.players[k] = read.player;
  }
  return true;
}

bool check_called_numbers(Night& night) {
  std::string bytes;
  const Found found = read_game_file(night, kCalledNumbersName, bytes);
  night.read.numbers_present = found == Found::Yes;
  if (found != Found::Yes) return found == Found::No;
  CalledNumbersRead read = read_called_numbers(bytes, CalledReading::BeforeDraw);
  if (!read.status.ok()) {
    report_damaged_file(night, kCalledNumbersName, read.status);
    return false;
  }
  night.read.called = read.called;
  return true;
}

// No Bingo.Win is an empty list: on the last night a game that ended without a winner
// pays nobody; on a confirmation night the first confirmation creates the file.
bool check_winner_list(Night& night, WinnerList& winners, std::string& bytes) {
  const Found found = read_game_file(night, kWinnerListName, bytes);
  if (found != Found::Yes) return found == Found::No;
  WinnerListRead read = read_winner_list(bytes);
  if (!read.status.ok()) {
    report_damaged_file(night, kWinnerListName, read.status);
    return false;
  }
  winners = read.winners;
  return true;
}

bool check_high_scores(Night& night) {
  std::string bytes;
  const Found found = read_game_file(night, kHighScoreName, bytes);
  night.read.high_scores_present = found == Found::Yes;
  if (found != Found::Yes) return found == Found::No;
  HighScoresRead read = read_high_scores(bytes);
  if (!read.status.ok()) {
    report_damaged_file(night, kHighScoreName, read.status);
    return false;
  }
  night.read.high_scores = read.table;
  return true;
}

}  // namespace

StepResult check_night_files(Night& night) {
  if (is_last_night(night)) {
    std::string bytes;
    return check_winner_list(night, night.read.winners, bytes) && check_high_scores(night) ? StepResult::GoOn
                                                                                 : StepResult::EndNight;
  }
  bool calling_stopped = false;
  bool confirming = false;
  if (!check_players(night, calling_stopped, confirming)) return StepResult::EndNight;
  if (confirming && !check_winner_list(night, night.decided.listed_winners, night.decided.winner_list_bytes)) {
    return StepResult::EndNight;
  }
  // A bingo, confirmed earlier or tonight, stops the calling: no draw, no high scores.
  // The players pass takes an earlier confirmation from the player's file, also when
  // Bingo.000 does not say a bingo is confirmed.
  if (night.stats.game_state == game_state::kBingoConfirmed || calling_stopped) return StepResult::GoOn;
  if (!check_called_numbers(night)) return StepResult::EndNight;
  if (night.read.numbers_present && night.read.called.count == kBingoNumbers) return StepResult::GoOn;
  return check_high_scores(night) ? StepResult::GoOn : StepResult::EndNight;
}

}  // namespace bingo::numdraw
