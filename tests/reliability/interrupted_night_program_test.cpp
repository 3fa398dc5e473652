// An interrupted night met by the real program: the door's day between a night committed
// and the run that would finish it, and a process id that comes again (a container whose
// first process is numdraw, a reboot).

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/player_file.h"
#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "platform/files/escaped_fields.h"
#include "platform/files/transaction_journal.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

// The night under strace, killed at its Nth call of `call`.
std::vector<std::string> killed_at(const std::string& call, int n, std::vector<std::string> command) {
  // No --seccomp-bpf: strace 6.1 with it and -f injects nothing.
  std::vector<std::string> traced = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + host_calls(call),
                                     "-e", "inject=" + host_calls(call) + ":signal=SIGKILL:when=" + std::to_string(n)};
  traced.insert(traced.end(), command.begin(), command.end());
  return traced;
}

bool has_temporary(const fs::path& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".bingo-") && name.ends_with(".tmp")) return true;
  }
  return false;
}

// The door sells a card in a game of nine players: a tenth player, Bingo.000 rewritten in
// place, Bingo.010 made.
void sell_a_tenth_card(const fs::path& dir) {
  const gamefiles::GameStatsRead read = gamefiles::read_game_stats(read_host_file(dir / "Bingo.000"));
  ASSERT_TRUE(read.status.ok());
  gamefiles::GameStats stats = read.stats;
  stats.player_count = 10;
  stats.cards_sold = static_cast<std::int16_t>(stats.cards_sold + 1);
  write_host_file(dir / "Bingo.000", gamefiles::write_game_stats(stats));
  gamefiles::PlayerGame tenth;
  tenth.name = "Player 10";
  tenth.card_count = 1;
  for (int cell = 1; cell <= 25; ++cell) tenth.cards[1][cell] = static_cast<std::int16_t>(cell == 13 ? 0 : (cell - 1) % 5 * 15 + (cell - 1) / 5 + 1);
  write_host_file(dir / "Bingo.010", gamefiles::write_player_game(tenth));
}

// A night killed after its commit at its second rename (Numbers.000 in place, Bingo.000 not
// yet); then the door sells a card into the Bingo.000 the night had not replaced. Whatever
// comes next never puts the night's old Bingo.000 over the sale, and never leaves the
// night half in place: it is rolled back whole, the sale kept; the next night is played on
// the door's files as an uninterrupted one would be, the boot-time recovery and the
// sysop's discard play none.
TEST(InterruptedNightProgram, TheDoorsSaleAfterACommittedNightRollsTheNightBackAndKeepsTheSale) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: the night cannot be killed after its commit";
  bingo::testing::ScratchDir before_night;
  write_big_game(before_night.path(), BigNight::Calling, 9);
  sell_a_tenth_card(before_night.path());
  const FileTree sold = file_tree(before_night.path());
  ASSERT_EQ(run_in(before_night.path(), night_command()), 0);
  const FileTree night_on_the_sale = file_tree(before_night.path());

  const auto with = [](const char* option) {
    std::vector<std::string> command = night_command();
    command.insert(command.begin() + 1, option);
    return command;
  };
  const struct {
    const char* what;
    std::vector<std::string> command;
    const FileTree& expected;
    const char* said;
  } kCases[] = {
      {"the next night", night_command(), night_on_the_sale,
       "The interrupted run of 03-14-1996 was rolled back: Bingo.000 has changed since it was read; every file it had "
       "put in place was put back, and every change made since stays."},
      {"the recovery at boot", with("--recover"), sold, "The interrupted run of 03-14-1996 was rolled back"},
      {"the sysop's discard", with("--discard-interrupted"), sold,
       "The interrupted run of 03-14-1996 was thrown away; Numbers.000 was put back as before it, and every change "
       "made since stays."},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    bingo::testing::ScratchDir game;
    write_big_game(game.path(), BigNight::Calling, 9);
    // Killed as it enters its second rename: the first is made.
    ASSERT_EQ(run_in(game.path(), killed_at("rename", 2, night_command())), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(game.path() / ".bingo-night.journal"));
    sell_a_tenth_card(game.path());
    std::string output;
    EXPECT_EQ(run_in(game.path(), k.command, &output), 0) << output;
    EXPECT_NE(output.find(k.said), std::string::npos) << output;
    EXPECT_EQ(tree_differences(k.expected, file_tree(game.path())), std::vector<std::string>{}) << output;
    EXPECT_FALSE(has_temporary(game.path()));
  }
}

