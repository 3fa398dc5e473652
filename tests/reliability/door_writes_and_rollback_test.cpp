// The door writes the game files in place (it opens the file it finds, writes it and closes
// it: the same inode), on another node while a night runs and between a night killed in
// its commit and the next run, with no lock of ours. The real program must keep every sale
// the door made: a run that finds a file the killed night had yet to replace changed rolls
// the whole night back and plays tonight's on the door's files; a night that finds a file it
// read changed before it is all in place starts over from its reading; and a name the host
// cannot hold stops the night before anything is written. ctest -R DoorWritesAndRollback.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "platform/files/write_all.h"
#include "reliability/big_game.h"
#include "reliability/game_file_checks.h"
#include "reliability/night_runs.h"
#include "reliability/program_run.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;
using namespace gamefiles;

using Settings = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kJournalName = ".bingo-night.journal";
constexpr int kPlayers = 20;
// The buyer holds four cards, so that the door can sell one more; none of the big game's
// nights confirms or pays this player.
constexpr int kBuyer = 5;
// More renames than any night of the big game makes: the search for a kill point stops there.
constexpr int kMostRenames = 40;
// Every rename call, whichever form the program uses (rename, renameat, renameat2).
constexpr const char* kRenameCalls = "/^rename";

// What a night of these tests keeps for --undo goes to a place of the test's own.
Settings keeping_at(const fs::path& state) { return {{"BINGO_STATE_DIR", state.string()}}; }

bool is_ours(const std::string& relative_path) {
  return fs::path(relative_path).filename().string().starts_with(".bingo-");
}

bool has_temporary(const fs::path& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".bingo-") && name.ends_with(".tmp")) return true;
  }
  return false;
}

bool has_journal(const fs::path& dir) { return fs::exists(dir / kJournalName); }

// The first line of `text` that holds every one of `words`, or "".
std::string line_with(const std::string& text, std::initializer_list<std::string_view> words) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    for (std::string_view word : words) all = all && line.find(word) != std::string::npos;
    if (all) return line;
  }
  return "";
}

// Whether a line of `text` holds `phrase` and names one of the files.
bool told(const std::string& text, std::string_view phrase, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (!line_with(text, {phrase, file}).empty()) return true;
  }
  return false;
}

// The door's write: the file it finds opened, the new bytes written from its start, the
// rest cut off, closed. The inode stays the one the name led to.
bool write_in_place(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = platform::write_all(fd, bytes) == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  return ::close(fd) == 0 && written;
}

// A card the door deals: column B holds 11 to 15, I 26 to 30 and so on, the centre free.
std::array<std::int16_t, kCardCells + 1> door_card() {
  std::array<std::int16_t, kCardCells + 1> card{};
  for (int cell = 1; cell <= kCardCells; ++cell) {
    const int column = (cell - 1) % 5;
    const int row = (cell - 1) / 5;
    card[cell] = static_cast<std::int16_t>(cell == 13 ? 0 : column * 15 + 11 + row);
  }
  return card;
}

// A sale as the door records it: one card more in the buyer's file, one more card sold in
// Bingo.000, each rewritten in place. "" or what stood in the way.
std::string sell_card(const fs::path& dir, int buyer) {
  const fs::path stats_path = dir / "Bingo.000";
  const fs::path player_path = dir / player_file_name(buyer);
  GameStatsRead stats = read_game_stats(read_host_file(stats_path));
  if (!stats.status.ok()) return "Bingo.000 " + stats.status.reason;
  PlayerGameRead player = read_player_game(read_host_file(player_path), PlayerReading::WithCards);
  if (!player.status.ok()) return player_path.filename().string() + " " + player.status.reason;
  if (player.player.card_count >= kMaxCards) return "the buyer has no room for a card";
  player.player.card_count = static_cast<std::int16_t>(player.player.card_count + 1);
  player.player.cards[player.player.card_count] = door_card();
  stats.stats.cards_sold = static_cast<std::int16_t>(stats.stats.cards_sold + 1);
  if (!write_in_place(player_path, write_player_game(player.player))) return "the buyer's file could not be written";
  if (!write_in_place(stats_path, write_game_stats(stats.stats))) return "Bingo.000 could not be written";
  return "";
}

// The files a sale writes. Bingo.000 is one every night of these tests replaces or
// deletes; the last night deletes the buyer's file too, so that either may be the one a
// night names as changed.
std::vector<std::string> files_of_a_sale() { return {"Bingo.000", player_file_name(kBuyer)}; }

