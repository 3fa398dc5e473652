// A night is one transaction. The real program is killed at exactly one of its system
// calls (strace injects the SIGKILL at the Nth open, write, sync, rename or unlink), or that
// call fails as on a full file system or past a file-size limit; then numdraw runs again.
// Whatever the point, the directory ends as one uninterrupted night leaves it: the same
// files with the same bytes (so every winner is paid once and no number is drawn twice)
// and nothing left over, the journal and every temporary included, in the game directory
// and in the news bulletins' own directory. Two runs started together give one night.
//
// The draw and the clock come from tests/programs/seeded_numdraw.cpp, so both runs of a
// night draw the same numbers. BINGO_KILL_SWEEP=all tries every call instead of a sample.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

bool full_sweep() {
  const char* sweep = std::getenv("BINGO_KILL_SWEEP");
  return sweep != nullptr && std::string_view(sweep) == "all";
}

// How often one night makes each of the calls, counted under strace.
std::map<std::string, int> calls_of_one_night(BigNight kind, const std::vector<std::string>& calls) {
  bingo::testing::ScratchDir dir;
  write_game_with_news_apart(dir.path(), kind);
  const fs::path log = dir.path() / ".." / (dir.path().filename().string() + ".strace");
  std::string list;
  for (const std::string& call : calls) list += (list.empty() ? "" : ",") + host_calls(call);
  std::vector<std::string> command = {"strace", "--seccomp-bpf", "-f", "-qq", "-o", log.string(), "-e", "trace=" + list};
  for (const std::string& word : night_command()) command.push_back(word);
  run_in(dir.path(), command);
  std::map<std::string, int> counts;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    // Each line is "<pid> <call>(..." with the pid padded by blanks; a call that blocked
    // shows again as "<... resumed>".
    const std::size_t start = line.find_first_not_of(' ', line.find(' '));
    const std::string_view text = std::string_view(line).substr(std::min(start, line.size()));
    for (const std::string& call : calls) {
      if (is_host_call(text, call)) ++counts[call];
    }
  }
  fs::remove(log);
  return counts;
}

// The points of a sweep: every call, or a spread of them that always holds the first and
// the last.
std::vector<int> points_to_try(int count, int sample) {
  std::vector<int> points;
  if (count <= 0) return points;
  if (full_sweep() || count <= sample) {
    for (int n = 1; n <= count; ++n) points.push_back(n);
    return points;
  }
  for (int i = 0; i < sample; ++i) points.push_back(1 + static_cast<int>(static_cast<long>(i) * (count - 1) / (sample - 1)));
  return points;
}

struct Fault {
  const char* what;
  std::vector<std::string> calls;  // the calls counted and faulted
  const char* inject;              // what strace does at the Nth call
  int sample;                      // points tried per night without BINGO_KILL_SWEEP=all
};

const Fault kKills[] = {
    {"SIGKILL", {"openat"}, "signal=SIGKILL", 12},
    {"SIGKILL", {"write"}, "signal=SIGKILL", 12},
    {"SIGKILL", {"fsync"}, "signal=SIGKILL", 12},
    {"SIGKILL", {"rename"}, "signal=SIGKILL", 12},
    {"SIGKILL", {"unlink"}, "signal=SIGKILL", 12},
};
const Fault kFailures[] = {
    {"a full file system", {"write"}, "error=ENOSPC", 10},
    {"a file-size limit", {"write"}, "error=EFBIG", 6},
    {"a failing sync", {"fsync"}, "error=EIO", 10},
    {"a failing rename", {"rename"}, "error=EIO", 10},
    {"a failing unlink", {"unlink"}, "error=EIO", 6},
};

