// Every input a fuzz target found a fault with (tests/fuzz/regressions/<target>/) replayed
// through the same rules the target checks, and the faults shown on small fixtures.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "reliability/game_file_checks.h"
#include "reliability/night_check.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

using Check = std::function<std::string(std::string_view)>;

const std::map<std::string, Check>& checks_by_target() {
  static const std::map<std::string, Check> checks = {
      {"game_stats_fuzz", check_game_stats},     {"called_numbers_fuzz", check_called_numbers},
      {"player_file_fuzz", check_player_file},   {"winner_list_fuzz", check_winner_list},
      {"high_scores_fuzz", check_high_scores},   {"config_fuzz", check_config},
      {"night_fuzz",
       [](std::string_view input) {
         bingo::testing::ScratchDir dir;
         return check_night(dir.path(), input);
       }},
  };
  return checks;
}

TEST(FuzzRegressions, EveryFoundInputKeepsTheRules) {
  const std::filesystem::path root = std::filesystem::path(BINGO_SOURCE_DIR) / "tests/fuzz/regressions";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no regression inputs yet";
  int replayed = 0;
  for (const auto& target : std::filesystem::directory_iterator(root)) {
    const auto check = checks_by_target().find(target.path().filename().string());
    ASSERT_NE(check, checks_by_target().end()) << "no check for " << target.path();
    for (const auto& input : std::filesystem::directory_iterator(target.path())) {
      EXPECT_EQ(check->second(read_host_file(input.path())), "") << input.path();
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

// A confirmed player's name goes to Bingo.Win, one line per winner; a name that cannot
// stand on one line there loses a winner's share or gives one to a name nobody has.
TEST(FuzzRegressions, PlayerNamesThatCannotBeAppendedWhole) {
  const std::string rest = " 1 \r\n 1 \r\n 0 \r\n" + std::string(
      " 1  16  31  46  61 \r\n 2  17  32  47  62 \r\n 3  18  0  48  63 \r\n 4  19  33  49  64 \r\n 5  20  34  50  65 \r\n");
  struct Case {
    const char* what;
    std::string first_line;
  };
  const Case cases[] = {
      {"an empty name", "\r\n"},
      {"a quoted name whose closing quote is on a later line", "\"Ann\r\nLee\"\r\n"},
      {"a quoted name holding a bare CR", "\"Ann\rLee\"\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_player_file(c.first_line + rest), "") << c.what;
  }
}

// "Winners" is rewritten every calling night; a name must not change from night to night.
TEST(FuzzRegressions, HighScoreNamesThatBeginWithAQuote) {
  for (const char* file : {"\"\"\"\",6 \r\n", "\"Ace\" Jones, 40 \r\n"}) {
    EXPECT_EQ(check_high_scores(file), "") << file;
  }
}

}  // namespace
}  // namespace bingo::reliability