// The journal as the release before wrote it: what was read is the file's device, inode,
// size and time as they are now, and nothing is kept (so nothing can be rolled back).
void as_first_version(const fs::path& journal_path) {
  const std::optional<platform::Journal> journal = platform::parse_journal(read_host_file(journal_path));
  ASSERT_TRUE(journal && journal->committed);
  const auto field = [](const std::string& text) { return platform::escaped_field(text); };
  std::string bytes = "bingo transaction 1\ndate\t" + journal->date + "\n";
  for (const platform::JournalStep& step : journal->steps) {
    const platform::FileIdentity read = platform::identity_at(step.target);
    const std::string identity = !read.present ? std::string("absent")
                                               : std::to_string(read.device) + ":" + std::to_string(read.inode) + ":" +
                                                     std::to_string(read.size) + ":" + std::to_string(read.modified_seconds) +
                                                     "." + std::to_string(read.modified_nanoseconds);
    char check[32];
    std::snprintf(check, sizeof check, "%llu:%08X", static_cast<unsigned long long>(step.size), step.checksum);
    bytes += step.kind == platform::JournalStep::Kind::Replace
                 ? "replace\t" + field(step.temporary) + "\t" + field(step.target) + "\t" + check + "\t" + identity + "\n"
                 : "delete\t" + field(step.target) + "\t" + identity + "\n";
  }
  write_host_file(journal_path, bytes + "commit\n");
}

// A night of the release before (which kept no old files) and a sale, met by each kind of
// run: a night, a recovery alone and an undo all stop on the changed Bingo.000 and keep the
// night's temporaries with its journal, for the run that can finish it (or for the sysop's
// --discard-interrupted, which throws both away).
TEST(InterruptedNightProgram, ANightThatCannotBeFinishedKeepsItsTemporariesWhicheverRunMeetsIt) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: the night cannot be killed after its commit";
  const struct {
    const char* run;
    std::vector<std::string> options;
  } kRuns[] = {{"a night", {}}, {"numdraw --recover", {"--recover"}}, {"numdraw --undo", {"--undo"}}};
  for (const auto& r : kRuns) {
    SCOPED_TRACE(r.run);
    bingo::testing::ScratchDir game;
    write_big_game(game.path(), BigNight::Calling, 9);
    ASSERT_EQ(run_in(game.path(), killed_at("rename", 1, night_command())), 128 + SIGKILL);
    ASSERT_TRUE(has_temporary(game.path())) << "the killed night left its temporaries";
    as_first_version(game.path() / ".bingo-night.journal");
    sell_a_tenth_card(game.path());
    const FileTree after_sale = file_tree(game.path());

    std::vector<std::string> command = night_command();
    command.insert(command.begin() + 1, r.options.begin(), r.options.end());
    std::string output;
    EXPECT_EQ(run_in(game.path(), command, &output), 1) << output;
    EXPECT_NE(output.find("The interrupted run of 03-14-1996 cannot be finished: Bingo.000 has changed since it was read."),
              std::string::npos)
        << output;
    EXPECT_TRUE(has_temporary(game.path())) << "the night's temporaries were removed";
    EXPECT_EQ(tree_differences(after_sale, file_tree(game.path())), std::vector<std::string>{});
  }
}

// numdraw as the first process of a new process namespace is process 1 on every run: a
// night killed while it wrote its temporaries leaves one that the next night, also process
// 1, must neither collide with nor keep.
TEST(InterruptedNightProgram, AProcessIdThatComesAgainMeetsNoTemporaryOfTheLastRun) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: the night cannot be killed at an exact call";
  if (std::system("unshare --pid --fork true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "unshare --pid --fork is not permitted here (it needs root or a user namespace)";
  }
  bingo::testing::ScratchDir reference;
  write_game_with_news_apart(reference.path(), BigNight::Calling);
  ASSERT_EQ(run_in(reference.path(), night_command()), 0);
  const FileTree expected = file_tree(reference.path());

  std::vector<std::string> as_first = {"unshare", "--pid", "--fork"};
  for (const std::string& word : night_command()) as_first.push_back(word);
  for (int syncs : {2, 4, 6}) {
    SCOPED_TRACE("killed at sync " + std::to_string(syncs));
    bingo::testing::ScratchDir game;
    write_game_with_news_apart(game.path(), BigNight::Calling);
    run_in(game.path(), killed_at("fsync", syncs, as_first));
    ASSERT_TRUE(has_temporary(game.path())) << "the killed run left a temporary";
    // And no journal that names it, as a power cut leaves a journal not yet synced under
    // its name: nothing tells the next run whose temporary it is.
    fs::remove(game.path() / ".bingo-night.journal");
    std::string output;
    EXPECT_EQ(run_in(game.path(), as_first, &output), 0) << output;
    EXPECT_EQ(tree_differences(expected, file_tree(game.path())), std::vector<std::string>{}) << output;
  }
}

}  // namespace
}  // namespace bingo::reliability
