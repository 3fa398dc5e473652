/*
 * Draws numdraw's console on a headless machine and reads back what a person would have seen. The
 * live screen is console.video(), while console.screens keeps earlier pictures, so a window that
 * has closed again can still be checked there. Most tests call start() first, which sets the pause
 * length and opens the night screen, and then send steps, messages, players or winners to it. The
 * last two tests build their own NightFixture, for whole runs and for printers.
 */
#include <gtest/gtest.h>

#include "dossvc/attributes.h"
#include "night_fixture.h"
#include "numdraw/console/console.h"
#include "numdraw/console/console_screens.h"

namespace bingo::numdraw {
namespace {

using testing::NightFixture;

// Narrows the colour pair to the byte a screen cell holds, so that the comparisons are between
// equal types.
std::uint8_t attr(int fg, int bg) { return static_cast<std::uint8_t>(dossvc::make_attribute(fg, bg)); }

bool row_holds(const platform::VideoMemory& video, int row, std::string_view text) {
  return video.row_text(row).find(text) != std::string::npos;
}

// The text must be on the row, so check row_holds first. find counts from 0 and get from 1, hence
// the + 1: "Players" found at 11 starts in column 12.
std::uint8_t attr_of_text(const platform::VideoMemory& video, int row, std::string_view text) {
  std::size_t column = video.row_text(row).find(text);
  return video.get(row, static_cast<int>(column) + 1).attr;
}

struct ConsoleTest : ::testing::Test {
  NightFixture f;
  // The pause length has to be set before console_start_up, which shows the title window for that
  // long.
  void start(std::int16_t pause_seconds) {
    f.night->settings.pause_seconds = pause_seconds;
    console_start_up(*f.night);
    open_night_screen(*f.night);
  }
};

// The centring check at the end works out like this: columns 2 to 28 are 27 wide, "Players" takes
// 7 and leaves 10 on each side, so it starts in column 12, which is index 11 of row_text.
TEST_F(ConsoleTest, NightScreenWindowsTextsAndColours) {
  start(0);
  const platform::VideoMemory& v = f.console.video();
  struct Expect {
    int row;
    std::string_view text;
    std::uint8_t attribute;
  };
  const Expect expects[] = {
      {2, "Bingo v3.0 Maintenance Program", attr(15, 1)},
      {6, "Players", attr(14, 3)},
      {6, "Winners", attr(15, 4)},
      {20, "Execution Window", attr(15, 1)},
      {21, "Reading the system game stats.", attr(15, 1)},
  };
  // ASSERT rather than EXPECT, because attr_of_text needs the text to be there.
  for (const auto& e : expects) {
    ASSERT_TRUE(row_holds(v, e.row, e.text)) << e.text << " in [" << v.row_text(e.row) << "]";
    EXPECT_EQ(attr_of_text(v, e.row, e.text), e.attribute) << e.text;
  }
  // Frames: the title bar's double line, the Execution Window's single line.
  EXPECT_EQ(v.get(1, 1).ch, 0xC9);
  EXPECT_EQ(v.get(20, 2).ch, 0xDA);
  // The background window shows grey: its background 15 is taken modulo 8.
  EXPECT_EQ(v.get(10, 40).attr, 0x70);
  EXPECT_EQ(f.night->kit.open_count(), 5);
  // "Players" sits centred on the Players window's top frame (columns 2 to 28).
  EXPECT_EQ(v.row_text(6).find("Players"), 11u);
}

TEST_F(ConsoleTest, TitleWindowIsShownForOnePauseAndClosed) {
  start(2);
  // front() on an empty list would be undefined, so the test stops here if no picture was kept.
  ASSERT_FALSE(f.console.screens.empty());
  const platform::VideoMemory& at_title = f.console.screens.front();
  EXPECT_TRUE(row_holds(at_title, 7, "NumDraw v3.0"));
  EXPECT_TRUE(row_holds(at_title, 9, "The Bingo Maintenance Program"));
  EXPECT_EQ(attr_of_text(at_title, 7, "NumDraw"), attr(15, 1));
  EXPECT_EQ(at_title.get(2, 2).attr, attr(1, 15));  // the blue on white screen beneath
  EXPECT_EQ(f.console.pauses().front().requested, std::chrono::seconds(2));
}

TEST_F(ConsoleTest, MessageWindowAndItsSound) {
  start(2);
  show_step(*f.night, "Some step");
  show_message(*f.night, "There is no Numbers file yet.  I will create one now.");
  // The picture from while the message was up; by now the live screen has lost the window.
  const platform::VideoMemory& at_message = f.console.screens.back();
  ASSERT_TRUE(row_holds(at_message, 12, "There is no Numbers file yet."));
  EXPECT_EQ(attr_of_text(at_message, 12, "There is"), attr(15, 1));
  EXPECT_EQ(f.night->kit.window_sound, 0);
  // The same count as before the message, so its window was closed and none of the others with it.
  EXPECT_EQ(f.night->kit.open_count(), 5);
  EXPECT_FALSE(row_holds(f.console.video(), 12, "There is no Numbers"));  // closed again
  EXPECT_TRUE(row_holds(f.console.video(), 21, "Some step"));
  show_message(*f.night, "Will not pick any numbers yet.  No one is playing.", winkit::window_sound::kToneSweep);
  EXPECT_EQ(f.night->kit.window_sound, winkit::window_sound::kToneSweep);
}

// A message longer than the window's 58 columns takes a second line of a taller window;
// a second line still too long loses its middle, never its end (the reason).
TEST_F(ConsoleTest, ALongMessageWrapsAndKeepsItsEnd) {
  start(2);
  // 82 characters: 3 for the drive, 70 D's and 9 for the file name. With the 11 of ": disk full"
  // that makes 93, too long for one line of 58, so the expected second line keeps the first 27 and
  // the last 28 around three dots: 27 + 3 + 28 = 58.
  const std::string long_path = "C:\\" + std::string(70, 'D') + "\\NEWS.TXT";
  // The first text is 59 characters, one more than fits, so only its last word moves down.
  const struct {
    std::string text;
    std::string line1, line2;
  } kCases[] = {
      {"You still have 10000 day(s) before I start picking numbers.", "You still have 10000 day(s) before I start picking",
       "numbers."},
      {"Could not write " + long_path + ": disk full", "Could not write",
       long_path.substr(0, 27) + "..." + (long_path + ": disk full").substr(long_path.size() + 11 - 28)},
  };
  for (const auto& c : kCases) {
    show_message(*f.night, c.text);
    const platform::VideoMemory& shown = f.console.screens.back();
    EXPECT_TRUE(row_holds(shown, 12, c.line1)) << shown.row_text(12);
    EXPECT_TRUE(row_holds(shown, 13, c.line2)) << shown.row_text(13);
    EXPECT_EQ(shown.get(14, 10).ch, 0xC0) << "the window's bottom left corner, one row lower";
    EXPECT_EQ(f.night->transcript.lines().back(), "Message: " + c.text) << "the transcript keeps it whole";
  }
  // Shown after the long ones to prove that the taller window does not stay: the corner is back on
  // row 13.
  show_message(*f.night, "There is no Numbers file yet.  I will create one now.");
  EXPECT_EQ(f.console.screens.back().get(13, 10).ch, 0xC0) << "a message that fits keeps its window";
}

// Player k goes to row 6 + k, so the list runs from row 7 to row 18 and the twelfth name fills it.
TEST_F(ConsoleTest, TwelvePlayersFillTheListWhichThenStartsAgain) {
  start(2);
  for (int k = 1; k <= 11; ++k) list_player(*f.night, "PLAYER " + std::to_string(k));
  // This refers to the live screen, so the checks after players 12 and 13 see their changes
  // without fetching it again.
  const platform::VideoMemory& v = f.console.video();
  EXPECT_EQ(v.text_at(7, 4, 8), "PLAYER 1");
  EXPECT_EQ(v.get(7, 4).attr, attr(0, 3));
  EXPECT_EQ(v.text_at(17, 4, 9), "PLAYER 11");
  list_player(*f.night, "PLAYER 12");
  // Shown at row 18 for its one-second pause, then the list is blanked.
  const platform::VideoMemory& during = f.console.screens.back();
  EXPECT_EQ(during.text_at(18, 4, 9), "PLAYER 12");
  EXPECT_EQ(f.console.pauses().back().requested, std::chrono::seconds(1));
  for (int row = 7; row <= 18; ++row) EXPECT_EQ(v.text_at(row, 4, 23), std::string(23, ' ')) << row;
  EXPECT_EQ(v.get(18, 4).attr, attr(0, 3));
  list_player(*f.night, "PLAYER 13");
  EXPECT_EQ(v.text_at(7, 4, 9), "PLAYER 13");
  // players_row is the row for the next name, one below PLAYER 13 on row 7.
  EXPECT_EQ(f.night->console_state.players_row, 8);
}

// Unlike the players' list this one does not start again. Winner k goes to row 6 + k: W19 lands on
// row 25, the last of the screen, and W20 would need row 26, so it reaches the transcript only.
TEST_F(ConsoleTest, WinnersAreListedInBlackOnRedAndNotDrawnPastRow25) {
  start(0);
  for (int k = 1; k <= 20; ++k) list_winner(*f.night, "W" + std::to_string(k));
  const platform::VideoMemory& v = f.console.video();
  EXPECT_EQ(v.text_at(7, 54, 2), "W1");
  EXPECT_EQ(v.get(7, 54).attr, attr(0, 4));
  EXPECT_EQ(v.text_at(25, 54, 3), "W19");  // below the window, as the list goes on
  EXPECT_EQ(v.row_text(1).find("W20"), std::string::npos);  // no scroll moved the screen
  EXPECT_TRUE(row_holds(v, 2, "Bingo v3.0 Maintenance Program"));
  EXPECT_TRUE(f.night->transcript.lines().back() == "Winner: W20");
  // Listing a winner leaves the text colour at the players' black on 3, not at the red background
  // the name was drawn on.
  EXPECT_EQ(f.night->text.attribute(), attr(0, 3));
}

TEST(ConsolePauses, PausesLastTwoSecondsUnlessEventAndAKeyEndsOne) {
  NightFixture with;
  with.dir.write("BINGO.CFG", testing::config_with_bulletins("No Bulletins", "No Bulletins"));
  // Fed before the run, because run plays the whole night in one call.
  with.console.feed_at(std::chrono::milliseconds(500), platform::Key::character('x'));
  with.run("bingo.cfg");
  const auto& pauses = with.console.pauses();
  // Title, the no-game message and the end screen.
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_EQ(pauses[0].requested, std::chrono::seconds(2));
  EXPECT_TRUE(pauses[0].ended_by_key);
  EXPECT_EQ(pauses[0].waited, std::chrono::milliseconds(500));
  // The key ended one pause only: the next ones last their full time.
  EXPECT_FALSE(pauses[1].ended_by_key);
  EXPECT_EQ(pauses[1].waited, std::chrono::seconds(2));
  EXPECT_EQ(pauses[2].requested, std::chrono::seconds(2));

  // A second fixture, so that the pauses of the first run are not counted here.
  NightFixture event;
  event.dir.write("BINGO.CFG", testing::config_with_bulletins("No Bulletins", "No Bulletins"));
  event.run("bingo.cfg event");
  EXPECT_TRUE(event.console.pauses().empty());
}

TEST(ConsolePrinters, DetectionCountAndDevice) {
  struct Case {
    // Each pair is a port, counted from 0, and the file in printer_dir that receives what is
    // printed there.
    std::vector<std::pair<int, std::string>> printers;
    std::int16_t count;
    std::int16_t port;
    bool available;
  };
  const Case cases[] = {
      {{}, 0, 0, false},
      {{{0, "printer1"}}, 1, 0, true},
      {{{1, "printer2"}}, 1, 1, true},
      {{{0, "printer1"}, {1, "printer2"}}, 2, 0, false},
  };
  for (const auto& c : cases) {
    NightFixture f(c.printers);
    // Fills the count and the port in console_state. Port 0 is also what no printer and two
    // printers give, so the port alone does not tell whether one can be used; only a single
    // printer counts as available.
    find_printer(*f.night);
    EXPECT_EQ(f.night->console_state.printer_count, c.count);
    EXPECT_EQ(f.night->console_state.printer_port, c.port);
    EXPECT_EQ(printer_available(*f.night), c.available);
    if (c.available) {
      printer_line(*f.night, "Numbers are now being called for Bingo!!");
      // printer_line ends the line with CR LF itself; the caller passes the bare text.
      EXPECT_EQ(f.printer_dir.read(c.printers.front().second), "Numbers are now being called for Bingo!!\r\n");
      EXPECT_TRUE(f.transcript_has("Printed: Numbers are now being called for Bingo!!"));
    }
  }
}

}  // namespace
}  // namespace bingo::numdraw
