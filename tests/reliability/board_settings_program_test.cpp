// The board's settings file on the real program: a drive mapped there serves the night,
// and the boot-time recovery, which is started with no setting on its command line,
// finishes a night whose news bulletins lie on that drive.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "reliability/program_run.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

// A game whose news bulletins lie on drive D, and a board file that maps D.
struct BoardGame {
  bingo::testing::ScratchDir game, news, etc;
  std::string board = (etc.path() / "board").string();
  BoardGame() {
    write_big_game(game.path(), BigNight::Calling);
    write_host_file(game.path() / "Bingo.CFG", bulletin_config("D:\\BINGNEWS.TXT", "D:\\BINGNEWS.ANS"));
    write_host_file(board, "# this board\nBINGO_DRIVE_D=" + news.path().string() + "\n");
    ::chmod(board.c_str(), 0644);
  }
  FileTree files() const {
    FileTree tree = file_tree(game.path());
    for (const auto& [name, bytes] : file_tree(news.path())) tree["D:" + name] = bytes;
    return tree;
  }
};

TEST(BoardSettingsProgram, ADriveMappedInTheBoardFileServesTheNightAndTheBootTimeRecovery) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  BoardGame reference;
  const ProgramRun whole = run_program_in(reference.game.path(), night_command(), {{"BINGO_BOARD", reference.board}});
  ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
  ASSERT_TRUE(fs::exists(reference.news.path() / "BINGNEWS.TXT")) << "the news went to drive D of the board file";

  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: the night cannot be killed in its commit";
  BoardGame killed;
  // Killed as it enters its sixth rename: committed, the news bulletins on drive D not yet in place.
  const ProgramRun cut = run_program_in(killed.game.path(), under_strace("rename", "signal=SIGKILL:when=6", night_command()),
                                        {{"BINGO_BOARD", killed.board}});
  ASSERT_EQ(cut.status, 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(killed.game.path() / ".bingo-night.journal"));
  const std::vector<std::string> recover = {seeded_numdraw_program().string(), "-q", "--recover", "Bingo.CFG"};
  const ProgramRun boot = run_program_in(killed.game.path(), recover, {{"BINGO_BOARD", killed.board}});
  EXPECT_EQ(boot.status, 0) << boot.out << boot.err;
  EXPECT_EQ(tree_differences(reference.files(), killed.files()), std::vector<std::string>{}) << boot.err;
}

// A board file that does not read stops every run before anything is done, and names the line.
TEST(BoardSettingsProgram, ABoardFileThatDoesNotReadStopsTheRunAndNamesTheLine) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  BoardGame game;
  write_host_file(game.board, "BINGO_DRIVE_D /srv\n");
  const FileTree before = game.files();
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--recover"}, {"--undo"}}) {
    std::vector<std::string> command = night_command();
    command.insert(command.begin() + 1, options.begin(), options.end());
    const ProgramRun run = run_program_in(game.game.path(), command, {{"BINGO_BOARD", game.board}});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(game.board + ", line 1: no \"=\"; nothing was done"), std::string::npos) << run.err;
    EXPECT_EQ(tree_differences(before, game.files()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace bingo::reliability
