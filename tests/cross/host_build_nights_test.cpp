// The nights of a cross-built numdraw against those of this machine's own build: the same
// seeded games, played night after night by both programs in the same directory with the
// same settings, leave the same bytes in every file (game files, bulletins, what the night
// kept for an undo) and print the same transcript. The numbers a board's files hold are
// 16- and 32-bit fields whatever the machine's long, size_t or time_t.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/program_run.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

// What one night left: every file of the game directory and of the state directory, and
// what the program printed with its exit status.
struct NightResult {
  FileTree game;
  FileTree state;
  std::string printed;
  int status = -1;
};

std::string night_date(int night) {
  const int day = 14 + night;  // March has room for every night played here
  return "1996-03-" + std::to_string(day);
}

struct Season {
  FileTree written;  // the game as the test wrote it
  std::vector<NightResult> nights;
};

// Plays `nights` nights of the game `kind` with `program`, each from what the last left,
// in `place`: the same paths for both programs, since the transcript names its directory
// and the state directory is named after it.
Season play(const std::string& program, const fs::path& place, BigNight kind, std::uint64_t seed, int nights) {
  const fs::path game = place / "game";
  const fs::path state = place / "state";
  fs::remove_all(game);
  fs::remove_all(state);
  fs::create_directories(game);
  fs::create_directories(state);
  write_big_game(game, kind);
  Season season{file_tree(game), {}};
  for (int night = 0; night < nights; ++night) {
    const ProgramRun run = run_program_in(game, {program, "Bingo.CFG", "EVENT"},
                                          {{"XDG_STATE_HOME", state.string()},
                                           {"BINGO_TEST_SEED", std::to_string(seed)},
                                           {"BINGO_TEST_DATE", night_date(night)}},
                                          Output::Together);
    season.nights.push_back({file_tree(game), file_tree(state), run.out, run.status});
  }
  return season;
}

std::string names(const std::vector<std::string>& list) {
  std::string joined;
  for (const std::string& name : list) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

struct SeededGame {
  BigNight kind;
  std::uint64_t seed;
};

// Every kind of night a game has, each followed by the nights that come after it (the
// countdown runs out, the prize is paid, a new game opens its sale).
constexpr SeededGame kSeededGames[] = {
    {BigNight::FirstCalling, 1996}, {BigNight::Calling, 1996}, {BigNight::Calling, 424242},
    {BigNight::Confirming, 1996},   {BigNight::Confirming, 7}, {BigNight::Countdown, 1996},
    {BigNight::Last, 1996},         {BigNight::Last, 31337},
};
constexpr int kNightsPerGame = 5;

TEST(HostBuildNights, EverySeededGameLeavesTheHostBuildsBytesNightAfterNight) {
  const std::string host_program = fs::path(BINGO_HOST_BUILD_DIR) / "tests" / "seeded-numdraw";
  ASSERT_TRUE(fs::exists(host_program)) << host_program << " is not built (cmake --build HOST_BUILD --target seeded-numdraw)";
  ASSERT_TRUE(fs::exists(seeded_numdraw_program())) << seeded_numdraw_program();
  bingo::testing::ScratchDir scratch;
  for (const SeededGame& game : kSeededGames) {
    SCOPED_TRACE(std::string(name_of(game.kind)) + ", seed " + std::to_string(game.seed));
    const Season host = play(host_program, scratch.path(), game.kind, game.seed, kNightsPerGame);
    const Season cross = play(seeded_numdraw_program().string(), scratch.path(), game.kind, game.seed, kNightsPerGame);
    // Both played from the same bytes, and the host's first night changed them: a program
    // that played nothing in either build would compare equal too.
    ASSERT_TRUE(cross.written == host.written);
    EXPECT_FALSE(host.nights.front().game == host.written);
    for (int night = 0; night < kNightsPerGame; ++night) {
      SCOPED_TRACE("night " + std::to_string(night + 1) + " on " + night_date(night));
      const NightResult& expected = host.nights[night];
      const NightResult& now = cross.nights[night];
      EXPECT_EQ(expected.status, 0) << expected.printed;
      EXPECT_EQ(now.status, expected.status);
      EXPECT_EQ(now.printed, expected.printed);
      EXPECT_TRUE(now.game == expected.game) << "game files that differ: " << names(tree_differences(expected.game, now.game));
      EXPECT_TRUE(now.state == expected.state) << "kept files that differ: " << names(tree_differences(expected.state, now.state));
    }
  }
}

}  // namespace
}  // namespace bingo::reliability
