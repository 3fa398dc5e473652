// Every file the night reads, made unreadable: the night tells which file and why, writes
// nothing, ends with status 1 (2 for the configuration file, which the command line
// names), and its summing-up says it was not written. A file that is not there is the
// night's ordinary business: no game, the first numbers, a fresh high-score table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/records.h"
#include "gamefiles/winner_list_file.h"
#include "night_fixture.h"
#include "numdraw/night_report.h"
#include "support/failing_files.h"

namespace bingo::numdraw {
namespace {

using bingo::testing::Unreadable;
using testing::door_player;
using testing::NightCase;

// The kinds differ in which files the night reads: Bingo.Win is read when confirming and on the
// last night, but not on a calling night.
enum class Kind { Calling, Confirming, Last };

// Calling and Confirming get the same stats. What makes a night confirm is the unconfirmed bingo
// that set_up() puts into Bingo.001.
std::string stats_of(Kind kind) {
  gamefiles::GameStats stats;
  stats.player_count = 4;
  stats.numbers_per_night = 5;
  stats.days_after_bingo = 3;
  stats.game_state = kind == Kind::Last ? gamefiles::game_state::kBingoConfirmed : gamefiles::game_state::kCalling;
  // Three days since the bingo, equal to days_after_bingo, make this the night on which the game
  // ends.
  stats.days_since_bingo = kind == Kind::Last ? 3 : 0;
  stats.prize_percentage = 50;
  stats.cards_sold = 12;
  stats.card_price = 2;
  return gamefiles::write_game_stats(stats);
}

// A game of four players on the night of that kind, with every file a night reads:
// Numbers.000, "Winners", and Bingo.Win on the nights that read it.
void set_up(NightCase& c, Kind kind) {
  gamefiles::HighScoreTable table = gamefiles::fresh_high_scores();
  // An entry of its own makes this table differ from a fresh one, so a "Winners" file that was
  // started anew can be told from one that was kept.
  table.names[1] = "Ellen Price";
  table.scores[1] = 315;
  std::vector<std::pair<std::string, std::string>> files = {
      {"Numbers.000", " 3 \r\n 7 \r\n 22 \r\n 41 \r\n"},
      {"Winners", gamefiles::write_high_scores(table)},
  };
  if (kind != Kind::Calling) files.emplace_back("Bingo.Win", gamefiles::winner_line("PLAYER 1"));
  c.setup(testing::config_with_bulletins("NEWS.TXT", "NEWS.ANS"), stats_of(kind), 4, files);
  // Written after setup() so that it replaces the plain PLAYER 1. The confirmed flag is set only
  // for the last night; a clear one is what gives the confirming night its work.
  if (kind != Kind::Calling) c.f.dir.write("Bingo.001", door_player("PLAYER 1", 1, kind == Kind::Last ? 1 : 0));
}

// Each way of spoiling a file goes with the words that the night must give as the cause.
const struct {
  Unreadable way;
  const char* why;
} kWays[] = {
    {Unreadable::Directory, "it is a directory, not a file"},
    {Unreadable::LinkLoop, "too many levels of symbolic links (a loop of links?)"},
    {Unreadable::FailingReads, "input/output error (the disk or its file system failed)"},
};

TEST(UnreadableGameFiles, TheNightNamesTheFileAndTheCauseAndWritesNothing) {
  // Each file is paired with a night that reads it, since a damaged file that is not read stops
  // nothing. Bingo.Win and "Winners" appear twice because two kinds of night read them. Seven
  // pairs in three ways make 21 nights.
  const struct {
    Kind kind;
    const char* name;
  } kFiles[] = {
      {Kind::Calling, "Bingo.000"}, {Kind::Calling, "Bingo.002"},   {Kind::Calling, "Numbers.000"},
      {Kind::Calling, "Winners"},   {Kind::Confirming, "Bingo.Win"}, {Kind::Last, "Bingo.Win"},
      {Kind::Last, "Winners"},
  };
  for (const auto& file : kFiles) {
    for (const auto& way : kWays) {
      SCOPED_TRACE(std::string(file.name) + " on a " +
                   (file.kind == Kind::Calling ? "calling" : file.kind == Kind::Last ? "last" : "confirmation") +
                   " night, " + bingo::testing::name_of(way.way));
      NightCase c;
      set_up(c, file.kind);
      // The ordinary file goes first, because a directory or a link cannot be made under a name
      // already taken.
      std::filesystem::remove(c.f.dir.path() / file.name);
      bingo::testing::make_unreadable(c.f.dir.path() / file.name, way.way);
      // The directory is compared by descriptions of its entries, as one of them can no longer be
      // compared by its contents. The descriptions are taken after the spoiling, so any difference
      // is the night's doing.
      const std::vector<std::string> before = bingo::testing::described_entries(c.f.dir.path());
      EXPECT_EQ(c.f.run("bingo.cfg event"), exit_status::kFileTrouble);
      EXPECT_EQ(bingo::testing::described_entries(c.f.dir.path()), before);
      EXPECT_TRUE(c.f.transcript_has("Message: " + std::string(file.name) + " cannot be read: " + way.why + "."));
      const std::string summary = night_summary(*c.f.night);
      // rfind() with position 0 can match only at the very start, so this checks the beginning of
      // the summary without searching the rest.
      EXPECT_EQ(summary.rfind("Night: not written: ", 0), 0u) << summary;
      EXPECT_NE(summary.find(std::string(file.name) + " cannot be read: "), std::string::npos) << summary;
    }
  }
}

TEST(UnreadableGameFiles, AConfigurationFileThatCannotBeReadIsNamedWithItsCause) {
  // A directory in place of the configuration file is reported as "access denied", not in the
  // words used for a game file, so this test keeps its own table.
  const struct {
    Unreadable way;
    const char* why;
  } kCases[] = {
      {Unreadable::Directory, "access denied"},
      {Unreadable::LinkLoop, "too many levels of symbolic links (a loop of links?)"},
      {Unreadable::FailingReads, "input/output error (the disk or its file system failed)"},
  };
  for (const auto& way : kCases) {
    SCOPED_TRACE(bingo::testing::name_of(way.way));
    NightCase c;
    set_up(c, Kind::Calling);
    std::filesystem::remove(c.f.dir.path() / "Bingo.CFG");
    bingo::testing::make_unreadable(c.f.dir.path() / "Bingo.CFG", way.way);
    const std::vector<std::string> before = bingo::testing::described_entries(c.f.dir.path());
    // The command line names this file, so failing to open it is a command line error with status
    // 2, where a game file gives status 1. The summary shows the name in capitals, however it was
    // typed.
    EXPECT_EQ(c.f.run("Bingo.CFG EVENT"), exit_status::kCommandLine);
    EXPECT_EQ(bingo::testing::described_entries(c.f.dir.path()), before);
    EXPECT_EQ(night_summary(*c.f.night), "Night: not run: the configuration file BINGO.CFG could not be opened here (" +
                                             std::string(way.why) + "); exit status 2");
  }
}

// What is not there is no trouble: the night goes on as it always has.
TEST(UnreadableGameFiles, AFileThatIsNotThereIsTheNightsOrdinaryBusiness) {
  // The summaries are only beginnings: the numbers called follow in the text and are not what is
  // tested here.
  const struct {
    const char* name;
    const char* summary;
  } kCases[] = {
      {"Bingo.000", "Night: no game; exit status 0"},
      {"Numbers.000", "Night: calling night; numbers "},
      {"Winners", "Night: calling night; numbers "},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    NightCase c;
    set_up(c, Kind::Calling);
    std::filesystem::remove(c.f.dir.path() / k.name);
    EXPECT_EQ(c.f.run("bingo.cfg event"), exit_status::kRan);
    EXPECT_EQ(night_summary(*c.f.night).rfind(k.summary, 0), 0u) << night_summary(*c.f.night);
  }
  // The loop checks only status and summary. This further night looks at the bytes: with "Winners"
  // gone, the new file holds the fresh table, without the entry for Ellen Price.
  NightCase fresh;
  set_up(fresh, Kind::Calling);
  std::filesystem::remove(fresh.f.dir.path() / "Winners");
  fresh.f.run("bingo.cfg event");
  EXPECT_EQ(fresh.f.dir.read("Winners"), gamefiles::fresh_high_score_file());
}

}  // namespace
}  // namespace bingo::numdraw