// The big game of `kind` with kPlayers players, the buyer holding four of its cards.
void write_game(const fs::path& dir, BigNight kind) {
  write_big_game(dir, kind, kPlayers);
  const fs::path buyer = dir / player_file_name(kBuyer);
  PlayerGameRead player = read_player_game(read_host_file(buyer), PlayerReading::WithCards);
  ASSERT_TRUE(player.status.ok()) << player.status.reason;
  player.player.card_count = kMaxCards - 1;
  player.player.cards[kMaxCards] = {};
  write_host_file(buyer, write_player_game(player.player));
  GameStatsRead stats = read_game_stats(read_host_file(dir / "Bingo.000"));
  ASSERT_TRUE(stats.status.ok()) << stats.status.reason;
  stats.stats.cards_sold = static_cast<std::int16_t>(stats.stats.cards_sold - 1);
  write_host_file(dir / "Bingo.000", write_game_stats(stats.stats));
}

// The files of the game of `kind` with the door's sale made before any night.
FileTree sold_before_the_night(BigNight kind) {
  bingo::testing::ScratchDir game;
  write_game(game.path(), kind);
  EXPECT_EQ(sell_card(game.path(), kBuyer), "");
  return file_tree(game.path());
}

// One uninterrupted night on the game of `kind` with the door's sale made before it.
struct NightOnTheSale {
  int status = -1;
  FileTree files;
};

NightOnTheSale night_on_the_sale(BigNight kind) {
  bingo::testing::ScratchDir game;
  bingo::testing::ScratchDir state;
  write_game(game.path(), kind);
  EXPECT_EQ(sell_card(game.path(), kBuyer), "");
  NightOnTheSale night;
  night.status = run_program_in(game.path(), night_command(), keeping_at(state.path()), Output::Discarded).status;
  night.files = file_tree(game.path());
  return night;
}

// Where a kill leaves the night with some of its files in place and Bingo.000 still to
// replace (or delete): the rename it is killed at, and the files it had put in place.
struct KillPoint {
  int rename = 0;
  std::vector<std::string> made;
};

std::vector<std::string> killed_at_rename(int n) {
  return under_strace(kRenameCalls, "signal=SIGKILL:when=" + std::to_string(n), night_command());
}

// The game files (not ours) that differ between two trees: written, made or deleted.
std::vector<std::string> changed_files(const FileTree& before, const FileTree& now) {
  std::vector<std::string> changed;
  for (const std::string& name : tree_differences(before, now)) {
    if (!is_ours(name.substr(1))) changed.push_back(name.substr(1));
  }
  return changed;
}

std::optional<KillPoint> first_kill_with_a_step_made(BigNight kind) {
  for (int n = 1; n <= kMostRenames; ++n) {
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    write_game(game.path(), kind);
    const FileTree before = file_tree(game.path());
    const ProgramRun run = run_program_in(game.path(), killed_at_rename(n), keeping_at(state.path()), Output::Discarded);
    // The night made fewer renames than that: none is left to kill it at.
    if (run.status != 128 + SIGKILL) return std::nullopt;
    const FileTree now = file_tree(game.path());
    const std::vector<std::string> made = changed_files(before, now);
    const auto stats = now.find("Bingo.000");
    if (!made.empty() && stats != now.end() && stats->second == before.at("Bingo.000")) return KillPoint{n, made};
  }
  return std::nullopt;
}

// The nights whose commit replaces or deletes Bingo.000 after other files: a calling night
// (Numbers.000 first), one that confirms winners (Bingo.Win and the winners' files first)
// and the last night, which pays them and deletes the game.
constexpr BigNight kKilledNights[] = {BigNight::Calling, BigNight::Confirming, BigNight::Last};

// The game of `kind`, its night killed at the point, then the door's sale.
void kill_then_sell(const fs::path& game, const fs::path& state, BigNight kind, const KillPoint& point) {
  write_game(game, kind);
  ASSERT_EQ(run_program_in(game, killed_at_rename(point.rename), keeping_at(state), Output::Discarded).status,
            128 + SIGKILL);
  ASSERT_TRUE(has_journal(game)) << "the killed night left no journal";
  ASSERT_EQ(sell_card(game, kBuyer), "");
}

bool killing_possible() { return fs::exists(seeded_numdraw_program()) && strace_installed(); }
constexpr const char* kCannotKill = "no seeded-numdraw program in the build, or no strace to kill it at a rename";

