// The guards around a night, on the real program: `numdraw --recover` finishes or throws
// away an interrupted night and plays none; the printer tells only of a night that was
// written, and a run that finishes an interrupted night prints what it had not; a lock
// that the file system cannot give stops the run with status 1. strace puts the kill or
// the failure at an exact call.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/program_run.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;
using bingo::testing::ScratchDir;

// A confirmation night (nine bingos, so nine printed lines) with a printer on LPT1 that
// prints into a file of its own directory.
struct PrintedNight {
  ScratchDir game;
  ScratchDir printer;
  PrintedNight() { write_big_game(game.path(), BigNight::Confirming); }

  std::vector<std::pair<std::string, std::string>> settings() const {
    return {{"BINGO_LPT1", (printer.path() / "lpt1").string()}, {"BINGO_LPT2", "none"}, {"BINGO_LPT3", "none"},
            {"BINGO_LPT4", "none"}, {"BINGO_LPT5", "none"}};
  }
  ProgramRun run(const std::vector<std::string>& words) const {
    std::vector<std::string> command = {seeded_numdraw_program().string()};
    command.insert(command.end(), words.begin(), words.end());
    return run_program_in(game.path(), command, settings());
  }
  // `at`: a file of the game directory whose calls alone count, or nothing for every call.
  ProgramRun run_faulted(const std::string& call, const std::string& inject, const std::vector<std::string>& words,
                         const char* at = nullptr) const {
    std::vector<std::string> program = {seeded_numdraw_program().string()};
    program.insert(program.end(), words.begin(), words.end());
    return run_program_in(game.path(),
                          at == nullptr ? under_strace(call, inject, program)
                                        : under_strace_at((game.path() / at).string(), call, inject, program),
                          settings());
  }
  std::string printed() const { return printer.read("lpt1"); }
};

const std::vector<std::string> kNight = {"Bingo.CFG", "EVENT"};
const std::vector<std::string> kRecover = {"--recover", "Bingo.CFG"};

std::string confirmations() {
  std::string lines;
  for (int k = 10; k <= 90; k += 10) lines += "NumDraw has confirmed Player " + std::to_string(k) + " has a bingo.\r\n";
  return lines;
}

bool usable() { return fs::exists(seeded_numdraw_program()) && strace_installed(); }

// What one uninterrupted night leaves: the game's files, and what it printed.
struct Reference {
  FileTree tree;
  std::string printed;
};
Reference uninterrupted_night() {
  PrintedNight night;
  EXPECT_EQ(night.run(kNight).status, 0);
  return {file_tree(night.game.path()), night.printed()};
}

TEST(RecoverAtBoot, FinishesOrThrowsAwayAnInterruptedNightAndPlaysNone) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw program and strace";
  const Reference reference = uninterrupted_night();
  ASSERT_EQ(reference.printed, confirmations());
  struct Case {
    const char* what;
    const char* call;    // where the first run is killed; none: no first run
    const char* inject;
    const char* at;      // the file whose calls count, or every call
    bool committed;      // the first run had committed its night
    const char* told;    // on standard output
    const char* summary;
  };
  const Case kCases[] = {
      {"nothing waiting", nullptr, nullptr, nullptr, false, "Message: No interrupted run was waiting; nothing was done.",
       "Recovery: no interrupted run was waiting; exit status 0"},
      {"killed at its first rename, after the commit", "rename", "signal=SIGKILL:when=1", nullptr, true,
       "Message: Tonight's run was interrupted; it has now been completed.",
       "Recovery: the interrupted run of 1996-03-14 was completed; exit status 0"},
      {"killed as it writes its journal, before the commit", "write", "signal=SIGKILL:when=1", ".bingo-night.journal",
       false,
       "Message: An interrupted run had written nothing; it was thrown away.",
       "Recovery: an interrupted run that had written nothing was thrown away; exit status 0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    PrintedNight night;
    const FileTree before = file_tree(night.game.path());
    if (c.call != nullptr) {
      ASSERT_EQ(night.run_faulted(c.call, c.inject, kNight, c.at).status, 128 + SIGKILL);
      EXPECT_EQ(night.printed(), "") << "the killed run printed before its night was in place";
    }
    const ProgramRun recovered = night.run(kRecover);
    EXPECT_EQ(recovered.status, 0) << recovered.out << recovered.err;
    EXPECT_NE(recovered.out.find(c.told), std::string::npos) << recovered.out;
    EXPECT_NE(recovered.out.find(c.summary), std::string::npos) << recovered.out;
    EXPECT_EQ(recovered.out.find("Step: "), std::string::npos) << "a recovery plays no step: " << recovered.out;
    EXPECT_EQ(tree_differences(c.committed ? reference.tree : before, file_tree(night.game.path())),
              std::vector<std::string>{});
    EXPECT_EQ(night.printed(), c.committed ? reference.printed : "");
    // Run again, there is nothing left to do.
    const ProgramRun again = night.run(kRecover);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("Recovery: no interrupted run was waiting; exit status 0"), std::string::npos);
    EXPECT_EQ(night.printed(), c.committed ? reference.printed : "") << "the lines were printed once";
  }
}

