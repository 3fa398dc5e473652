// What the sysop sees of a night's transaction: an interrupted night finished or thrown
// away by the next run, a second run kept out by the lock, and a check that writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "gamefiles/player_file.h"
#include "night_fixture.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/night_report.h"
#include "platform/files/directory_lock.h"
#include "platform/files/transaction_journal.h"

namespace bingo::numdraw {
namespace {

using testing::config_with_bulletins;
using testing::door_player;
using testing::NightCase;

const std::string kConfig = config_with_bulletins("BULLETIN.TXT", "bulletg.txt");
const std::string kCallingStats = " 3  5  3  1  0  50  12  0  2  0 \r\n";
constexpr const char* kToday = "2026-03-04";  // the fixture's clock

// A journal as a night killed in its commit leaves it: Bingo.000's new bytes in a
// temporary, and, when committed, the commit line.
void leave_interrupted_night(NightCase& c, const char* date, bool committed, const std::string& target = "Bingo.000") {
  const std::filesystem::path dir = c.f.dir.path();
  const std::string bytes = " 3  5  3  1  0  50  12  0  7  0 \r\n";
  c.f.dir.write(".bingo-4242-1.tmp", bytes);
  platform::JournalStep step;
  step.target = (dir / target).string();
  step.temporary = (dir / ".bingo-4242-1.tmp").string();
  step.size = bytes.size();
  step.checksum = platform::bytes_checksum(bytes);
  if (std::filesystem::exists(step.target)) {
    step.read = platform::read_bytes_of(c.f.dir.read(target));
    step.kept = (dir / ".bingo-4242-2.tmp").string();
    step.kept_linked = true;
    std::filesystem::create_hard_link(step.target, step.kept);
  }
  platform::Journal journal{date, {step}, false};
  c.f.dir.write(std::string(kNightJournalName),
                journal_bytes(journal) + (committed ? std::string(platform::kJournalCommitLine) : ""));
  c.before = c.f.snapshot();
}

TEST(InterruptedNightAtStartUp, IsFinishedOrThrownAwayAndOnlyTonightsEndsTheRun) {
  const struct {
    const char* what;
    const char* date;
    bool committed;
    const char* message;
    bool night_runs;
  } kCases[] = {
      {"committed tonight", kToday, true, "Message: Tonight's run was interrupted; it has now been completed.", false},
      {"committed the night before", "2026-03-03", true,
       "Message: The run of 03-03-2026 was interrupted; it has now been completed.", true},
      // The clock set back a day since: that night stands for tonight's, and no second is played.
      {"committed tomorrow", "2026-03-05", true,
       "Message: The run of 03-05-2026 was interrupted; it has now been completed. The clock stands before that "
       "date, so it counts as tonight's run.",
       false},
      {"never committed", kToday, false, "Message: An interrupted run had written nothing; it was thrown away.", true},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c;
    c.setup(kConfig, kCallingStats, 3);
    leave_interrupted_night(c, k.date, k.committed);
    c.run();
    EXPECT_EQ(c.status, exit_status::kRan);
    EXPECT_TRUE(c.f.transcript_has(k.message)) << c.f.transcript().back();
    EXPECT_EQ(c.f.transcript_has("Step: Picking 5 new number(s)"), k.night_runs);
    EXPECT_FALSE(c.f.dir.exists(std::string(kNightJournalName)));
    EXPECT_FALSE(c.f.dir.exists(".bingo-4242-1.tmp"));
    EXPECT_FALSE(c.f.dir.exists(".bingo-4242-2.tmp"));
    if (!k.night_runs) {
      EXPECT_EQ(c.f.dir.read("Bingo.000"), " 3  5  3  1  0  50  12  0  7  0 \r\n");
      EXPECT_EQ(night_summary(*c.f.night), "Night: tonight's interrupted run was completed; exit status 0");
    }
  }
}

// A journal planted in the game directory that would move a file over the configuration:
// nothing is done, and the sysop is told.
TEST(InterruptedNightAtStartUp, AJournalNamingAFileNoNightWritesIsRefused) {
  NightCase c;
  c.setup(kConfig, kCallingStats, 3);
  leave_interrupted_night(c, kToday, true, "Bingo.CFG");
  EXPECT_EQ(c.run(), std::vector<std::string>{});
  EXPECT_EQ(c.status, exit_status::kFileTrouble);
  EXPECT_TRUE(c.f.transcript_has("Message: .bingo-night.journal names " + (c.f.dir.path() / "Bingo.CFG").string() +
                                 ", which a night never writes: nothing was done."))
      << c.f.transcript().back();
}

// The lock held by another run, as an open file description of its own; it lets go
// after `hold` (or never). A night that ends replaces Bingo.000 before it lets go, as
// every night that writes does: a run that only looks after the other let go (a loaded
// machine can take longer than the hold between two looks) still tells that a night ran.
struct OtherRun {
  OtherRun(const std::filesystem::path& dir, platform::DirectoryLock::Mode mode, std::chrono::milliseconds hold)
      : lock_dir(dir.string()) {
    EXPECT_EQ(lock.take(lock_dir, mode, std::chrono::milliseconds(0)), platform::DirectoryLock::Result::Taken);
    const bool night = mode == platform::DirectoryLock::Mode::Exclusive;
    if (hold.count() > 0) letting_go = std::thread([this, hold, night, dir] {
      std::this_thread::sleep_for(hold);
      if (night) {
        const std::filesystem::path stats = dir / "Bingo.000";
        const std::filesystem::path written = dir / "Bingo.000.new";
        std::filesystem::copy_file(stats, written);
        std::filesystem::rename(written, stats);
      }
      lock.release();
    });
  }
  ~OtherRun() {
    if (letting_go.joinable()) letting_go.join();
  }
  std::string lock_dir;
  platform::DirectoryLock lock;
  std::thread letting_go;
};

TEST(LockedGameDirectory, ASecondRunNeverPlaysANightOfItsOwn) {
  using Mode = platform::DirectoryLock::Mode;
  const struct {
    const char* what;
    Mode mode;
    int hold_ms;  // 0: for the whole wait; else long enough that the run looks before it ends
    int status;
    const char* message;  // after "Message: "; the directory follows "lock on "
  } kCases[] = {
      {"a night that goes on", Mode::Exclusive, 0, exit_status::kLocked, " and runs tonight's night; this run wrote nothing."},
      {"a night that ends meanwhile", Mode::Exclusive, 250, exit_status::kLocked,
       " and ran tonight's night; this run wrote nothing."},
      {"an editor writing its files", Mode::Shared, 0, exit_status::kLocked, "; this run wrote nothing."},
      {"an editor done in a moment", Mode::Shared, 250, exit_status::kRan, nullptr},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c;
    c.setup(kConfig, kCallingStats, 3);
    c.f.night->settings.lock_wait = std::chrono::milliseconds(k.hold_ms == 0 ? 100 : 3000);
    std::vector<std::string> written;
    {
      OtherRun other(c.f.dir.path(), k.mode, std::chrono::milliseconds(k.hold_ms));
      written = c.run();
    }
    EXPECT_EQ(c.status, k.status);
    if (k.message == nullptr) {
      EXPECT_FALSE(written.empty());
      continue;
    }
    EXPECT_EQ(written, std::vector<std::string>{});
    const std::string& last = c.f.transcript().back();
    EXPECT_TRUE(last.starts_with("Message: Another ")) << last;
    EXPECT_TRUE(last.ends_with(std::string(c.f.host.files.host_directory()) + k.message)) << last;
    EXPECT_EQ(night_summary(*c.f.night), "Night: not run: another run holds the game directory; exit status 3");
  }
}

// A night's Bingo.000, the other files it finds, and the line that sums it up.
struct SummaryCase {
  const char* what;
  std::string stats;
  std::vector<std::pair<std::string, std::string>> extra;
  const char* summary;
};

// A check reads every file as a night does and tells what tonight would do, but writes
// nothing, prints nothing and finishes no interrupted night.
TEST(CheckRun, TellsWhatTonightWouldDoAndWritesNothing) {
  const std::string flagged = door_player("BOB RAY", 1, 0);
  const std::string confirmed = door_player("ANN LEE", 1, 1);
  const SummaryCase kCases[] = {
      {"no game", "", {}, "Check: no game; exit status 0"},
      {"waiting", " 3  5  3  0  0  50  12  3  2  0 \r\n", {}, "Check: cards on sale, 2 day(s) before the calling; exit status 0"},
      {"calling", kCallingStats, {}, "Check: calling night; 5 numbers would be called; 3 players; exit status 0"},
      {"confirming", kCallingStats, {{"Bingo.002", flagged}},
       "Check: bingo countdown, 3 day(s) before the game ends; 1 bingo would be confirmed: BOB RAY; 3 players; exit status 0"},
      {"last night", " 3  5  3  2  3  50  12  0  2  0 \r\n", {{"Bingo.Win", "ANN LEE\r\n"}, {"Bingo.001", confirmed}},
       "Check: last night; 1 winner would be paid $12.00 each: ANN LEE; the game would be reset; exit status 0"},
      {"a damaged player's file", kCallingStats, {{"Bingo.003", "BOB\r\nX\r\n"}},
       "Check: the night would stop at \"Reading the system game stats.\": Bingo.003 holds \"X\" where the card count "
       "belongs; exit status 1"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c({{0, "printer1"}});
    c.setup(kConfig, k.stats, 3, k.extra);
    leave_interrupted_night(c, "2026-03-03", true);
    c.f.night->settings.mode = RunMode::Check;
    EXPECT_EQ(c.run("bingo.cfg"), std::vector<std::string>{});
    EXPECT_EQ(night_summary(*c.f.night), k.summary);
    EXPECT_TRUE(c.f.transcript_has(
        "Message: An interrupted run waits in .bingo-night.journal; the next run finishes it before its night."));
    EXPECT_FALSE(c.f.printer_dir.exists("printer1"));
    EXPECT_TRUE(c.f.console.pauses().empty()) << "a check never pauses";
    // Every line tells what the night would do, never what was done.
    for (const std::string& line : c.f.transcript()) {
      for (const char* done : {"Deleted", "Picking", "Updating", "Terminating", "I will"}) {
        EXPECT_EQ(line.find(done), std::string::npos) << line;
      }
    }
  }
}

TEST(NightSummary, SaysWhatTheNightCameTo) {
  const SummaryCase kCases[] = {
      {"one player", " 1  5  3  1  0  50  12  0  2  0 \r\n", {}, "Night: only one player, no numbers called; exit status 0"},
      {"calling", kCallingStats, {{"Numbers.000", " 3 \r\n 7  3  5 "}},
       "Night: calling night; numbers B-1 I-16 N-34 G-46 O-68; 3 players; exit status 0"},
      {"all called", kCallingStats, {{"Numbers.000", " 75 \r\n"}}, "Night: all 75 numbers are called; 3 players; exit status 0"},
      {"a countdown night", " 3  5  3  2  1  50  12  0  2  0 \r\n", {{"Bingo.001", door_player("ANN LEE", 1, 1)}},
       "Night: bingo countdown, 2 day(s) before the game ends; no bingo confirmed tonight; 3 players; exit status 0"},
      {"the last night", " 3  5  3  2  3  50  12  0  2  0 \r\n", {{"Bingo.Win", "ANN LEE\r\nBOB RAY\r\n"}},
       "Night: last night; 2 winners paid $6.00 each: ANN LEE, BOB RAY; the game was reset; exit status 0"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c;
    c.setup(kConfig, k.stats, 3, k.extra);
    c.run();
    EXPECT_EQ(night_summary(*c.f.night), k.summary);
  }
}

// A night that wrote nothing says so before anything else, with the step it stopped at and
// its first problem; one that did not run says what its command line lacked.
TEST(NightSummary, ANightNotWrittenSaysSoFirst) {
  const struct {
    const char* what;
    const char* tail;
    std::vector<std::pair<std::string, std::string>> extra;
    std::string config;
    const char* summary;
  } kCases[] = {
      {"a damaged player's file", "bingo.cfg event", {{"Bingo.003", "BOB\r\nX\r\n"}}, kConfig,
       "Night: not written: stopped at \"Reading the system game stats.\": Bingo.003 holds \"X\" where the card count "
       "belongs; exit status 1"},
      {"a bulletin in no directory", "bingo.cfg event", {}, config_with_bulletins("GONE\\NEWS.TXT", "news.ans"),
       "Night: not written: stopped while writing its files: Could not write GONE\\NEWS.TXT (@DIR@/GONE/NEWS.TXT): path "
       "not found; exit status 1"},
      {"a configuration file that is not there", "other.cfg event", {}, kConfig,
       "Night: not run: the configuration file OTHER.CFG could not be opened here (file not found); exit status 2"},
      {"no configuration file named", "", {}, kConfig,
       "Night: not run: no configuration file was named on the command line; exit status 2"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c;
    c.setup(k.config, kCallingStats, 3, k.extra);
    c.run(k.tail);
    // @DIR@: the game directory, where a DOS path leads on the host.
    std::string summary = k.summary;
    if (const std::size_t at = summary.find("@DIR@"); at != std::string::npos) {
      summary.replace(at, 5, c.f.dir.path().string());
    }
    EXPECT_EQ(night_summary(*c.f.night), summary);
    EXPECT_EQ(news_line(*c.f.night), "") << "no news bulletin was written";
  }
}

// The transcript names the host files the news bulletins went to.
TEST(NightSummary, NamesTheNewsBulletinsHostFiles) {
  for (const bool check : {false, true}) {
    SCOPED_TRACE(check ? "a check" : "a night");
    NightCase c;
    c.setup(kConfig, kCallingStats, 3);
    c.f.night->settings.mode = check ? RunMode::Check : RunMode::Night;
    c.run();
    const std::string dir = c.f.host.files.host_directory();
    EXPECT_EQ(news_line(*c.f.night), std::string(check ? "News: the bulletins would be written to "
                                                       : "News: the bulletins were written to ") +
                                         dir + "/BULLETIN.TXT and " + dir + "/bulletg.txt");
  }
}

}  // namespace
}  // namespace bingo::numdraw