TEST(DoorWritesAndRollback, TheRunAfterAKilledNightRollsItBackAndPlaysTonightOnTheDoorsSale) {
  if (!killing_possible()) GTEST_SKIP() << kCannotKill;
  for (BigNight kind : kKilledNights) {
    SCOPED_TRACE(name_of(kind));
    const std::optional<KillPoint> point = first_kill_with_a_step_made(kind);
    ASSERT_TRUE(point) << "no rename of the night leaves a file in place with Bingo.000 still to replace";
    const NightOnTheSale expected = night_on_the_sale(kind);
    ASSERT_EQ(expected.status, 0) << "the uninterrupted night on the sale";
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    kill_then_sell(game.path(), state.path(), kind, *point);
    if (::testing::Test::HasFatalFailure()) return;

    const ProgramRun run = run_program_in(game.path(), night_command(), keeping_at(state.path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(told(run.out, "was rolled back", files_of_a_sale())) << "told on the transcript:\n" << run.out;
    EXPECT_TRUE(told(run.err, "was rolled back", files_of_a_sale())) << "told on standard error:\n" << run.err;
    // The sale kept, and tonight's night played once on it: each winner confirmed or paid once.
    EXPECT_EQ(tree_differences(expected.files, file_tree(game.path())), std::vector<std::string>{}) << run.out;
    EXPECT_FALSE(has_journal(game.path()));
    EXPECT_FALSE(has_temporary(game.path()));
  }
}

TEST(DoorWritesAndRollback, DiscardInterruptedPutsBackWhatAKilledNightMadeAndKeepsTheSale) {
  if (!killing_possible()) GTEST_SKIP() << kCannotKill;
  for (BigNight kind : kKilledNights) {
    SCOPED_TRACE(name_of(kind));
    const std::optional<KillPoint> point = first_kill_with_a_step_made(kind);
    ASSERT_TRUE(point) << "no rename of the night leaves a file in place with Bingo.000 still to replace";
    const FileTree expected = sold_before_the_night(kind);
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    kill_then_sell(game.path(), state.path(), kind, *point);
    if (::testing::Test::HasFatalFailure()) return;

    std::vector<std::string> discard = night_command();
    discard.insert(discard.begin() + 1, "--discard-interrupted");
    const ProgramRun run = run_program_in(game.path(), discard, keeping_at(state.path()), Output::Together);
    EXPECT_EQ(run.status, 0) << run.out;
    for (const std::string& name : point->made) {
      EXPECT_NE(line_with(run.out, {name}), "") << "the message names " << name << ", which it put back:\n" << run.out;
    }
    EXPECT_EQ(tree_differences(expected, file_tree(game.path())), std::vector<std::string>{}) << run.out;
    EXPECT_FALSE(has_journal(game.path()));
    EXPECT_FALSE(has_temporary(game.path()));
  }
}

TEST(DoorWritesAndRollback, RecoverRollsBackAKilledNightTheDoorWroteIntoAndPlaysNoNight) {
  if (!killing_possible()) GTEST_SKIP() << kCannotKill;
  for (BigNight kind : kKilledNights) {
    SCOPED_TRACE(name_of(kind));
    const std::optional<KillPoint> point = first_kill_with_a_step_made(kind);
    ASSERT_TRUE(point) << "no rename of the night leaves a file in place with Bingo.000 still to replace";
    const FileTree expected = sold_before_the_night(kind);
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    kill_then_sell(game.path(), state.path(), kind, *point);
    if (::testing::Test::HasFatalFailure()) return;

    const std::vector<std::string> recover = {seeded_numdraw_program().string(), "--recover", "Bingo.CFG"};
    const ProgramRun run = run_program_in(game.path(), recover, keeping_at(state.path()), Output::Together);
    // A rollback that keeps the door's files is a recovery done, not a file in trouble.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(told(run.out, "was rolled back", files_of_a_sale())) << run.out;
    EXPECT_EQ(tree_differences(expected, file_tree(game.path())), std::vector<std::string>{}) << run.out;
    EXPECT_FALSE(has_journal(game.path()));
    EXPECT_FALSE(has_temporary(game.path()));
  }
}

// Line 18 names an ANSI bulletin whose leaf is 300 characters, longer than a host name can
// be (255 on the Linux file systems): the night must find it out before its commit.
std::string bulletin_name_too_long() {
  std::string path = "GEN\\" + std::string(296, 'N') + ".ANS";
  EXPECT_EQ(path.size(), 304u);
  return path;
}

TEST(DoorWritesAndRollback, ABulletinNameLongerThanTheHostAllowsStopsTheNightBeforeAnyWrite) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  // The nights that write the news bulletins: a calling night, and the last night (which
  // also deletes the game files).
  for (BigNight kind : {BigNight::Calling, BigNight::Last}) {
    SCOPED_TRACE(name_of(kind));
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    write_game_with_news_apart(game.path(), kind);
    write_host_file(game.path() / "Bingo.CFG", bulletin_config("GEN\\BINGNEWS.TXT", bulletin_name_too_long().c_str()));
    const FileTree before = file_tree(game.path());
    for (const char* run_name : {"the first run", "the run after it"}) {
      SCOPED_TRACE(run_name);
      const ProgramRun run = run_program_in(game.path(), night_command(), keeping_at(state.path()));
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_NE(run.err, "") << "the problem is told on standard error";
      EXPECT_FALSE(has_journal(game.path())) << run.out;
      EXPECT_FALSE(has_temporary(game.path()));
      EXPECT_EQ(tree_differences(before, file_tree(game.path())), std::vector<std::string>{}) << run.out;
    }
  }
}

// Whether every one of the files differs from what it was: written, made or deleted.
bool all_changed(const fs::path& dir, const FileTree& before, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::error_code ignored;
    const bool there = fs::exists(dir / name, ignored);
    const auto old = before.find(name);
    if (old == before.end() ? !there : there && read_host_file(dir / name) == old->second) return false;
  }
  return true;
}

