/*
 * Carries out whole nightly runs in a prepared game directory and checks the bytes, exit status,
 * transcript, screen and sounds they leave. setup() lays out the configuration, stats, players and
 * extra files; run() then plays the night and returns the sorted names of the entries that
 * changed, with a leading "-" for a deleted one. That list is measured against c.before, so a test
 * that writes files after setup() takes a new snapshot before run(). The cases follow a game from
 * waiting through calling and confirmation to its last night, then turn to damaged files and
 * failed writes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gamefiles/config_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "night_fixture.h"

namespace bingo::numdraw {
namespace {

using testing::config_with_bulletins;
using testing::door_player;
using testing::NightCase;
using testing::NightFixture;

// With these words in both places the night reports that bulletins are not requested, yet a
// calling night still writes Bingo.Bul and BingoG.Bul.
const std::string kNoBulletinsConfig = config_with_bulletins("No Bulletins", "No Bulletins");
const std::string kBulletinsConfig = config_with_bulletins("BULLETIN.TXT", "bulletg.txt");

TEST(CommandLineError, WindowTextsCursorAndNoFileTouched) {
  // No configuration name at all and a name with no file behind it must end alike, though the game
  // directory itself is playable.
  for (const char* tail : {"", "missing.cfg event"}) {
    NightCase c;
    c.setup(kNoBulletinsConfig, " 4  5  3  1  0  50  12  0  2  0 \r\n", 4);
    EXPECT_TRUE(c.run(tail).empty()) << tail;
    EXPECT_EQ(c.status, exit_status::kCommandLine);
    const platform::VideoMemory& v = c.f.console.video();
    // Window 7, 20, 7, 41: line n is screen row 7 + n.
    EXPECT_NE(v.row_text(8).find("Command Line Error"), std::string::npos);
    EXPECT_NE(v.row_text(9).find("Command line - Numdraw Bingo.cfg"), std::string::npos);
    EXPECT_NE(v.row_text(11).find("You can use any one of the .CFG files"), std::string::npos);
    EXPECT_NE(v.row_text(12).find("if you are running a Multi Node BBS"), std::string::npos);
    EXPECT_NE(v.row_text(13).find("NumDraw v3.0"), std::string::npos);  // bottom frame
    // In a text-mode attribute the high digit is the background and the low one the letters: 0x4F
    // is bright white on red, while the closing window of a finished night has 0x1F, on blue.
    EXPECT_EQ(v.get(8, 30).attr, 0x4F);
    EXPECT_EQ(v.get(7, 20).ch, 0xC9);
    EXPECT_EQ(v.cursor_row(), 22);
    EXPECT_EQ(v.cursor_column(), 1);
    // The empty tail carries no EVENT, so the missing pause is a property of this error path and
    // not of the option.
    EXPECT_TRUE(c.f.console.pauses().empty());
    EXPECT_TRUE(c.f.console.sounds().empty());
  }
}

TEST(NightKinds, EarlyStopsWriteNothingButTheCountdown) {
  struct Case {
    const char* what;
    std::string stats;
    int players;
    std::vector<std::string> written;
    std::string message;
  };
  // The eighth value of Bingo.000 is the countdown to calling. It drops by one a night while the
  // fourth, the game state, is 0: 3 becomes 2 and -1 becomes -2, and the message shows the new
  // value. A number is printed with a blank or a minus sign in front, hence "have-2". With 75
  // numbers already called the picking step is still announced, but nothing is written.
  const Case cases[] = {
      {"no game", "", 0, {}, "Message: Will not pick any numbers yet.  No one is playing."},
      {"one player", " 1  5  3  1  0  50  12  0  2  0 \r\n", 1, {},
       "Message: Will not pick any numbers yet.  There is only one player."},
      {"waiting", " 4  5  3  0  0  50  12  3  2  0 \r\n", 4, {"Bingo.000"},
       "Message: You still have 2 day(s) before I start picking numbers."},
      {"negative countdown", " 4  5  3  0  0  50  12 -1  2  0 \r\n", 4, {"Bingo.000"},
       "Message: You still have-2 day(s) before I start picking numbers."},
      {"all numbers called", " 4  5  3  1  0  50  12  0  2  0 \r\n", 4, {}, "Step: Picking 5 new number(s)"},
  };
  for (const auto& k : cases) {
    NightCase c;
    // Numbers.000 is full in each row, yet it matters only to the last one; the others stop before
    // any number is picked.
    c.setup(kBulletinsConfig, k.stats, k.players, {{"Numbers.000", " 75 \r\n"}});
    EXPECT_EQ(c.run(), k.written) << k.what;
    EXPECT_EQ(c.status, exit_status::kRan) << k.what;
    EXPECT_TRUE(c.f.transcript_has(k.message)) << k.what;
    // The configuration does ask for bulletins, so their absence shows that the night stopped
    // early.
    EXPECT_FALSE(c.f.dir.exists("BULLETIN.TXT")) << k.what;
  }
  NightCase waiting;
  waiting.setup(kBulletinsConfig, " 4  5  3  0  0  50  12  3  2  0 \r\n", 4);
  waiting.run();
  // Only the countdown moves, 3 to 2. The other nine values must come back unchanged, blanks
  // included, because the door reads the same file.
  EXPECT_EQ(waiting.f.dir.read("Bingo.000"), " 4  5  3  0  0  50  12  2  2  0 \r\n");
}

TEST(NightKinds, TheWindowSoundOfEachKindOfNight) {
  // The title window sweeps up and down; the closing window sweeps up only when the
  // sound was left at 3: after "No one is playing" and on the night the countdown ran out.
  using S = platform::Sound;
  struct Case {
    const char* what;
    std::string stats;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<S> sounds;
  };
  const std::vector<std::pair<std::string, std::string>> numbers = {{"Numbers.000", " 1 \r\n 9 "}};
  // The first rise and fall belong to the title window, so a plain calling night has just those
  // two. The two "ran out" rows differ only in Numbers.000: when it exists, the third sweep is the
  // closing window's; when it has to be created, a rise and a fall follow and the closing window
  // stays silent.
  const Case cases[] = {
      {"no game", "", {}, {S::RisingSweep, S::FallingSweep, S::RisingSweep, S::FallingSweep, S::RisingSweep}},
      {"waiting", " 3  5  3  0  0  50  12  3  2  0 \r\n", {},
       {S::RisingSweep, S::FallingSweep, S::RisingSweep, S::FallingSweep}},
      {"countdown ran out", " 3  5  3  0  0  50  12  1  2  0 \r\n", numbers,
       {S::RisingSweep, S::FallingSweep, S::RisingSweep}},
      {"ran out, Numbers.000 created", " 3  5  3  0  0  50  12  1  2  0 \r\n", {},
       {S::RisingSweep, S::FallingSweep, S::RisingSweep, S::FallingSweep}},
      {"calling night", " 3  5  3  1  0  50  12  0  2  0 \r\n", numbers, {S::RisingSweep, S::FallingSweep}},
      {"bingo", " 3  5  3  1  0  50  12  0  2  0 \r\n", {{"Bingo.002", door_player("ANN", 1, 0)}},
       {S::RisingSweep, S::FallingSweep, S::RisingSweep, S::FallingSweep}},
  };
  for (const auto& k : cases) {
    NightCase c;
    c.setup(kNoBulletinsConfig, k.stats, 3, k.files);
    c.run();
    EXPECT_EQ(c.f.console.sounds(), k.sounds) << k.what;
  }
}

TEST(NightKinds, CountersAtTheEndOfTheirSixteenBitsDoNotWrapAround) {
  struct Case {
    const char* what;
    std::string stats, written, message;
  };
  // One step further would turn -32768 into 32767, or 32767 into -32768, so both counters stay
  // where they are and Bingo.000 keeps its bytes. The days left after a bingo are days_after_bingo
  // - days_since_bingo + 1, here 0 - 32767 + 1 = -32766. A count already past its end goes on
  // below zero and does not terminate the game.
  const Case cases[] = {
      {"calling countdown", " 4  5  3  0  0  50  12 -32768  2  0 \r\n", " 4  5  3  0  0  50  12 -32768  2  0 \r\n",
       "Message: You still have-32768 day(s) before I start picking numbers."},
      {"bingo countdown", " 4  5  0  2  32767  50  12  0  2  0 \r\n", " 4  5  0  2  32767  50  12  0  2  0 \r\n",
       "Step: There are still-32766 day(s) before the game terminates."},
  };
  for (const auto& k : cases) {
    NightCase c;
    c.setup(kBulletinsConfig, k.stats, 4);
    c.run();
    EXPECT_EQ(c.f.dir.read("Bingo.000"), k.written) << k.what;
    EXPECT_TRUE(c.f.transcript_has(k.message)) << k.what << ": " << c.f.transcript().back();
  }
}

TEST(NightKinds, CallingNightWritesNumbersStatsHighScoresAndBulletins) {
  NightCase c;
  c.setup(kBulletinsConfig, " 3  5  3  0  0  50  12  1  2  0 \r\n", 3, {{"Numbers.000", " 3 \r\n 7  3  5 "}});
  // The names stand in byte order, capitals before small letters, which is why bulletg.txt comes
  // last. The vectors are compared element by element, so a new entry must go in its sorted place.
  std::vector<std::string> expected = {"BULLETIN.TXT", "Bingo.000", "Bingo.Bul", "BingoG.Bul",
                                       "Numbers.000",  "Winners",   "bulletg.txt"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.status, exit_status::kRan);
  // The countdown ran out tonight: calling begins in the same run.
  EXPECT_EQ(c.f.dir.read("Bingo.000"), " 3  5  3  1  0  50  12  0  2  0 \r\n");
  // Tonight's five picks come first, one from each column of fifteen (B 1-15, I 16-30, N 31-45, G
  // 46-60, O 61-75). The earlier numbers follow in rising order, so 7 3 5 becomes 3 5 7, and the
  // count is 3 + 5 = 8.
  EXPECT_EQ(c.f.dir.read("Numbers.000"), " 8 \r\n 1  16  34  46  68  3  5  7 ");
  // No "Winners" file was laid out, so the calling night starts a fresh table.
  EXPECT_EQ(c.f.dir.read("Winners"), gamefiles::fresh_high_score_file());
  std::string news = c.f.dir.read("BULLETIN.TXT");
  EXPECT_NE(news.find("These are todays new numbers --> B-1  I-16  N-34  G-46  O-68  \r\n"), std::string::npos);
  EXPECT_NE(news.find("Current as of 03-04-2026 21:05:09"), std::string::npos);
  EXPECT_EQ(c.f.night->decided.called_count, 8);
  // The whole transcript is compared, so an extra line fails as surely as a missing one. The
  // players are read before the picking because a bingo found there turns the night into a
  // countdown with no new numbers.
  const std::vector<std::string> transcript = {
      "Step: Reading the system game stats.",
      "Step: Reading the users games and checking for Bingo(s)",
      "Player: PLAYER 1",
      "Player: PLAYER 2",
      "Player: PLAYER 3",
      "Step: Picking 5 new number(s)",
      "Step: Updating ANSI and ASCII Bulletins",
  };
  EXPECT_EQ(c.f.transcript(), transcript);
  // The closing window is left on the screen over the cleared night screen.
  const platform::VideoMemory& v = c.f.console.video();
  EXPECT_NE(v.row_text(8).find("NumDraw v3.0"), std::string::npos);
  EXPECT_NE(v.row_text(9).find("The Bingo Maintenance Program"), std::string::npos);
  EXPECT_EQ(v.get(7, 20).ch, 0xC9);
  EXPECT_EQ(v.get(8, 30).attr, 0x1F);
  // The night screen's heading must be gone; a closing window drawn without clearing first would
  // leave it in row 2.
  EXPECT_EQ(v.row_text(2).find("Bingo v3.0"), std::string::npos);
}

TEST(NightKinds, FirstCallingNightCreatesNumbersAndPrints) {
  // What the night prints can be read back from printer_dir under the name given here.
  NightCase c({{0, "printer1"}});
  // The countdown is already 0 while the state is still 0. That starts the calling just as a
  // countdown of 1 does, and two numbers a night give the picks 1 and 16.
  c.setup(kNoBulletinsConfig, " 2  2  3  0  0  50  12  0  2  0 \r\n", 2);
  std::vector<std::string> expected = {"Bingo.000", "Bingo.Bul", "BingoG.Bul", "Numbers.000", "Winners"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.f.dir.read("Numbers.000"), " 2 \r\n 1  16 ");
  EXPECT_TRUE(c.f.transcript_has("Message: There is no Numbers file yet.  I will create one now."));
  EXPECT_TRUE(c.f.transcript_has("Step: Bulletins are not requested"));
  EXPECT_EQ(c.f.printer_dir.read("printer1"), "Numbers are now being called for Bingo!!\r\n");
}

TEST(NightKinds, AnEmptyNumbersFileAndNoPlayersStillCallNumbersWithoutTheCreationMessage) {
  NightCase c({{0, "printer1"}});
  // The file exists but counts no numbers. The picks are the same as when it is missing, yet
  // neither the creation message nor the printed notice appears. A stats file with 0 players does
  // not stop the night either, unlike one with a single player.
  c.setup(kNoBulletinsConfig, " 0  2  3  0  0  50  12  0  2  0 \r\n", 0, {{"Numbers.000", " 0 \r\n"}});
  c.run();
  EXPECT_EQ(c.f.dir.read("Numbers.000"), " 2 \r\n 1  16 ");
  EXPECT_FALSE(c.f.transcript_has("Message: There is no Numbers file yet.  I will create one now."));
  EXPECT_FALSE(c.f.printer_dir.exists("printer1"));
}

TEST(NightKinds, BingoCountdownConfirmsFlaggedPlayersInOrder) {
  NightCase c({{1, "printer2"}});
  c.setup(kBulletinsConfig, " 4  5  3  1  0  50  12  0  2  0 \r\n", 4);
  // The arguments after the name are the bingo flag, the confirmed flag and the number of cards.
  // Players 2 and 4 are flagged but unconfirmed, so the night has work to do on them; player 3 was
  // confirmed before and must be left alone.
  c.f.dir.write("Bingo.002", door_player("SMITH, ANN", 1, 0, 2));
  c.f.dir.write("Bingo.003", door_player("EARLIER", 1, 1));
  c.f.dir.write("Bingo.004", door_player("DOE", 1, 0));
  // Without a new snapshot the three player files written above would count as changes of the
  // night, and Bingo.003 would wrongly appear in the list.
  c.before = c.f.snapshot();
  std::vector<std::string> expected = {"Bingo.000", "Bingo.002", "Bingo.004", "Bingo.Win"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.status, exit_status::kRan);
  // The state goes from 1 to 2 and the days since the bingo from 0 to 1. Numbers.000 is not in the
  // list above: a night that confirms a bingo calls nothing.
  EXPECT_EQ(c.f.dir.read("Bingo.000"), " 4  5  3  2  1  50  12  0  2  0 \r\n");
  EXPECT_EQ(c.f.dir.read("Bingo.Win"), "SMITH, ANN\r\nDOE\r\n");
  std::string ann = c.f.dir.read("Bingo.002");
  // After the name come the card count 2, the bingo flag 1 and the confirmed flag, now 1. The
  // prefix is 12 bytes of name line and three lines of 5 bytes, 27 in all.
  EXPECT_EQ(ann.substr(0, 27), "SMITH, ANN\r\n 2 \r\n 1 \r\n 1 \r\n");
  EXPECT_NE(ann.find(" 1  2  3  4  5 \r\n"), std::string::npos);
  EXPECT_NE(ann.find(" 22  23  24  25  26 \r\n"), std::string::npos);  // the second card
  EXPECT_EQ(c.f.printer_dir.read("printer2"),
            "NumDraw has confirmed SMITH, ANN has a bingo.\r\nNumDraw has confirmed DOE has a bingo.\r\n");
  EXPECT_TRUE(c.f.transcript_has("Winner: SMITH, ANN"));
  EXPECT_FALSE(c.f.transcript_has("Winner: EARLIER"));
  // The printer's lines go out after the commit, so the countdown is the last step, not
  // the last line.
  const std::vector<std::string>& lines = c.f.transcript();
  // The search runs backwards to find the last step. base() of the reverse iterator points one
  // past the line found, so the range from there to the end holds just the printed lines.
  const auto last_step =
      std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) { return line.starts_with("Step: "); });
  ASSERT_NE(last_step, lines.rend());
  // On the first night after the bingo the sum is 3 - 1 + 1 = 3 days.
  EXPECT_EQ(*last_step, "Step: There are still 3 day(s) before the game terminates.");
  EXPECT_EQ(std::vector<std::string>(last_step.base(), lines.end()),
            (std::vector<std::string>{"Printed: NumDraw has confirmed SMITH, ANN has a bingo.",
                                      "Printed: NumDraw has confirmed DOE has a bingo."}));
  // Two bingo windows, each for a pause of its own: none with EVENT.
  EXPECT_TRUE(c.f.console.pauses().empty());
}

TEST(NightKinds, AWinnerListedByANightThatEndedBeforeTheConfirmationIsNotListedTwice) {
  // The night before was ended between its append to Bingo.Win and the rewrite of
  // DOE's file; a second BOB is flagged tonight beside a BOB confirmed long ago.
  NightCase c;
  c.setup(kBulletinsConfig, " 3  5  3  1  0  50  12  0  2  0 \r\n", 3,
          {{"Bingo.Win", "BOB\r\nDOE\r\n"}});
  c.f.dir.write("Bingo.001", door_player("BOB", 1, 1));
  c.f.dir.write("Bingo.002", door_player("DOE", 1, 0));
  c.f.dir.write("Bingo.003", door_player("BOB", 1, 0));
  c.before = c.f.snapshot();
  std::vector<std::string> expected = {"Bingo.000", "Bingo.002", "Bingo.003", "Bingo.Win"};
  EXPECT_EQ(c.run(), expected);
  // Each listing stands for one player. The first BOB is taken by player 1, confirmed earlier, and
  // DOE's line already covers player 2, so only player 3 is appended.
  EXPECT_EQ(c.f.dir.read("Bingo.Win"), "BOB\r\nDOE\r\nBOB\r\n");
  EXPECT_EQ(c.f.dir.read("Bingo.002").substr(0, 20), "DOE\r\n 1 \r\n 1 \r\n 1 \r\n");
  // DOE is still announced and his file rewritten, though his name was listed before tonight; only
  // the second listing is left out.
  EXPECT_TRUE(c.f.transcript_has("Winner: DOE"));
}

// Two players of one name flagged on one night are two winners: the first one's listing
// tonight does not pass for the second one's.
TEST(NightKinds, TwoPlayersOfOneNameConfirmedTonightAreBothListed) {
  NightCase c;
  c.setup(kBulletinsConfig, " 2  5  3  1  0  50  12  0  2  0 \r\n", 2, {{"Bingo.Win", "DOE\r\n"}});
  c.f.dir.write("Bingo.001", door_player("BOB", 1, 0));
  c.f.dir.write("Bingo.002", door_player("BOB", 1, 0));
  c.before = c.f.snapshot();
  const std::vector<std::string> expected = {"Bingo.000", "Bingo.001", "Bingo.002", "Bingo.Win"};
  EXPECT_EQ(c.run(), expected);
  // Neither BOB has a listing from before tonight, so two lines are added, after the DOE that was
  // already there.
  EXPECT_EQ(c.f.dir.read("Bingo.Win"), "DOE\r\nBOB\r\nBOB\r\n");
}

// The files as a door or an editor may leave them: the player's first values on the
// name's line, and a Bingo.Win that ends in a Ctrl-Z or without its last line end. The
// bingo is confirmed, and each winner stands whole on a line Bingo.Win's reader sees.
TEST(NightKinds, AConfirmationReadsValuesOnTheNameLineAndAddsAfterAnEndedLastLine) {
  // One card, flagged and unconfirmed, with all three values behind the name, separated by commas.
  // Five rows of five cells make up the card.
  std::string bob = "Bob Ray,1,1,0\r\n";
  for (int row = 0; row < 5; ++row) bob += " 1  2  3  4  5 \r\n";
  const struct {
    const char* what;
    std::string winners_before;
    std::string winners_after;
  } kCases[] = {
      {"no Bingo.Win yet", "", "Bob Ray\r\n"},
      {"a Ctrl-Z at its end", "Carol Kings\r\n\x1A", "Carol Kings\r\nBob Ray\r\n"},
      {"no line end after the last name", "Carol Kings", "Carol Kings\r\nBob Ray\r\n"},
      {"a bare LF, then a Ctrl-Z and what an editor left after it", "Carol Kings\n\x1Ajunk", "Carol Kings\nBob Ray\r\n"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    NightCase c;
    std::vector<std::pair<std::string, std::string>> extra = {{"Bingo.002", bob}};
    // An empty string here means that no Bingo.Win is laid out, not that an empty one is.
    if (!k.winners_before.empty()) extra.emplace_back("Bingo.Win", k.winners_before);
    c.setup(kBulletinsConfig, " 3  5  3  1  0  50  12  0  2  0 \r\n", 3, extra);
    c.f.dir.write("Bingo.002", bob);
    c.before = c.f.snapshot();
    c.run();
    EXPECT_EQ(c.status, exit_status::kRan);
    EXPECT_TRUE(c.f.transcript_has("Winner: Bob Ray"));
    EXPECT_EQ(c.f.dir.read("Bingo.Win"), k.winners_after);
    // The rewritten file has each value on a line of its own, whatever layout it was read from.
    EXPECT_EQ(c.f.dir.read("Bingo.002").substr(0, 24), "Bob Ray\r\n 1 \r\n 1 \r\n 1 \r\n");
  }
}

TEST(NightKinds, ADamagedBingoWinOnAConfirmationNightStopsItBeforeAnyWrite) {
  NightCase c;
  std::string hundred;
  // W0 to W99 make 100 names, one more than the file may hold.
  for (int i = 0; i < 100; ++i) hundred += "W" + std::to_string(i) + "\r\n";
  c.setup(kBulletinsConfig, " 2  5  3  1  0  50  12  0  2  0 \r\n", 2, {{"Bingo.Win", hundred}});
  c.f.dir.write("Bingo.002", door_player("DOE", 1, 0));
  c.before = c.f.snapshot();
  // DOE's bingo is waiting to be confirmed, but Bingo.Win is read before anything is written, so
  // Bingo.002 stays unconfirmed as well.
  EXPECT_TRUE(c.run().empty());
  EXPECT_EQ(c.status, exit_status::kFileTrouble);
  EXPECT_TRUE(c.f.transcript_has("Message: Bingo.Win holds more than 99 winners."));
}

TEST(NightKinds, ABingoConfirmedOnANightThatLostItsBingo000StillStopsTheCalling) {
  // The night that confirmed EARLIER could not write game_state 2 into Bingo.000 (a kill
  // or a full disk): tonight must count down, not call numbers again.
  NightCase c;
  c.setup(kBulletinsConfig, " 3  5  3  1  0  50  12  0  2  0 \r\n", 3,
          {{"Bingo.Win", "EARLIER\r\n"}});
  c.f.dir.write("Bingo.002", door_player("EARLIER", 1, 1));
  c.before = c.f.snapshot();
  std::vector<std::string> expected = {"Bingo.000"};
  EXPECT_EQ(c.run(), expected);
  // The confirmed flag in Bingo.002 outweighs the state 1 in Bingo.000: the state is set to 2 and
  // this night counts as day 1.
  EXPECT_EQ(c.f.dir.read("Bingo.000"), " 3  5  3  2  1  50  12  0  2  0 \r\n");
  EXPECT_FALSE(c.f.dir.exists("Numbers.000"));
}

TEST(NightKinds, AnEarlierBingoCountsDownWithoutCheckingTheFilesOnlyTheDrawReads) {
  // Bingo.000 still says calling (game_state 1), but EARLIER's bingo is confirmed: the
  // night counts down and never reads Numbers.000 or "Winners", so their damage cannot stop it.
  NightCase c;
  // The same repeated 5 and the same text score stop a calling night with file trouble in the
  // DamagedFiles table.
  c.setup(kBulletinsConfig, " 3  5  3  1  0  50  12  0  2  0 \r\n", 3,
          {{"Bingo.Win", "EARLIER\r\n"}, {"Numbers.000", " 2 \r\n 5  5 "}, {"Winners", "ANN, lots \r\n"}});
  c.f.dir.write("Bingo.002", door_player("EARLIER", 1, 1));
  c.before = c.f.snapshot();
  std::vector<std::string> expected = {"Bingo.000"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.status, exit_status::kRan);
  EXPECT_EQ(c.f.dir.read("Bingo.000"), " 3  5  3  2  1  50  12  0  2  0 \r\n");
}

TEST(NightKinds, LastNightPaysTheWinnersDeletesTheGameAndAnnouncesANewOne) {
  NightCase c;
  // State 2 with 3 days since the bingo out of 3 allowed leaves 3 - 4 + 1 = 0 days once tonight is
  // counted, and that ends the game. Bingo.013 lies beyond the 12 players of this game and must
  // survive the deletion.
  c.setup(kBulletinsConfig, " 12  5  3  2  3  80  10  0  10  0 \r\n", 12,
          {{"Numbers.000", " 3 \r\n 7  3  5 "}, {"Bingo.Win", "ANN\r\nBOB\r\n"}, {"Bingo.013", "KEEP\r\n"}});
  std::vector<std::string> expected = {"-Bingo.000", "-Bingo.001", "-Bingo.002", "-Bingo.003", "-Bingo.004",
                                       "-Bingo.005", "-Bingo.006", "-Bingo.007", "-Bingo.008", "-Bingo.009",
                                       "-Bingo.010", "-Bingo.011", "-Bingo.012", "-Bingo.Win", "-Numbers.000",
                                       "BULLETIN.TXT", "Bingo.Bul", "BingoG.Bul", "Winners", "bulletg.txt"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.status, exit_status::kRan);
  // Cash 100 at 80 percent for two winners: 40 each.
  std::string winners = c.f.dir.read("Winners");
  // Ten cards at a price of 10 make the cash of 100; 80 percent is 80, and half of that is 40.
  EXPECT_EQ(winners.substr(0, 20), "ANN, 40 \r\nBOB, 40 \r\n");
  EXPECT_NE(c.f.dir.read("BULLETIN.TXT").find("A new game has started!  Get your cards now!!!"), std::string::npos);
  EXPECT_TRUE(c.f.transcript_has("Step: Terminating game and updating the High Score Bulletin"));
  EXPECT_TRUE(c.f.transcript_has("Step: Deleted the old files and reset the game.  You are ready to start again!"));
  // The last night does not go through the players' games.
  EXPECT_FALSE(c.f.transcript_has("Player: PLAYER 1"));
}

TEST(NightKinds, LastNightWithoutBingoWinStillResets) {
  NightCase c;
  c.setup(kNoBulletinsConfig, " 2  5  3  2  3  80  10  0  10  0 \r\n", 2);
  // Neither Bingo.Win nor Numbers.000 existed, so neither shows up as deleted, and with no winner
  // to pay the high-score table is the fresh one.
  std::vector<std::string> expected = {"-Bingo.000", "-Bingo.001", "-Bingo.002", "Bingo.Bul", "BingoG.Bul",
                                       "Winners"};
  EXPECT_EQ(c.run(), expected);
  EXPECT_EQ(c.status, exit_status::kRan);
  EXPECT_EQ(c.f.dir.read("Winners"), gamefiles::fresh_high_score_file());
}

TEST(DamagedFiles, NameTheFileAndLeaveEveryGameFileAsItWas) {
  struct Case {
    const char* what;
    std::string stats;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;
  };
  const std::string calling = " 3  5  3  1  0  50  12  1  2  0 \r\n";
  std::string hundred_winners;
  for (int i = 0; i < 100; ++i) hundred_winners += "W" + std::to_string(i) + "\r\n";
  // Each row damages one file that its night reads. Damage in the last player's file, or in a file
  // read after the players, must still be found before the first write; otherwise part of the game
  // would already have moved on. The last row has a bingo whose empty name could not stand as a
  // line in Bingo.Win.
  const Case cases[] = {
      {"stats end early", " 3  5  3 ", {}, "Message: Bingo.000 ends before the game state."},
      {"stats text", " 3  5  3  x  0  50  12  1  2  0 ", {}, "Message: Bingo.000 holds \"x\" where the game state belongs."},
      {"too many players", " 100  5  3  1  0  50  12  0  2  0 ", {}, "Message: Bingo.000 holds 100 players, more than 99."},
      {"player missing", calling, {{"-Bingo.002", ""}},
       "Message: Bingo.002 is missing, though 3 players are in the game."},
      {"player at the end damaged", calling, {{"Bingo.003", "LAST\r\n 9 \r\n 0 \r\n 0 \r\n"}},
       "Message: Bingo.003 holds a card count of 9, not 1 to 5."},
      {"bingo with cards missing", calling, {{"Bingo.003", "LAST\r\n 1 \r\n 1 \r\n 0 \r\n 1  2 "}},
       "Message: Bingo.003 ends before cell 3 of card 1."},
      {"numbers repeated", calling, {{"Numbers.000", " 2 \r\n 5  5 "}}, "Message: Numbers.000 calls 5 twice."},
      {"numbers count", calling, {{"Numbers.000", " 80 \r\n"}},
       "Message: Numbers.000 holds 80 as the count of called numbers, not 0 to 75."},
      {"winners score", calling, {{"Winners", "ANN, lots \r\n"}},
       "Message: Winners holds \"lots\" where the score of line 1 belongs."},
      {"bingo win too long", " 3  5  3  2  3  50  12  0  2  0 ", {{"Bingo.Win", hundred_winners}},
       "Message: Bingo.Win holds more than 99 winners."},
      {"a bingo to confirm with no name", calling, {{"Bingo.003", door_player("", 1, 0)}},
       "Message: Bingo.003 holds a name that cannot be written to Bingo.Win whole."},
  };
  for (const auto& k : cases) {
    NightCase c;
    c.setup(kBulletinsConfig, k.stats, 3, {{"Numbers.000", " 1 \r\n 9 "}});
    for (const auto& [name, bytes] : k.files) {
      // A leading "-" in a row's file name means that the file is to be removed, not written.
      if (name[0] == '-') std::filesystem::remove(c.f.dir.path() / name.substr(1));
      else c.f.dir.write(name, bytes);
    }
    // Taken after the damage is done, so that the comparison shows only what the night itself
    // changed.
    c.before = c.f.snapshot();
    EXPECT_TRUE(c.run().empty()) << k.what;
    EXPECT_TRUE(c.f.transcript_has(k.message)) << k.what << ": " << c.f.transcript().back();
    EXPECT_EQ(c.status, exit_status::kFileTrouble) << k.what;
  }
}

TEST(FailedWrites, ABulletinThatCannotBeWrittenStopsTheNightWithNothingWritten) {
  NightCase c;
  // Only the first bulletin leads to a missing directory. The second could be written, but it must
  // not be left behind, nor may Bingo.000 or Numbers.000 move on without the bulletins.
  c.setup(config_with_bulletins("C:\\NO_SUCH_DIR_FOR_BINGO\\NEWS.TXT", "bulletg.txt"),
          " 3  5  3  1  0  50  12  0  2  0 \r\n", 3);
  EXPECT_EQ(c.run(), std::vector<std::string>{});
  EXPECT_EQ(c.status, exit_status::kFileTrouble);
  // Drive C is / on Linux, the machine's own C: on Windows: the message names where it leads.
#ifdef _WIN32
  const std::string host = "C:/NO_SUCH_DIR_FOR_BINGO/NEWS.TXT";
#else
  const std::string host = "/NO_SUCH_DIR_FOR_BINGO/NEWS.TXT";
#endif
  // The message gives the name as configured, then the host path it leads to, then the cause.
  EXPECT_TRUE(c.f.transcript_has("Message: Could not write C:\\NO_SUCH_DIR_FOR_BINGO\\NEWS.TXT (" + host + "): path not found"));
  EXPECT_TRUE(c.f.transcript_has("Message: Nothing of tonight's run was written.")) << c.f.transcript().back();
}

}  // namespace
}  // namespace bingo::numdraw
