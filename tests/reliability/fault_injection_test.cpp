// A night that meets a full disk, a read-only game directory, or a SIGKILL at any moment:
// every game file keeps its old content or holds its whole new one, and a failed write is
// told and gives exit status 1.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/game_files.h"
#include "reliability/night_check.h"
#include "support/host_files.h"
#include "support/night_rig.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

constexpr std::uint64_t kSeed = 1996;

// The failed checks of the running test so far, to count the faults it survived.
int failures_so_far() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failed;
}

// More kills per kind of night for a long run: BINGO_KILL_ROUNDS.
int kill_rounds() {
  const char* text = std::getenv("BINGO_KILL_ROUNDS");
  const int rounds = text != nullptr ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 60;
}

// What a night run in a child process told its parent.
struct ChildNight {
  std::string skipped;  // why the child could not set up the fault, or ""
  int status = -1;
  std::vector<std::string> transcript;
  bool told(std::string_view words) const {
    for (const std::string& line : transcript) {
      if (line.find(words) != std::string::npos) return true;
    }
    return false;
  }
};

// Runs the night in a forked child after `fault` has set up the fault there (a limit, a
// mount namespace); `fault` gives "" or the reason it could not.
ChildNight night_in_child(const std::filesystem::path& dir, const std::function<std::string()>& fault) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    ChildNight failed;
    failed.skipped = "no pipe";
    return failed;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    std::ostringstream report;
    const std::string skipped = fault();
    if (!skipped.empty()) {
      report << "skip " << skipped << "\n";
    } else {
      bingo::testing::NightRig rig(kSeed, bingo::testing::game_on_drive_c(dir));
      report << "status " << rig.run() << "\n";
      for (const std::string& line : rig.transcript()) report << line << "\n";
    }
    const std::string bytes = report.str();
    (void)platform::write_all(pipe_fds[1], bytes);
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  close(pipe_fds[0]);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  ChildNight result;
  std::istringstream lines(bytes);
  std::string line;
  std::getline(lines, line);
  if (line.starts_with("skip ")) {
    result.skipped = line.substr(5);
    return result;
  }
  if (!line.starts_with("status ")) {
    result.skipped = "the child ended without a report";
    return result;
  }
  result.status = std::stoi(line.substr(7));
  while (std::getline(lines, line)) result.transcript.push_back(line);
  return result;
}

// The game files after an uninterrupted night of the same game and seed.
GameFiles uninterrupted_night(BigNight kind) {
  bingo::testing::ScratchDir dir;
  write_big_game(dir.path(), kind);
  bingo::testing::NightRig rig(kSeed, bingo::testing::game_on_drive_c(dir.path()));
  EXPECT_EQ(rig.run(), numdraw::exit_status::kRan) << name_of(kind);
  return game_files(dir.path());
}

// Each game file holds its old content, or the one the uninterrupted night left; a file
// the night deletes may be gone. Gives the files that are neither.
std::vector<std::string> torn_files(const GameFiles& old_files, const GameFiles& new_files, const GameFiles& now) {
  std::vector<std::string> torn;
  for (const auto& [name, bytes] : now) {
    const auto old_file = old_files.find(name);
    const auto new_file = new_files.find(name);
    const bool is_old = old_file != old_files.end() && old_file->second == bytes;
    const bool is_new = new_file != new_files.end() && new_file->second == bytes;
    if (!is_old && !is_new) torn.push_back(name);
  }
  for (const auto& [name, bytes] : old_files) {
    if (!now.contains(name) && new_files.contains(name)) torn.push_back(name + " (lost)");
  }
  return torn;
}

// Files the night left beside the game files (a replacement written but not renamed).
std::vector<std::string> stray_files(const std::filesystem::path& dir) {
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = lower_case(entry.path().filename().string());
    if (!is_game_file(name) && name != "bingo.cfg" && !name.starts_with("bingnews") && name != "bingo.bul" &&
        name != "bingog.bul") {
      stray.push_back(name);
    }
  }
  return stray;
}

