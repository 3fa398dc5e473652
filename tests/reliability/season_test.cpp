// A season of games: random settings, players and cards, the test door selling cards and
// flagging full cards, and one NUMDRAW night after another until each game ends. After
// every night the game files keep the rules a game lives by. BINGO_SEASON_GAMES sets the
// number of games for a long run (the default keeps the suite quick).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "numdraw/steps/prize.h"
#include "numdraw/test_door.h"
#include "reliability/big_game.h"
#include "reliability/game_files.h"
#include "support/host_files.h"
#include "support/night_rig.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

using bingo::testing::Card;
using bingo::testing::DoorGame;
using bingo::testing::TestDoor;
using namespace gamefiles;

int season_games() {
  const char* text = std::getenv("BINGO_SEASON_GAMES");
  const int games = text != nullptr ? std::atoi(text) : 0;
  return games > 0 ? games : 20;
}

const std::string* file_of(const GameFiles& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? nullptr : &it->second;
}

// What a night must leave, given the files before it.
void check_night(const GameFiles& before, const GameFiles& after, const numdraw::Night& night) {
  if (const std::string* stats = file_of(after, "bingo.000")) {
    const GameStatsRead read = read_game_stats(*stats);
    ASSERT_TRUE(read.status.ok()) << read.status.reason;
    EXPECT_EQ(write_game_stats(read.stats), *stats) << "Bingo.000 left its layout";
  }
  const std::string* numbers = file_of(after, "numbers.000");
  const std::string* old_numbers = file_of(before, "numbers.000");
  // Only a calling night rewrites Numbers.000; its order is then tonight's and the rest ascending.
  if (numbers != nullptr && (old_numbers == nullptr || *old_numbers != *numbers)) {
    const CalledNumbersRead read = read_called_numbers(*numbers, CalledReading::Whole);
    ASSERT_TRUE(read.status.ok()) << "Numbers.000: " << read.status.reason;  // a repeat is refused here
    EXPECT_EQ(write_called_numbers(read.called), *numbers) << "Numbers.000 left its layout";
    std::vector<std::int16_t> earlier;
    if (old_numbers != nullptr) {
      const CalledNumbersRead old_read = read_called_numbers(*old_numbers, CalledReading::Whole);
      earlier.assign(old_read.called.numbers.begin() + 1, old_read.called.numbers.begin() + 1 + old_read.called.count);
    }
    std::sort(earlier.begin(), earlier.end());
    const int tonight = read.called.count - static_cast<int>(earlier.size());
    ASSERT_GE(tonight, 0);
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), read.called.numbers.begin() + 1 + tonight))
        << "Numbers.000 does not hold tonight's numbers first and the earlier ones after them in order";
  }
  if (const std::string* winners = file_of(after, "winners")) {
    const HighScoresRead read = read_high_scores(*winners);
    ASSERT_TRUE(read.status.ok()) << read.status.reason;
    EXPECT_EQ(std::count(winners->begin(), winners->end(), '\n'), kHighScoreEntries);
    EXPECT_EQ(write_high_scores(read.table), *winners) << "Winners left its layout";
    for (int i = 2; i <= kHighScoreEntries; ++i) {
      EXPECT_GE(read.table.scores[i - 1], read.table.scores[i]) << "Winners is not sorted at entry " << i;
    }
  }
  for (const auto& [name, bytes] : after) {
    if (!name.starts_with("bingo.0") || name == "bingo.000") continue;
    const PlayerGameRead read = read_player_game(bytes, PlayerReading::WithCards);
    ASSERT_TRUE(read.status.ok()) << name << ": " << read.status.reason;
    EXPECT_EQ(write_player_game(read.player), bytes) << name << " left its layout";
  }
  if (night.decided.winner_count > 0) {
    // The shares of the last night add up to the pool, within single-precision rounding.
    const double pool = static_cast<double>(numdraw::cash_total(night.stats)) * night.stats.prize_percentage / 100.0;
    const double paid = static_cast<double>(night.decided.prize_per_winner) * night.decided.winner_count;
    EXPECT_NEAR(paid, pool, std::max(1.0, pool) * 1e-6 * night.decided.winner_count) << "the shares miss the pool";
  }
}

struct SeasonFigures {
  int games = 0;
  int nights = 0;
  int winners = 0;
};

// One game from the door's first sale to the night that resets it.
void play_game(const std::filesystem::path& dir, std::mt19937& rng, SeasonFigures& figures) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  TestDoor door(dir);
  DoorGame settings;
  settings.numbers_per_night = pick(1, 7);
  settings.days_after_bingo = pick(1, 4);
  settings.days_before_calling = pick(1, 4);
  settings.prize_percentage = pick(2, 100);
  settings.card_price = pick(1, 50);
  door.start_game(settings);
  const int players = pick(2, 40);
  for (int k = 1; k <= players; ++k) {
    std::vector<Card> cards(static_cast<std::size_t>(pick(1, 5)));
    for (Card& card : cards) card = TestDoor::deal_card(rng);
    ASSERT_EQ(door.sell_cards("Player " + std::to_string(k) + (pick(0, 3) == 0 ? ", Jr" : ""), cards), k);
  }
  write_host_file(dir / "Bingo.CFG", bulletin_config());

  // Every card is full once the 75 numbers are called, so a game ends well before this.
  const int night_limit = settings.days_before_calling + 75 + settings.days_after_bingo + 2;
  for (int night_number = 1;; ++night_number) {
    ASSERT_LE(night_number, night_limit) << "the game never ended";
    for (int k = 1; k <= players; ++k) door.visit(k);
    const GameFiles before = game_files(dir);
    bingo::testing::NightRig rig(rng(), bingo::testing::game_on_drive_c(dir));
    const int status = rig.run();
    ++figures.nights;
    ASSERT_EQ(status, numdraw::exit_status::kRan) << "night " << night_number << ": " << rig.last_line();
    const GameFiles after = game_files(dir);
    SCOPED_TRACE("game " + std::to_string(figures.games + 1) + ", night " + std::to_string(night_number));
    check_night(before, after, *rig.night);
    if (::testing::Test::HasFatalFailure()) return;
    if (!after.contains("bingo.000")) {
      figures.winners += rig.night->decided.winner_count;
      EXPECT_GT(rig.night->decided.winner_count, 0) << "the game ended without a winner";
      break;
    }
  }
  ++figures.games;
}

TEST(Season, EveryNightKeepsTheGameFilesWhole) {
  // In memory where there is room: the night syncs every file it replaces.
  bingo::testing::MemoryScratchDir dir;
  std::mt19937 rng(20240301);
  SeasonFigures figures;
  const int games = season_games();
  for (int game = 0; game < games; ++game) {
    play_game(dir.path(), rng, figures);
    if (HasFatalFailure()) break;
    // The high-score table carries over to the next game; nothing else may.
    const GameFiles left = game_files(dir.path());
    EXPECT_EQ(left.size(), 1u) << "game files left after the reset";
    EXPECT_TRUE(left.contains("winners"));
  }
  std::printf("reliability: season of %d games, %d nights, %d confirmed winners paid\n", figures.games,
              figures.nights, figures.winners);
  EXPECT_EQ(figures.games, games);
}

}  // namespace
}  // namespace bingo::reliability