TEST(RecoverAtBoot, WithCheckIsACommandLineError) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw program and strace";
  PrintedNight night;
  const FileTree before = file_tree(night.game.path());
  const ProgramRun run = night.run({"--check", "--recover", "Bingo.CFG"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("numdraw: --check and --recover do not go together"), std::string::npos) << run.err;
  EXPECT_EQ(file_tree(night.game.path()), before);
}

TEST(PrintedLines, OnlyANightThatIsWrittenPrintsAndAFinishedNightPrintsOnce) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw program and strace";
  const Reference reference = uninterrupted_night();
  {
    SCOPED_TRACE("a sync that fails before the commit");
    PrintedNight night;
    const ProgramRun run = night.run_faulted("fsync", "error=EIO:when=1", kNight);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Nothing of tonight's run was written."), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Winner: Player 10"), std::string::npos) << "the screen still tells each step";
    EXPECT_EQ(night.printed(), "");
  }
  {
    SCOPED_TRACE("killed after the commit, then run again the same day");
    PrintedNight night;
    ASSERT_EQ(night.run_faulted("rename", "signal=SIGKILL:when=3", kNight).status, 128 + SIGKILL);
    EXPECT_EQ(night.printed(), "");
    const ProgramRun again = night.run(kNight);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("Message: Tonight's run was interrupted; it has now been completed."), std::string::npos);
    EXPECT_EQ(night.printed(), reference.printed);
    EXPECT_EQ(tree_differences(reference.tree, file_tree(night.game.path())), std::vector<std::string>{});
  }
}

// A committed journal dated after today: the clock was set back since the run that made it.
// The run finishes that night as tonight's and plays no second one.
TEST(InterruptedNight, AJournalDatedAfterTodayIsTonightsAndNoSecondNightIsPlayed) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw program and strace";
  const Reference reference = uninterrupted_night();
  PrintedNight night;
  ASSERT_EQ(night.run_faulted("rename", "signal=SIGKILL:when=1", kNight).status, 128 + SIGKILL);
  // The seeded program's clock stands at 03-14-1996; the journal says the next day.
  const fs::path journal = night.game.path() / ".bingo-night.journal";
  std::string text = bingo::testing::read_host_file(journal);
  const std::size_t date = text.find("1996-03-14");
  ASSERT_NE(date, std::string::npos) << text;
  text.replace(date, 10, "1996-03-15");
  bingo::testing::write_host_file(journal, text);
  const ProgramRun run = night.run(kNight);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("The run of 03-15-1996 was interrupted; it has now been completed. The clock stands before "
                         "that date, so it counts as tonight's run."),
            std::string::npos)
      << run.out;
  EXPECT_EQ(tree_differences(reference.tree, file_tree(night.game.path())), std::vector<std::string>{});
  EXPECT_EQ(night.printed(), reference.printed) << "the lines were printed once";
}

// Root ignores a directory's modes; as root the night runs as the directory's owner, so
// a directory that belongs to another account and that it may not write is read-only.
TEST(PrintedLines, AReadOnlyGameDirectoryPrintsNothing) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (::geteuid() == 0 && std::system("id nobody >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "root, and no account nobody to run as";
  }
  // The same account, the same printer: the night that can be written prints its lines.
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "a game directory it may write" : "a read-only game directory");
    PrintedNight night;
    // The printer is the account's to write, the game directory's the only difference.
    night.printer.write("lpt1", "");
    fs::permissions(night.printer.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(night.printer.path() / "lpt1", fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                                       ~fs::perms::others_exec);
    if (::geteuid() == 0) {
      ASSERT_EQ(std::system(("chown -R nobody: '" + night.game.str() + "'").c_str()), 0);
    }
    if (!writable) {
      fs::permissions(night.game.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    const FileTree before = file_tree(night.game.path());
    const ProgramRun run = night.run(kNight);
    if (writable) {
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      EXPECT_EQ(night.printed(), confirmations());
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("Nothing of tonight's run was written."), std::string::npos) << run.err;
    EXPECT_EQ(night.printed(), "");
    EXPECT_EQ(file_tree(night.game.path()), before);
  }
}

TEST(GameLock, AFileSystemWithoutLocksStopsTheRunWithStatus1) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw program and strace";
  struct Case {
    const char* error;
    const char* reason;
    std::vector<std::string> words;
  };
  const Case kCases[] = {
      {"ENOLCK", "No locks available", kNight},
      {"EOPNOTSUPP", "Operation not supported", kNight},
      {"ENOLCK", "No locks available", kRecover},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.error) + " " + c.words.front());
    PrintedNight night;
    const FileTree before = file_tree(night.game.path());
    const auto started = std::chrono::steady_clock::now();
    const ProgramRun run = night.run_faulted("flock", std::string("error=") + c.error, c.words);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "no lock is waited for";
    EXPECT_EQ(run.status, 1);
    const std::string message = "numdraw cannot lock " + fs::canonical(night.game.path()).string() + ": " + c.reason;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Another"), std::string::npos) << run.err;
    EXPECT_EQ(file_tree(night.game.path()), before);
    EXPECT_EQ(night.printed(), "");
  }
}

}  // namespace
}  // namespace bingo::reliability