TEST(FaultInjection, FileSizeLimitLeavesEveryFileOldOrWhole) {
  int injected = 0;
  int survived = 0;
  for (BigNight kind : {BigNight::Calling, BigNight::Last}) {
    const GameFiles new_files = uninterrupted_night(kind);
    // From no byte at all to room for every file but the largest.
    for (rlim_t limit : {rlim_t{0}, rlim_t{16}, rlim_t{40}, rlim_t{200}, rlim_t{400}, rlim_t{2000}}) {
      SCOPED_TRACE(std::string(name_of(kind)) + ", limit " + std::to_string(limit) + " bytes");
      bingo::testing::ScratchDir dir;
      write_big_game(dir.path(), kind);
      const GameFiles old_files = game_files(dir.path());
      const ChildNight night = night_in_child(dir.path(), [limit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &rl) == 0 ? std::string() : std::string("setrlimit failed");
      });
      ASSERT_EQ(night.skipped, "");
      ++injected;
      const int failures_before = failures_so_far();
      const GameFiles now = game_files(dir.path());
      EXPECT_EQ(torn_files(old_files, new_files, now), std::vector<std::string>{});
      EXPECT_EQ(stray_files(dir.path()), std::vector<std::string>{});
      if (now != new_files) {
        EXPECT_EQ(night.status, numdraw::exit_status::kFileTrouble);
        EXPECT_TRUE(night.told("Could not ")) << "the night did not say what failed";
      }
      if (limit == 0) {
        EXPECT_EQ(now, old_files) << "no byte could be written, yet a file changed";
      }
      if (failures_so_far() == failures_before) ++survived;
    }
  }
  std::printf("reliability: file-size limit faults injected %d, survived %d\n", injected, survived);
}

// Root writes through any permission bits, so the directory is made read-only the way a
// sysop's mount would: a read-only bind of it in a mount namespace of the child's own.
TEST(FaultInjection, ReadOnlyGameDirectoryChangesNothingAndSaysSo) {
  int injected = 0;
  int survived = 0;
  for (BigNight kind : {BigNight::Calling, BigNight::Last}) {
    SCOPED_TRACE(name_of(kind));
    bingo::testing::ScratchDir dir;
    write_big_game(dir.path(), kind);
    const GameFiles old_files = game_files(dir.path());
    const std::string path = dir.str();
    const ChildNight night = night_in_child(dir.path(), [&path] {
      if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return std::string("no read-only bind mount: ") + std::strerror(errno);
      }
      if (int fd = open((path + "/probe").c_str(), O_CREAT | O_WRONLY, 0644); fd >= 0) {
        close(fd);
        return std::string("the read-only bind still takes new files");
      }
      return std::string();
    });
    if (!night.skipped.empty()) GTEST_SKIP() << night.skipped;
    ++injected;
    const int failures_before = failures_so_far();
    EXPECT_EQ(game_files(dir.path()), old_files);
    EXPECT_EQ(night.status, numdraw::exit_status::kFileTrouble);
    EXPECT_TRUE(night.told("Could not ")) << "the night did not say what failed";
    if (failures_so_far() == failures_before) ++survived;
  }
  std::printf("reliability: read-only directory faults injected %d, survived %d\n", injected, survived);
}

// The numdraw program, killed with SIGKILL after a growing delay plus a random part, many
// times over each kind of night.
class KilledNight {
 public:
  explicit KilledNight(std::filesystem::path program) : program_(std::move(program)) {}

