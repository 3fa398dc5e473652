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
#include "platform/host/write_all.h"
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

// The door on another node: a child process that sells a card about every millisecond,
// reading Bingo.000 and writing it back in place with one more card sold, until told to
// stop; it then tells how many it sold.
//
// A write that reaches the old Bingo.000 after the night has put its own in place and is
// done with the old one (the door held it open through the whole commit) is lost whatever
// a night does, and so is a sale read from the night's new file before the night has put
// back an old one the door wrote. So the door writes only while no night commits (no
// journal) and into the file Bingo.000 still names, and a sale counts once it stands in
// Bingo.000 with no commit running; one that does not is sold again. The moment of the
// renames has its own test above, which stops the night there.
class DoorLoop {
 public:
  explicit DoorLoop(const fs::path& dir) {
    int stop[2];
    int report[2];
    // Not passed on to the nights the test runs meanwhile.
    if (pipe2(stop, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(stop[1]);
      close(report[0]);
      sell_until_stopped(dir, stop[0], report[1]);
    }
    close(stop[0]);
    close(report[1]);
    stop_ = stop[1];
    report_ = report[0];
  }
  ~DoorLoop() { stop(); }
  DoorLoop(const DoorLoop&) = delete;
  DoorLoop& operator=(const DoorLoop&) = delete;

  bool running() const { return child_ > 0; }

  // The cards sold, or -1 when the door did not say.
  long stop() {
    if (child_ <= 0) return sales_;
    close(stop_);
    long sales = -1;
    if (read(report_, &sales, sizeof sales) == static_cast<ssize_t>(sizeof sales)) sales_ = sales;
    close(report_);
    waitpid(child_, nullptr, 0);
    child_ = -1;
    return sales_;
  }

 private:
  struct Paths {
    std::string stats;
    std::string journal;
  };

  static bool committing(const Paths& paths) { return access(paths.journal.c_str(), F_OK) == 0; }

  static std::optional<GameStats> stats_in(int fd) {
    char buffer[256];
    const ssize_t got = pread(fd, buffer, sizeof buffer, 0);
    const GameStatsRead read = read_game_stats(std::string_view(buffer, got > 0 ? static_cast<std::size_t>(got) : 0));
    if (!read.status.ok()) return std::nullopt;
    return read.stats;
  }

  static std::optional<int> cards_sold_now(const Paths& paths) {
    const int fd = ::open(paths.stats.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const std::optional<GameStats> stats = stats_in(fd);
    close(fd);
    if (!stats) return std::nullopt;
    return stats->cards_sold;
  }

  // One card more written into the file Bingo.000 names, in place, while no night commits:
  // the cards sold it wrote, or nothing.
  static std::optional<int> write_one_more(const Paths& paths) {
    if (committing(paths)) return std::nullopt;
    const int fd = ::open(paths.stats.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<GameStats> stats = stats_in(fd);
    // Four digits throughout, so that every rewrite is as long as the one before.
    bool written = stats && stats->cards_sold < 9999;
    if (written) {
      stats->cards_sold = static_cast<std::int16_t>(stats->cards_sold + 1);
      struct stat opened {};
      struct stat named {};
      written = fstat(fd, &opened) == 0 && stat(paths.stats.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
                !committing(paths);
      const std::string bytes = write_game_stats(*stats);
      written = written && pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    close(fd);
    if (!written) return std::nullopt;
    return stats->cards_sold;
  }

  [[noreturn]] static void sell_until_stopped(const fs::path& dir, int stop_fd, int report_fd) {
    const Paths paths{(dir / "Bingo.000").string(), (dir / kJournalName).string()};
    long sales = 0;
    int unconfirmed = 0;  // the cards sold a sale wrote, until it is seen standing; 0: none
    pollfd stop{stop_fd, POLLIN, 0};
    // The stop pipe closed by the test ends the wait at once; otherwise a millisecond.
    while (poll(&stop, 1, 1) == 0) {
      if (unconfirmed == 0) unconfirmed = write_one_more(paths).value_or(0);
      if (unconfirmed == 0 || committing(paths)) continue;
      const std::optional<int> now = cards_sold_now(paths);
      if (!now) continue;
      if (*now >= unconfirmed) ++sales;
      unconfirmed = 0;
    }
    _exit(write(report_fd, &sales, sizeof sales) == static_cast<ssize_t>(sizeof sales) ? 0 : 1);
  }

  pid_t child_ = -1;
  int stop_ = -1;
  int report_ = -1;
  long sales_ = -1;
};

int lines_with(const std::string& text, std::initializer_list<std::string_view> words) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    bool all = true;
    for (std::string_view word : words) all = all && line.find(word) != std::string::npos;
    count += all ? 1 : 0;
  }
  return count;
}

// Whether a line of `text` other than one that tells of a start-over names the file.
bool stops_naming(const std::string& text, std::string_view file) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(file) != std::string::npos && line.find("starts over") == std::string::npos) return true;
  }
  return false;
}