// Each fault at each point of each kind of night, then the next run; the directory must
// be the one an uninterrupted night leaves.
void sweep(const Fault (&faults)[5]) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no fault can be put at an exact call";
  int tried = 0;
  int held = 0;
  int landed = 0;
  for (BigNight kind : kEveryBigNight) {
    bingo::testing::ScratchDir reference;
    write_game_with_news_apart(reference.path(), kind);
    const FileTree before = file_tree(reference.path());
    ASSERT_EQ(run_in(reference.path(), night_command()), 0) << name_of(kind);
    const FileTree expected = file_tree(reference.path());
    ASSERT_NE(expected, before) << name_of(kind) << ": the night changed nothing";
    for (const Fault& fault : faults) {
      const std::map<std::string, int> counts = calls_of_one_night(kind, fault.calls);
      const std::string call = fault.calls.front();
      for (int n : points_to_try(counts.contains(call) ? counts.at(call) : 0, fault.sample)) {
        SCOPED_TRACE(std::string(name_of(kind)) + ", " + fault.what + " at " + call + " " + std::to_string(n));
        bingo::testing::ScratchDir dir;
        write_game_with_news_apart(dir.path(), kind);
        // No --seccomp-bpf here: strace 6.1 with it and -f traces the calls but injects nothing.
        std::vector<std::string> command = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + host_calls(call),
                                            "-e", "inject=" + host_calls(call) + ":" + fault.inject + ":when=" + std::to_string(n)};
        for (const std::string& word : night_command()) command.push_back(word);
        const int faulted = run_in(dir.path(), command);
        // The fault must have landed: a kill ends the run, a failure of a write the night
        // needs ends it with status 1.
        if (std::string_view(fault.inject).starts_with("signal=")) {
          EXPECT_EQ(faulted, 128 + SIGKILL);
        }
        if (faulted != 0) ++landed;
        // A run that ended well is not run again: its night is done (also when only its
        // transcript could not be written, status 4); so is one killed after
        // its journal was gone (in the last directory sync), whose next run is the next night.
        const bool done = faulted == 0 || faulted == 4 || file_tree(dir.path()) == expected;
        const int next = done ? 0 : run_in(dir.path(), night_command());
        ++tried;
        const std::vector<std::string> differ = tree_differences(expected, file_tree(dir.path()));
        EXPECT_EQ(differ, std::vector<std::string>{}) << "faulted run ended with " << faulted << ", the next with " << next;
        EXPECT_EQ(next, 0);
        if (differ.empty() && next == 0) ++held;
      }
    }
  }
  std::printf("reliability: %d faults at exact calls of five kinds of night, %d ended the run, %d held\n", tried, landed,
              held);
  EXPECT_GT(tried, 0) << "no call was counted, so no fault was tried";
  EXPECT_GT(landed, 0) << "no fault ended a run: strace put none in place";
}

TEST(NightTransaction, AKillAtAnyCallThenTheNextRunGiveOneUninterruptedNight) { sweep(kKills); }

TEST(NightTransaction, AWriteThatFailsAtAnyCallThenTheNextRunGiveOneUninterruptedNight) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's runtime makes calls of its own (writes to a pipe, to test memory),
  // and stops when one of them fails: the points are the program's only without it.
  GTEST_SKIP() << "a sanitized build: the failures are put at the program's calls in the plain build";
#endif
  sweep(kFailures);
}

// Two runs started together on one directory: one plays the night, the other says so and
// ends with status 3, having written nothing. strace holds each run for a moment after
// its lock attempt, so that the two always meet.
TEST(NightTransaction, TwoRunsAtOnceGiveOneNightAndTheSecondSaysSo) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed";
  const int pairs = full_sweep() ? 100 : 4;
  int held = 0;
  for (BigNight kind : kEveryBigNight) {
    bingo::testing::ScratchDir reference;
    write_game_with_news_apart(reference.path(), kind);
    ASSERT_EQ(run_in(reference.path(), night_command()), 0);
    const FileTree expected = file_tree(reference.path());
    for (int pair = 0; pair < pairs; ++pair) {
      SCOPED_TRACE(std::string(name_of(kind)) + ", pair " + std::to_string(pair));
      bingo::testing::ScratchDir dir;
      write_game_with_news_apart(dir.path(), kind);
      std::vector<std::string> command = {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=flock",
                                          "-e", "inject=flock:delay_exit=100000:when=1"};
      for (const std::string& word : night_command()) command.push_back(word);
      std::vector<int> statuses(2, -1);
      std::vector<pid_t> children;
      for (int& status : statuses) {
        const pid_t child = fork();
        if (child == 0) _exit(run_in(dir.path(), command));
        children.push_back(child);
        (void)status;
      }
      for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        statuses[i] = WEXITSTATUS(status);
      }
      std::sort(statuses.begin(), statuses.end());
      EXPECT_EQ(statuses, (std::vector<int>{0, 3}));
      const std::vector<std::string> differ = tree_differences(expected, file_tree(dir.path()));
      EXPECT_EQ(differ, std::vector<std::string>{});
      if (differ.empty() && statuses == std::vector<int>{0, 3}) ++held;
    }
  }
  std::printf("reliability: %d pairs of runs at once, %d gave one night\n", pairs * 5, held);
}

}  // namespace
}  // namespace bingo::reliability