// A run with its output kept, in its own process group; `reached` is asked every
// millisecond until it says yes, then `act` runs and the group is sent SIGCONT (a night
// stopped there goes on). Its exit status, or 128 + the signal that ended it.
ProgramRun run_acting_when(const fs::path& dir, const std::vector<std::string>& command, const Settings& settings,
                           const std::function<bool()>& reached, const std::function<void()>& act) {
  const fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
  const fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  setpgid(child, child);
  int status = 0;
  bool acted = false;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (!acted && reached()) {
      act();
      acted = true;
      kill(-child, SIGCONT);
    }
    usleep(1000);
  }
  ProgramRun run;
  run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  run.out = read_host_file(out);
  run.err = read_host_file(err);
  fs::remove(out);
  fs::remove(err);
  EXPECT_TRUE(acted) << "the run ended before the moment to act";
  return run;
}

// The night is stopped (strace injects SIGSTOP) just after the rename that puts the last
// of the kill point's files in place, with Bingo.000 still to replace: the door then sells
// a card, writing the old Bingo.000 in place after the night proved it unchanged, and the
// night goes on to rename its own Bingo.000 over it. It must find the door's write in the
// old file, roll back, start over and play on the door's files.
TEST(DoorWritesAndRollback, ASaleIntoTheOldFileDuringTheRenamesIsKeptAndTheNightStartsOver) {
  if (!killing_possible()) GTEST_SKIP() << kCannotKill;
  // Nights that draw no numbers, so that a night started over within its run gives the
  // same files as one run afresh.
  for (BigNight kind : {BigNight::Confirming, BigNight::Last}) {
    SCOPED_TRACE(name_of(kind));
    const std::optional<KillPoint> point = first_kill_with_a_step_made(kind);
    ASSERT_TRUE(point) << "no rename of the night leaves a file in place with Bingo.000 still to replace";
    ASSERT_GE(point->rename, 2);
    const NightOnTheSale expected = night_on_the_sale(kind);
    ASSERT_EQ(expected.status, 0) << "the uninterrupted night on the sale";
    bingo::testing::ScratchDir game;
    bingo::testing::ScratchDir state;
    write_game(game.path(), kind);
    const FileTree before = file_tree(game.path());
    const fs::path dir = game.path();
    const std::vector<std::string> command =
        under_strace(kRenameCalls, "signal=SIGSTOP:when=" + std::to_string(point->rename - 1), night_command());
    std::string sale;
    const ProgramRun run = run_acting_when(
        dir, command, keeping_at(state.path()),
        [&] { return all_changed(dir, before, point->made); },
        [&] { sale = sell_card(dir, kBuyer); });
    EXPECT_EQ(sale, "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(told(run.out, "starts over", files_of_a_sale())) << run.out;
    EXPECT_EQ(tree_differences(expected.files, file_tree(dir)), std::vector<std::string>{}) << run.out;
    EXPECT_FALSE(has_journal(dir));
    EXPECT_FALSE(has_temporary(dir));
  }
}

}  // namespace
}  // namespace bingo::reliability