constexpr int kNights = 100;
constexpr int kCountdown = 26;  // nights of card sales: the 26th calls the first number
constexpr std::int16_t kCardsAtStart = 1000;

std::string date_after(int days) {
  using namespace std::chrono;
  const year_month_day day{sys_days{year{1996} / March / 14} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

// A hundred nights of one game, a day apart, while the door sells: 25 nights of the
// calling countdown, then one number a night. Whatever the door's timing, no sale is lost,
// no file is damaged and no night's work is undone; a night ends with status 0, or with 1
// after it started over and found Bingo.000 changed each time (it then names it).
TEST(DoorWritesAndRollback, ADoorSellingAboutEveryMillisecondLosesNoSaleOverAHundredNights) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  // In memory where there is room: every night syncs the files it replaces.
  bingo::testing::MemoryScratchDir game;
  bingo::testing::MemoryScratchDir state;
  const fs::path dir = game.path();
  write_big_game(dir, BigNight::FirstCalling, 9);
  GameStatsRead start = read_game_stats(read_host_file(dir / "Bingo.000"));
  ASSERT_TRUE(start.status.ok());
  start.stats.days_before_calling = kCountdown;
  start.stats.numbers_per_night = 1;
  start.stats.cards_sold = kCardsAtStart;
  write_host_file(dir / "Bingo.000", write_game_stats(start.stats));
  const FileTree players_before = [&] {
    FileTree players;
    for (int k = 1; k <= 9; ++k) players[player_file_name(k)] = read_host_file(dir / player_file_name(k));
    return players;
  }();

  int ran = 0;
  int gave_up = 0;
  int nights_started_over = 0;
  int start_overs = 0;
  DoorLoop door(dir);
  ASSERT_TRUE(door.running());
  for (int night = 0; night < kNights; ++night) {
    SCOPED_TRACE("night " + std::to_string(night + 1));
    Settings settings = keeping_at(state.path());
    settings.emplace_back("BINGO_TEST_DATE", date_after(night));
    settings.emplace_back("BINGO_TEST_SEED", std::to_string(night + 1));
    const ProgramRun run = run_program_in(dir, night_command(), settings);
    const int started_over = lines_with(run.out, {"starts over"});
    start_overs += started_over;
    nights_started_over += started_over > 0 ? 1 : 0;
    if (run.status == 0) {
      ++ran;
    } else {
      ASSERT_EQ(run.status, 1) << run.out << run.err;
      ASSERT_NE(line_with(run.out, {"starts over", "Bingo.000"}), "") << "a night that failed without starting over:\n"
                                                                     << run.out << run.err;
      ASSERT_TRUE(stops_naming(run.err, "Bingo.000")) << "it stops naming the file:\n" << run.err;
      ++gave_up;
    }
    ASSERT_FALSE(has_journal(dir)) << run.out;
    ASSERT_FALSE(has_temporary(dir)) << run.out;
  }
  const long sales = door.stop();
  std::printf("reliability: door loop: %d nights, %ld cards sold; %d ran, %d gave up; %d started over (%d times)\n",
              kNights, sales, ran, gave_up, nights_started_over, start_overs);
  ASSERT_GT(sales, 0) << "the door sold nothing";

  const std::string stats_bytes = read_host_file(dir / "Bingo.000");
  const GameStatsRead end = read_game_stats(stats_bytes);
  ASSERT_TRUE(end.status.ok()) << "Bingo.000 " << end.status.reason;
  EXPECT_EQ(write_game_stats(end.stats), stats_bytes) << "Bingo.000 left its layout";
  EXPECT_EQ(end.stats.cards_sold, kCardsAtStart + sales) << "sales lost: " << kCardsAtStart + sales - end.stats.cards_sold;
  EXPECT_EQ(end.stats.player_count, 9);
  // Each night that ran moved the game on by one, and only those did.
  EXPECT_EQ(end.stats.days_before_calling, std::max(kCountdown - ran, 0));
  const int called = std::max(ran - (kCountdown - 1), 0);
  if (called == 0) {
    EXPECT_FALSE(fs::exists(dir / "Numbers.000"));
  } else {
    const std::string numbers = read_host_file(dir / "Numbers.000");
    EXPECT_EQ(check_called_numbers(numbers), "");
    const CalledNumbersRead read = read_called_numbers(numbers, CalledReading::Whole);
    ASSERT_TRUE(read.status.ok()) << "Numbers.000 " << read.status.reason;
    EXPECT_EQ(read.called.count, called);
  }
  EXPECT_TRUE(read_high_scores(read_host_file(dir / "Winners")).status.ok());
  for (const auto& [name, bytes] : players_before) EXPECT_EQ(read_host_file(dir / name), bytes) << name;
}

}  // namespace
}  // namespace bingo::reliability