  // Starts the night in dir, kills it after the delay (none: lets it finish); true when
  // the kill came before the program ended.
  bool run(const std::filesystem::path& dir, std::chrono::microseconds delay, bool kill_it) const {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      execl(program_.c_str(), "numdraw", "Bingo.CFG", "EVENT", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // Keep the pipe drained so that the night never waits on a full pipe.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    char buffer[4096];
    bool killed = false;
    if (kill_it) {
      const auto until = std::chrono::steady_clock::now() + delay;
      while (std::chrono::steady_clock::now() < until) {
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
          close(out[0]);
          return false;
        }
      }
      killed = kill(child, SIGKILL) == 0;
    }
    fcntl(out[0], F_SETFL, 0);
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  std::filesystem::path program_;
};

// Numbers.000 of a calling night is drawn by the program's own random source, so its
// new content is any whole draw over the old numbers rather than one set of bytes.
bool whole_draw(const GameFiles& old_files, const GameFiles& now) {
  const auto file = now.find("numbers.000");
  if (file == now.end()) return false;
  const auto old_file = old_files.find("numbers.000");
  return night_check_detail::check_called_after_draw(old_file == old_files.end() ? nullptr : &old_file->second,
                                                     file->second)
      .empty();
}

// Bingo.Win is appended to, one line per confirmation: after a kill it holds the first
// lines of what the whole night appends, never a line cut short.
bool appended_in_part(const GameFiles& new_files, const GameFiles& now) {
  const auto file = now.find("bingo.win");
  const auto whole = new_files.find("bingo.win");
  if (file == now.end() || whole == new_files.end()) return file == now.end();
  const std::string& bytes = file->second;
  return whole->second.starts_with(bytes) && (bytes.empty() || bytes.ends_with("\r\n"));
}

// Every confirmed player stands in Bingo.Win once, and nobody else does.
std::string winners_as_confirmed(const std::filesystem::path& dir) {
  using namespace gamefiles;
  const GameFiles files = game_files(dir);
  std::multiset<std::string> confirmed;
  for (int k = 1; k <= kMaxPlayers; ++k) {
    const auto file = files.find(lower_case(player_file_name(k)));
    if (file == files.end()) continue;
    const PlayerGameRead read = read_player_game(file->second, PlayerReading::Header);
    const bool is_confirmed = read.status.ok() && read.player.bingo_confirmed == gamefiles::player_flag::kYes;
    if (is_confirmed) confirmed.insert(read.player.name);
  }
  std::multiset<std::string> listed;
  if (const auto file = files.find("bingo.win"); file != files.end()) {
    const WinnerListRead read = read_winner_list(file->second);
    for (int i = 1; i <= read.winners.count; ++i) listed.insert(read.winners.names[i]);
  }
  if (listed == confirmed) return "";
  return std::to_string(confirmed.size()) + " confirmed, " + std::to_string(listed.size()) + " in Bingo.Win";
}

TEST(FaultInjection, SigkillAtAnyMomentLeavesEveryFileOldOrNew) {
  const std::filesystem::path program = std::filesystem::path(BINGO_BUILD_DIR) / "numdraw";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "no numdraw program in the build";
  const KilledNight numdraw(program);
  std::mt19937 rng(42);
  int kills = 0;
  int landed = 0;
  int survived = 0;
  int strays = 0;
  for (BigNight kind : {BigNight::Calling, BigNight::Confirming, BigNight::Last}) {
    // The uninterrupted run gives the new contents and the length of a night.
    bingo::testing::ScratchDir reference;
    write_big_game(reference.path(), kind);
    const GameFiles old_files = game_files(reference.path());
    const auto started = std::chrono::steady_clock::now();
    numdraw.run(reference.path(), {}, false);
    const auto length =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    GameFiles new_files = game_files(reference.path());
    ASSERT_NE(new_files, old_files) << name_of(kind) << ": the uninterrupted night changed nothing";

    const int kRounds = kill_rounds();
    for (int round = 0; round < kRounds; ++round) {
      const auto delay = std::chrono::microseconds(length.count() * round / kRounds +
                                                   std::uniform_int_distribution<long>(0, 300)(rng));
      SCOPED_TRACE(std::string(name_of(kind)) + ", killed after " + std::to_string(delay.count()) + " us");
      bingo::testing::ScratchDir dir;
      write_big_game(dir.path(), kind);
      ++kills;
      if (numdraw.run(dir.path(), delay, true)) ++landed;
      const GameFiles now = game_files(dir.path());
      std::vector<std::string> torn = torn_files(old_files, new_files, now);
      if (kind == BigNight::Calling) std::erase_if(torn, [&](const std::string& name) {
        return name == "numbers.000" && whole_draw(old_files, now);
      });
      if (kind == BigNight::Confirming) std::erase_if(torn, [&](const std::string& name) {
        return name == "bingo.win" && appended_in_part(new_files, now);
      });
      EXPECT_EQ(torn, std::vector<std::string>{});
      if (!stray_files(dir.path()).empty()) ++strays;
      // The next night carries on from whatever the killed one left.
      bingo::testing::NightRig next(kSeed, bingo::testing::game_on_drive_c(dir.path()));
      const int next_status = next.run();
      EXPECT_EQ(next_status, numdraw::exit_status::kRan) << "the night after the kill: " << next.last_line();
      const std::string winners = kind == BigNight::Confirming ? winners_as_confirmed(dir.path()) : "";
      EXPECT_EQ(winners, "") << "the night after the kill";
      if (torn.empty() && next_status == numdraw::exit_status::kRan && winners.empty()) ++survived;
    }
  }
  std::printf("reliability: SIGKILL faults injected %d, landed before the night ended %d, survived %d"
              " (%d left a replacement file beside the game files)\n",
              kills, landed, survived, strays);
  EXPECT_GT(landed, 0) << "no kill came before the night ended: the delays are too long";
}

}  // namespace
}  // namespace bingo::reliability
