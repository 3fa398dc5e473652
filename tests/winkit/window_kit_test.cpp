/*
 * These tests drive a WindowKit that draws through a dossvc::Screen onto a HeadlessConsole, then
 * read the console's video memory back cell by cell. Most share one fixture whose screen is filled
 * with a pattern first, so a cell that was wrongly drawn or wrongly restored differs from what
 * stood there. Table-driven tests open and close a window per case, which leaves the stack empty
 * for the next one. Sounds, delays and stop messages are checked through the lists and text the
 * console records. The stop tests build their own consoles, because a stop arrives as a
 * HeadlessStop exception.
 */
#include "winkit/window_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossvc/video.h"
#include "platform/terminal/headless_console.h"
#include "winkit/centring.h"

namespace bingo::winkit {
namespace {

using platform::Cell;
using platform::HeadlessConsole;
using platform::HeadlessStop;
using platform::Sound;
using platform::VideoMemory;

// Letters repeat after 26 cells and attributes after 7, so a letter and attribute pair comes back
// only after 182 cells. A restore that is off by a column or a row therefore shows up. The
// attributes stay within 1 to 7, apart from the window colours the tests use.
void fill_with_pattern(VideoMemory& video) {
  for (int i = 0; i < platform::kScreenCells; ++i) {
    video.put_index(i, Cell{static_cast<std::uint8_t>('a' + i % 26), static_cast<std::uint8_t>(i % 7 + 1)});
  }
}

// The members are built in the order they are declared, and each takes the one before it: console,
// then screen, then kit. Reordering them would hand a constructor an object that does not exist
// yet.
class WindowKitTest : public ::testing::Test {
 protected:
  // The body runs after the three members are built, so the pattern is the last thing written
  // before a test starts.
  WindowKitTest() { fill_with_pattern(console.video()); }
  HeadlessConsole console;
  dossvc::Screen screen{console};
  WindowKit kit{screen};
  VideoMemory& video() { return console.video(); }
};

// The placed_ fields are the expected corner; rows and columns must come back as they were asked
// for, since a window is moved and never shrunk. The steps combine: left 75 with 79 columns would
// end at column 153, so it goes to 80 - 79 = 1, and the shadow then pushes it to 2. With a shadow,
// a window ending on row 25 moves up one, from top 21 to 20, but a 25-row window is held at row 1.
TEST_F(WindowKitTest, OpenWindowMovesAWindowThatWouldNotFitRuleByRule) {
  struct Case {
    const char* what;
    std::int16_t top, left, rows, columns, shadow;
    std::int16_t placed_top, placed_left;
  };
  const Case cases[] = {
      {"fits as given", 5, 10, 5, 20, 0, 5, 10},
      {"top row and left column below 1", 0, -3, 5, 20, 0, 1, 1},
      {"bottom on row 25 still fits", 21, 10, 5, 20, 0, 21, 10},
      {"past the bottom: top row 25 - rows", 22, 10, 5, 20, 0, 20, 10},
      {"right edge on column 80 still fits", 5, 61, 5, 20, 0, 5, 61},
      {"past the right: left column 80 - columns", 5, 70, 5, 20, 0, 5, 60},
      {"the full screen", 1, 1, 25, 80, 0, 1, 1},
      {"shadow: left column 1 becomes 2", 5, 1, 5, 20, 1, 5, 2},
      {"shadow: left column 0 becomes 1, then 2", 5, 0, 5, 20, 2, 5, 2},
      {"shadow: bottom on row 25 moves up", 21, 10, 5, 20, 1, 20, 10},
      {"shadow: bottom on row 24 stays", 20, 10, 5, 20, 2, 20, 10},
      {"shadow: past the right, then off column 1", 5, 75, 5, 79, 2, 5, 2},
      {"shadow 0 is no shadow", 5, 1, 5, 20, 0, 5, 1},
      {"a full-height window never starts above row 1", 2, 1, 25, 80, 0, 1, 1},
      {"a full-height shadowed window never starts above row 1", 1, 1, 25, 79, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Colour 0x1F, frame style 1 and opening 0 stay fixed, so only the placement varies from case
    // to case.
    kit.open_window(c.top, c.left, c.rows, c.columns, 0x1F, 1, c.shadow, 0);
    EXPECT_EQ(kit.top(), c.placed_top);
    EXPECT_EQ(kit.left(), c.placed_left);
    EXPECT_EQ(kit.rows(), c.rows);
    // 0xDA is the top left corner of a single-line frame in code page 437, so this cell shows both
    // the place and the frame.
    EXPECT_EQ(kit.columns(), c.columns);
    // The window is drawn where it was placed.
    EXPECT_EQ(video().get(c.placed_top, c.placed_left), (Cell{0xDA, 0x1F}));
    kit.close_window();
  }
  EXPECT_EQ(kit.open_count(), 0);
}

// The cases vary the shadow side and the opening, and include windows at the screen's edge, where
// part of the shadow has no cells to save or give back.
TEST_F(WindowKitTest, CloseGivesBackTheScreenBeneathWindowAndShadowByteForByte) {
  struct Case {
    std::int16_t top, left, rows, columns, shadow, opening;
  };
  const Case cases[] = {
      {5, 10, 6, 20, 1, 1}, {5, 10, 6, 20, 2, 2}, {5, 10, 6, 20, 3, 9}, {5, 10, 6, 20, 4, 0},
      {1, 1, 5, 10, 3, 0},    // the shadow row above the screen
      {5, 71, 5, 10, 2, 0},   // the shadow column right of the screen
      {20, 30, 5, 10, 1, 0},  // moved up to make room for the shadow on row 25
      {1, 1, 25, 80, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << "," << c.left << " " << c.rows << "x" << c.columns << " shadow "
                                      << c.shadow);
    // This is a copy by value. A reference would follow the changes and make the last comparison
    // pass whatever happened.
    const VideoMemory before = video();
    kit.open_window(c.top, c.left, c.rows, c.columns, 0x4E, 2, c.shadow, c.opening);
    // Text printed after the opening must vanish on closing too, not just the frame and the
    // shadow.
    kit.window_print(1, "covered");
    // Without this check a kit that drew nothing at all would pass.
    EXPECT_NE(video(), before);
    kit.close_window();
    EXPECT_EQ(video(), before);
  }
}

// The second window covers rows 6-13 and columns 20-49, across the edge of the first at rows 3-12
// and columns 5-44. Closing it must bring back both window and pattern cells, and make the first
// window's place and colour current again.
TEST_F(WindowKitTest, NestedWindowsCloseInStackOrder) {
  const VideoMemory empty = video();
  kit.open_window(3, 5, 10, 40, 0x1F, 2, 2, 0);
  kit.window_title(2, "Below");
  // Taken after the title is drawn, so closing the upper window has to restore the title as well
  // as the frame.
  const VideoMemory with_first = video();
  kit.open_window(6, 20, 8, 30, 0x4F, 1, 1, 1);
  EXPECT_EQ(kit.top(), 6);
  EXPECT_EQ(kit.colour(), 0x4F);
  kit.close_window();
  EXPECT_EQ(video(), with_first);
  EXPECT_EQ(kit.top(), 3);
  EXPECT_EQ(kit.colour(), 0x1F);
  kit.close_window();
  EXPECT_EQ(video(), empty);
}

// The start is first + extent / 2 - length / 2, with both halves kept until the final rounding.
// The cases pair odd and even neighbours on purpose: 18.5 must give 18 while 19.5 must give 20, so
// neither cutting off the fraction nor rounding halves up would pass. A text longer than the
// window may start at 0 or below.
TEST(Centring, StartsAtLeftPlusHalfTheWindowLessHalfTheTextHalvesToEven) {
  struct Case {
    std::int16_t first, extent;
    std::size_t length;
    std::int16_t start;
  };
  const Case cases[] = {
      {10, 20, 4, 18},  // exact
      {10, 20, 3, 18},  // 18.5 goes down to the even 18
      {11, 20, 3, 20},  // 19.5 goes up to the even 20
      {10, 21, 4, 18},  // 18.5 again
      {10, 21, 3, 19},  // exact
      {1, 80, 30, 26},
      {5, 7, 3, 7},     // down a side: 5 + 3.5 - 1.5
      {5, 7, 2, 8},     // 7.5 goes up to the even 8
      {1, 4, 9, -2},    // a text wider than the window: -1.5 goes down to the even -2
      {1, 4, 7, 0},     // -0.5 goes up to the even 0
      {1, 4, 13, -4},   // -3.5 goes down to the even -4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centred_start(c.first, c.extent, c.length), c.start)
        << c.first << " + " << c.extent << "/2 - " << c.length << "/2";
  }
}

// Positions 1 to 3 lie on the top row and 4 to 6 on the bottom row, each as left, centre, right. A
// left title starts two columns in, at 10 + 2 = 12; a right one ends two columns before the edge,
// so "Top" takes 25-27. Centred, "Bottom" starts at 10 + 10 - 3 = 17.
TEST_F(WindowKitTest, TitlesSitOnTheFrameAtTheirPositions) {
  // The window: rows 5-11, columns 10-29.
  struct Case {
    std::int16_t position;
    std::string text;
    int row, column;
  };
  const Case cases[] = {
      {1, "Top", 5, 12},  {2, "Top", 5, 18},  {3, "Top", 5, 25},  {2, "Four", 5, 18},
      {4, "Bot", 11, 12}, {5, "Bot", 11, 18}, {6, "Bot", 11, 25}, {5, "Bottom", 11, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "position " << c.position << " " << c.text);
    kit.open_window(5, 10, 7, 20, 0x1E, 2, 0, 0);
    kit.window_title(c.position, c.text);
    EXPECT_EQ(video().text_at(c.row, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(video().get(c.row, c.column).attr, 0x1E);
    // The frame is untouched on both sides of the title.
    EXPECT_EQ(video().get(c.row, c.column - 1).ch, 0xCD);
    EXPECT_EQ(video().get(c.row, c.column + static_cast<int>(c.text.size())).ch, 0xCD);
    kit.close_window();
  }
}

// Position 7 is the left side and 8 the right. Different lengths are used so that one start is
// exact and the other has to round.
TEST_F(WindowKitTest, SideTitlesRunDownTheSideCentredOnTheRows) {
  // The window: rows 5-11, columns 10-29. "Abc": 5 + 3.5 - 1.5 = row 7; "Ab": 7.5, row 8.
  kit.open_window(5, 10, 7, 20, 0x1E, 1, 0, 0);
  kit.set_colour(0x2F);  // titles take the window's current colour
  kit.window_title(7, "Abc");
  kit.window_title(8, "Ab");
  EXPECT_EQ(video().get(6, 10).ch, 0xB3);
  EXPECT_EQ(video().get(7, 10), (Cell{'A', 0x2F}));
  EXPECT_EQ(video().get(8, 10), (Cell{'b', 0x2F}));
  EXPECT_EQ(video().get(9, 10), (Cell{'c', 0x2F}));
  EXPECT_EQ(video().get(10, 10).ch, 0xB3);
  EXPECT_EQ(video().get(7, 29).ch, 0xB3);
  EXPECT_EQ(video().get(8, 29), (Cell{'A', 0x2F}));
  EXPECT_EQ(video().get(9, 29), (Cell{'b', 0x2F}));
  EXPECT_EQ(video().get(10, 29).ch, 0xB3);

  // Positions 0 and 9 lie just outside 1 to 8 and must draw nothing.
  const VideoMemory before = video();
  kit.window_title(0, "None");
  kit.window_title(9, "None");
  EXPECT_EQ(video(), before);
}

// Rows and columns passed to the print calls count from the window's top left cell, frame
// included: (2, 1) in a window at (5, 10) is row 7, column 11.
TEST_F(WindowKitTest, PrintsCentreOrPlaceTextAndLeaveTheRestOfTheLine) {
  kit.open_window(5, 10, 7, 20, 0x1E, 2, 0, 0);
  kit.window_print_at(2, 1, 0x1E, "..................");  // fills row 7, columns 11-28
  kit.window_print(2, "Hi!");                              // 10 + 10 - 1.5 = 18.5: column 18
  // The dots on both sides must survive, so a centred print may write no more than its own three
  // cells.
  EXPECT_EQ(video().text_at(7, 11, 18), ".......Hi!........");
  EXPECT_EQ(video().get(7, 18).attr, 0x1E);

  kit.window_print_centred(3, 0x70, "Four");
  EXPECT_EQ(video().text_at(8, 18, 4), "Four");
  EXPECT_EQ(video().get(8, 18).attr, 0x70);
  // The cell before the text keeps the window's colour, so the attribute passed to the call
  // reaches the text alone.
  EXPECT_EQ(video().get(8, 17), (Cell{' ', 0x1E}));

  kit.window_print_at(1, 2, 0x4F, "How many");  // (top + 1, left + 2)
  EXPECT_EQ(video().text_at(6, 12, 8), "How many");
  EXPECT_EQ(video().get(6, 12).attr, 0x4F);
}

// With a frame the inside is rows 6-7 and columns 11-16, and it is blanked in the current colour,
// not the colour at opening. Without a frame the outermost cells belong to the inside, which is
// why the second window is filled from offset 0.
TEST_F(WindowKitTest, ClearBlanksTheInsideOrTheWholeUnframedWindow) {
  kit.open_window(5, 10, 4, 8, 0x1E, 1, 0, 0);
  kit.window_print_at(1, 1, 0x70, "xxxxxx");
  kit.window_print_at(2, 1, 0x70, "yyyyyy");
  kit.set_colour(0x3F);
  kit.window_clear();
  EXPECT_EQ(video().text_at(6, 10, 8), "\xB3      \xB3");
  EXPECT_EQ(video().text_at(7, 10, 8), "\xB3      \xB3");
  EXPECT_EQ(video().get(6, 11).attr, 0x3F);
  EXPECT_EQ(video().get(6, 10).attr, 0x1E);  // the frame keeps its colour
  EXPECT_EQ(video().text_at(5, 10, 8), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");

  kit.open_window(15, 10, 2, 8, 0x1E, 0, 0, 0);
  kit.window_print_at(0, 0, 0x70, "zzzzzzzz");
  kit.window_print_at(1, 0, 0x70, "zzzzzzzz");
  kit.window_clear();
  EXPECT_EQ(video().text_at(15, 10, 8), "        ");
  EXPECT_EQ(video().text_at(16, 10, 8), "        ");
  EXPECT_EQ(video().get(16, 17), (Cell{' ', 0x1E}));
  // Column 18 is the first one outside the window. It still holds the pattern, whose attributes
  // end at 7.
  EXPECT_NE(video().get(16, 18).attr, 0x1E);
}

// A setting the kit does not know, such as 7, must stay silent.
TEST_F(WindowKitTest, WindowSoundMarksOpeningAndClosing) {
  struct Case {
    std::int16_t setting;
    bool bell_with_sweep;
    std::vector<Sound> sounds;
  };
  const Case cases[] = {
      {0, false, {}},
      {1, false, {Sound::Click, Sound::Click}},
      {2, false, {Sound::Beep, Sound::Beep}},
      {3, false, {Sound::RisingSweep, Sound::FallingSweep}},
      {7, false, {}},
      // The bell beside the sweep: once, as the window opens; other settings keep theirs.
      {3, true, {Sound::RisingSweep, Sound::Beep, Sound::FallingSweep}},
      {2, true, {Sound::Beep, Sound::Beep}},
      {0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "window_sound " << c.setting << (c.bell_with_sweep ? " with the bell" : ""));
    // A new console for each case starts with an empty sound list, so the comparison covers one
    // opening and one closing exactly.
    HeadlessConsole quiet;
    dossvc::Screen s{quiet};
    WindowKit k{s};
    k.window_sound = c.setting;
    k.bell_with_sweep = c.bell_with_sweep;
    k.open_window(5, 10, 4, 20, 0x1F, 1, 0, 0);
    k.close_window();
    EXPECT_EQ(quiet.sounds(), c.sounds);
  }
}

// The same opening runs twice, first unwatched and then watched. The list is known to be empty
// after the first run, so delays found after the second come from the watched one.
TEST_F(WindowKitTest, OpeningsAreAnimatedOnlyForAWatcher) {
  kit.open_window(5, 10, 7, 30, 0x1F, 2, 1, 1);
  EXPECT_TRUE(console.delays().empty());
  kit.close_window();

  console.set_watched(true);
  kit.open_window(5, 10, 7, 30, 0x1F, 2, 1, 1);
  EXPECT_FALSE(console.delays().empty());
  kit.close_window();
}

// Each block has its own console, so a stop message cannot be left over from the block before.
TEST(WindowKitStops, TheThreeMisusesStopTheProgramWithTheirMessages) {
  {
    HeadlessConsole console;
    dossvc::Screen screen{console};
    WindowKit kit{screen};
    for (int i = 0; i < WindowKit::kCapacity; ++i) kit.open_window(2, 2, 3, 10, 0x1F, 1, 0, 0);
    // The literal pins the capacity itself; the loop alone would follow any change to kCapacity.
    EXPECT_EQ(kit.open_count(), 30);
    EXPECT_THROW(kit.open_window(2, 2, 3, 10, 0x1F, 1, 0, 0), HeadlessStop);
    EXPECT_EQ(console.stop_message(), "Too many windows.");
  }
  {
    HeadlessConsole console;
    dossvc::Screen screen{console};
    WindowKit kit{screen};
    kit.open_window(2, 2, 3, 10, 0x1F, 1, 0, 0);
    kit.close_window();
    EXPECT_THROW(kit.close_window(), HeadlessStop);
    EXPECT_EQ(console.stop_message(), "No window to remove.");
  }
  {
    HeadlessConsole console;
    console.set_video_mode_supported(false);
    dossvc::Screen screen{console};
    // The screen is built outside the expectation, so the stop has to come from the kit's
    // constructor. The mode must be refused before that point.
    EXPECT_THROW(WindowKit kit{screen}, HeadlessStop);
    EXPECT_EQ(console.stop_message(), "Not a supported video mode.");
  }
}

TEST_F(WindowKitTest, WithNoWindowOpenTheWholeScreenIsTheCurrentWindow) {
  EXPECT_EQ(kit.top(), 1);
  EXPECT_EQ(kit.left(), 1);
  EXPECT_EQ(kit.rows(), 25);
  EXPECT_EQ(kit.columns(), 80);
  EXPECT_EQ(kit.frame_style(), 0);
  kit.window_print(12, "Centre");  // 1 + 40 - 3
  EXPECT_EQ(video().text_at(13, 38, 6), "Centre");
  EXPECT_EQ(video().get(13, 38).attr, 0x07);
}

// For style 0x2B0 the character drawn is the low byte, 0xB0, along the top and down the sides
// alike. The last check reads the screen's own frame table, which the kit must have filled for
// that style too.
TEST_F(WindowKitTest, CustomFrameStyleIsSharedWithTheDirectRoutines) {
  kit.open_window(5, 10, 4, 8, 0x1F, 0x2B0, 0, 0);
  EXPECT_EQ(video().text_at(5, 10, 8), std::string(8, '\xB0'));
  EXPECT_EQ(video().get(6, 17).ch, 0xB0);
  EXPECT_EQ(kit.frame_style(), 0x2B0);
  EXPECT_EQ(screen.frames.sides[17], 0xB0);
}

}  // namespace
}  // namespace bingo::winkit
