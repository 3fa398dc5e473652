/*
 * Draws text, filled rectangles, frames, shadows and windows on an in-memory console, copies saved
 * cells back to it and unpacks compressed screens into byte buffers. Tests that look for stray
 * writes fill the screen with a known pattern, keep a copy, call a routine and compare. A Screen
 * ties a console to its own frame tables and video settings, which carry over between calls on it.
 * Window openings are followed through a console that copies the screen at each pause. Rows and
 * columns count from 1, byte offsets from 0.
 */
#include "dossvc/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/terminal/headless_console.h"

namespace bingo::dossvc {
namespace {

using platform::Cell;
using platform::HeadlessConsole;
using platform::VideoMemory;

// A screen of distinct cells, so that any cell a routine touches shows.
void fill_with_pattern(VideoMemory& video) {
  // Characters run from a to z and attributes from 1 to 7, so a capital, a blank, a frame
  // character or an attribute above 7 differs from what was there.
  for (int i = 0; i < platform::kScreenCells; ++i) {
    video.put_index(i, Cell{static_cast<std::uint8_t>('a' + i % 26), static_cast<std::uint8_t>(i % 7 + 1)});
  }
}

// The cells where two screens differ, as (row, column).
std::vector<std::pair<int, int>> changed_cells(const VideoMemory& before, const VideoMemory& after) {
  // Rows first, then columns within a row; expected lists must be in that order. A cell rewritten
  // with what it already held does not show.
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      if (!(before.get(row, column) == after.get(row, column))) cells.emplace_back(row, column);
    }
  }
  return cells;
}

class VideoTest : public ::testing::Test {
 protected:
  VideoTest() { fill_with_pattern(console.video()); }
  HeadlessConsole console;
  Screen screen{console};
};

TEST_F(VideoTest, PrintAtWritesOneCellPerCharacterAndRunsOnIntoTheNextRow) {
  const VideoMemory before = console.video();
  print_at(screen, 3, 5, 0x1E, "");
  EXPECT_EQ(console.video(), before);

  // From column 78, W, X and Y fill the row to column 80 and Z goes to row 4, column 1.
  print_at(screen, 3, 78, 0x11E, "WXYZ");  // only the low byte is an attribute
  EXPECT_EQ(console.video().get(3, 78), (Cell{'W', 0x1E}));
  EXPECT_EQ(console.video().get(3, 80), (Cell{'Y', 0x1E}));
  EXPECT_EQ(console.video().get(4, 1), (Cell{'Z', 0x1E}));
  EXPECT_EQ(changed_cells(before, console.video()).size(), 4u);

  print_at(screen, 25, 79, 0x70, "ABC");  // C would lie past the last cell
  EXPECT_EQ(console.video().get(25, 80), (Cell{'B', 0x70}));
  // `before` is still the first copy, so the count adds up: 4 cells from the call above and A and
  // B from this one.
  EXPECT_EQ(changed_cells(before, console.video()).size(), 6u);
}

TEST_F(VideoTest, FillRectCoversExactlyItsRectangleAndNothingWhenEmpty) {
  const VideoMemory before = console.video();
  // Zero rows, or a negative number of columns, is an empty rectangle.
  fill_rect(screen, 4, 6, 0, 5, 0x1F, '*');
  fill_rect(screen, 4, 6, 3, -1, 0x1F, '*');
  EXPECT_EQ(console.video(), before);

  fill_rect(screen, 4, 6, 2, 3, 0x2F, '*');
  const auto changed = changed_cells(before, console.video());
  const std::vector<std::pair<int, int>> expected{{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(console.video().get(5, 8), (Cell{'*', 0x2F}));

  // Rows 24 to 25 and columns 79 to 80 are visible, 2 x 2 cells; what passes column 80 is cut off,
  // not carried into the next row as print_at does.
  fill_rect(screen, 24, 79, 5, 5, 0x2F, '#');  // reaches past the screen: only its visible part
  EXPECT_EQ(console.video().get(25, 80), (Cell{'#', 0x2F}));
  EXPECT_EQ(changed_cells(before, console.video()).size(), 6u + 4u);
}

// The frame characters of every style, corners, sides, top edge and bottom edge.
struct FrameCase {
  // 0 to 17 select a table entry. In the two larger values the low byte is itself the character
  // for the whole border, so 2B0h draws B0h.
  int style;
  std::uint8_t top_left, top_right, bottom_left, bottom_right, sides, top_edge, bottom_edge;
};
// Styles 15 and 16 are styles 1 and 2 with 11h in the top left corner. Style 17 is the custom
// entry, blank until a style such as 2B0h sets it.
const FrameCase kFrames[] = {
    {0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  {1, 0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4, 0xC4},
    {2, 0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD, 0xCD},  {3, 0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4, 0xC4},
    {4, 0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD, 0xCD},  {5, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},
    {6, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  {7, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},
    {8, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  {9, 0xDF, 0xDF, 0x20, 0x20, 0x20, 0xDF, 0x20},
    {10, 0xDF, 0xDF, 0xDC, 0xDC, 0x20, 0xDF, 0xDC}, {11, 0xC4, 0xC4, 0xC4, 0xC4, 0x20, 0xC4, 0xC4},
    {12, 0xCD, 0xCD, 0xCD, 0xCD, 0x20, 0xCD, 0xCD}, {13, 0xB3, 0xB3, 0xB3, 0xB3, 0xB3, 0x20, 0x20},
    {14, 0xBA, 0xBA, 0xBA, 0xBA, 0xBA, 0x20, 0x20}, {15, 0x11, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4, 0xC4},
    {16, 0x11, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD, 0xCD}, {17, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0x2B0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0}, {0x1C5, 0xC5, 0xC5, 0xC5, 0xC5, 0xC5, 0xC5, 0xC5},
};

TEST_F(VideoTest, DrawFrameUsesEachStylesCharactersOnlyOnTheBorder) {
  // A frame of 4 rows and 6 columns at row 5, column 10: rows 5-8, columns 10-15.
  for (const FrameCase& f : kFrames) {
    SCOPED_TRACE(::testing::Message() << "frame style " << f.style);
    // A new console and Screen for each style, since a custom byte would otherwise stay in entry
    // 17 for the next one.
    HeadlessConsole fresh;
    fill_with_pattern(fresh.video());
    const VideoMemory before = fresh.video();
    Screen s{fresh};
    draw_frame(s, 5, 10, 4, 6, 0x1F, static_cast<std::int16_t>(f.style));
    const VideoMemory& v = fresh.video();
    auto at = [&](int row, int column) { return v.get(row, column); };
    EXPECT_EQ(at(5, 10), (Cell{f.top_left, 0x1F}));
    EXPECT_EQ(at(5, 15), (Cell{f.top_right, 0x1F}));
    EXPECT_EQ(at(8, 10), (Cell{f.bottom_left, 0x1F}));
    EXPECT_EQ(at(8, 15), (Cell{f.bottom_right, 0x1F}));
    for (int column = 11; column <= 14; ++column) {
      EXPECT_EQ(at(5, column), (Cell{f.top_edge, 0x1F})) << "column " << column;
      EXPECT_EQ(at(8, column), (Cell{f.bottom_edge, 0x1F})) << "column " << column;
    }
    for (int row = 6; row <= 7; ++row) {
      EXPECT_EQ(at(row, 10), (Cell{f.sides, 0x1F})) << "row " << row;
      EXPECT_EQ(at(row, 15), (Cell{f.sides, 0x1F})) << "row " << row;
    }
    // 6 + 6 + 2 + 2 border cells and nothing else.
    EXPECT_EQ(changed_cells(before, v).size(), 16u);
  }
}

TEST_F(VideoTest, CustomFrameByteStaysInTheScreensTablesAsEntry17) {
  draw_frame(screen, 2, 2, 3, 3, 0x07, 0x2B0);
  EXPECT_EQ(screen.frames.top_left[17], 0xB0);
  EXPECT_EQ(screen.frames.edges[17], 0xB0);
  // Style 17 now draws with the byte the first call stored; row 11, column 12 is the right side of
  // this 3 x 3 frame.
  draw_frame(screen, 10, 10, 3, 3, 0x07, 17);
  EXPECT_EQ(console.video().get(10, 10).ch, 0xB0);
  EXPECT_EQ(console.video().get(11, 12).ch, 0xB0);

  // Another screen context has its own tables: its entry 17 is still blank.
  HeadlessConsole other_console;
  Screen other{other_console};
  draw_frame(other, 10, 10, 3, 3, 0x07, 17);
  EXPECT_EQ(other_console.video().get(10, 10).ch, 0x20);
  // The defaults themselves are untouched too, so a screen made later starts blank in entry 17.
  EXPECT_EQ(FrameTables{}.sides[17], 0x20);
}

TEST_F(VideoTest, DrawShadowBlanksTwoStripsInAttribute88h) {
  // The window is rows 10-12, columns 20-23 (3 rows, 4 columns).
  struct Case {
    // Both strips are the window's edge moved one cell towards the shadow. For shadow 1 that is
    // column 19 for rows 11 to 13 and row 13 for columns 19 to 22: 3 + 4 cells that share the
    // corner (13, 19), so 6 in all.
    int shadow;
    int strip_column, strip_first_row, strip_last_row;
    int strip_row, row_first_column, row_last_column;
  };
  const Case cases[] = {
      {1, 19, 11, 13, 13, 19, 22},  // below left
      {2, 24, 11, 13, 13, 21, 24},  // below right
      {3, 19, 9, 11, 9, 19, 22},    // above left
      {4, 24, 9, 11, 9, 21, 24},    // above right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shadow " << c.shadow);
    HeadlessConsole fresh;
    fill_with_pattern(fresh.video());
    const VideoMemory before = fresh.video();
    Screen s{fresh};
    draw_shadow(s, 10, 20, 3, 4, static_cast<std::int16_t>(c.shadow));
    std::vector<std::pair<int, int>> expected;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool in_column = column == c.strip_column && row >= c.strip_first_row && row <= c.strip_last_row;
        const bool in_row = row == c.strip_row && column >= c.row_first_column && column <= c.row_last_column;
        if (in_column || in_row) {
          expected.emplace_back(row, column);
          EXPECT_EQ(fresh.video().get(row, column), (Cell{0x20, 0x88})) << row << "," << column;
        }
      }
    }
    EXPECT_EQ(changed_cells(before, fresh.video()), expected);
  }
  // Shadow values outside 1 to 4, here 0 and 5, draw nothing.
  const VideoMemory before = console.video();
  draw_shadow(screen, 10, 20, 3, 4, 0);
  draw_shadow(screen, 10, 20, 3, 4, 5);
  EXPECT_EQ(console.video(), before);
}

// A console that someone watches, keeping a copy of the screen at every pause between
// two steps of an opening.
class WatchedConsole : public HeadlessConsole {
 public:
  // An unwatched console gets no pauses from an opening, so without this there would be no
  // snapshots.
  WatchedConsole() { set_watched(true); }
  void delay(std::chrono::milliseconds duration) override {
    // Copied before the base class handles the pause. A pause falls between two steps, so the last
    // step, the full window, is not among the snapshots.
    snapshots.push_back(video());
    HeadlessConsole::delay(duration);
  }
  std::vector<VideoMemory> snapshots;
};

struct Box {
  int top, left, rows, columns;
  friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.top << "," << b.left << " " << b.rows << "x" << b.columns << ")";
}

// The smallest rectangle holding every cell in the attribute (the window's colour).
Box box_in(const VideoMemory& video, std::uint8_t attribute) {
  // The starting values lie outside the screen, so the first matching cell replaces all four; a
  // bottom still 0 means that none matched.
  int top = 99, left = 99, bottom = 0, right = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (video.get(row, column).attr != attribute) continue;
      top = std::min(top, row), bottom = std::max(bottom, row);
      left = std::min(left, column), right = std::max(right, column);
    }
  }
  return bottom == 0 ? Box{0, 0, 0, 0} : Box{top, left, bottom - top + 1, right - left + 1};
}

// Opening 1 grows from the centre, 2 from the top left corner, 3 downwards at full width, 5 to the
// right at full height and 9 from the bottom right corner. From the centre the width goes 8, 16,
// 24 and then 30, since the last step stops at the window's edge.
TEST(DrawWindow, OpeningsGrowThroughTheirRectanglesUntilTheFullWindow) {
  // Mostly the window at rows 3-11, columns 5-34 (9 rows, 30 columns), so each step widens a
  // side by 30 / 9 + 1 = 4 columns.
  struct Case {
    int opening;
    std::vector<Box> steps_before_the_last;
    Box window{3, 5, 9, 30};
  };
  const Case cases[] = {
      {1, {{6, 16, 3, 8}, {5, 12, 5, 16}, {4, 8, 7, 24}}},
      // 2 rows and 30 columns: 30 / 2 + 1 is 16, but a step is at most 4 columns.
      {1, {{3, 16, 2, 8}, {3, 12, 2, 16}, {3, 8, 2, 24}}, {3, 5, 2, 30}},
      // 9 rows and 3 columns: a step of 1 column.
      {2, {{3, 5, 1, 1}, {3, 5, 2, 2}, {3, 5, 3, 3}, {3, 5, 4, 3}, {3, 5, 5, 3}, {3, 5, 6, 3}, {3, 5, 7, 3},
           {3, 5, 8, 3}}, {3, 5, 9, 3}},
      {13, {{6, 16, 3, 8}, {5, 12, 5, 16}, {4, 8, 7, 24}}},  // any other value opens from the centre
      {2,
       {{3, 5, 1, 4}, {3, 5, 2, 8}, {3, 5, 3, 12}, {3, 5, 4, 16}, {3, 5, 5, 20}, {3, 5, 6, 24}, {3, 5, 7, 28},
        {3, 5, 8, 30}}},
      {3,
       {{3, 5, 1, 30}, {3, 5, 2, 30}, {3, 5, 3, 30}, {3, 5, 4, 30}, {3, 5, 5, 30}, {3, 5, 6, 30}, {3, 5, 7, 30},
        {3, 5, 8, 30}}},
      {5, {{3, 5, 9, 4}, {3, 5, 9, 8}, {3, 5, 9, 12}, {3, 5, 9, 16}, {3, 5, 9, 20}, {3, 5, 9, 24}, {3, 5, 9, 28}}},
      {9,
       {{11, 31, 1, 4}, {10, 27, 2, 8}, {9, 23, 3, 12}, {8, 19, 4, 16}, {7, 15, 5, 20}, {6, 11, 6, 24},
        {5, 7, 7, 28}, {4, 5, 8, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "opening " << c.opening << " of " << c.window);
    WatchedConsole console;
    Screen screen{console};
    const Box& w = c.window;
    draw_window(screen, static_cast<std::int16_t>(w.top), static_cast<std::int16_t>(w.left),
                static_cast<std::int16_t>(w.rows), static_cast<std::int16_t>(w.columns), 0x1E, 2, 0,
                static_cast<std::int16_t>(c.opening));
    std::vector<Box> seen;
    for (const VideoMemory& snapshot : console.snapshots) seen.push_back(box_in(snapshot, 0x1E));
    EXPECT_EQ(seen, c.steps_before_the_last);
    EXPECT_EQ(box_in(console.video(), 0x1E), w);
    // Each intermediate step is a framed box of its own.
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const Box& b = seen[i];
      // With a single row or column the two corners are not on a diagonal, so they are checked
      // from 2 x 2 up; C9h and BCh are those of style 2.
      if (b.rows >= 2 && b.columns >= 2) {
        EXPECT_EQ(console.snapshots[i].get(b.top, b.left).ch, 0xC9) << b;
        EXPECT_EQ(console.snapshots[i].get(b.top + b.rows - 1, b.left + b.columns - 1).ch, 0xBC) << b;
      }
    }
    // Paced so that a watcher sees it, yet quick: a few ms a step, well under 100 ms in all.
    std::chrono::milliseconds total{0};
    for (auto d : console.delays()) {
      EXPECT_GE(d.count(), 1);
      EXPECT_LE(d.count(), 8);
      total += d;
    }
    // The longest cases have 8 pauses, which at 8 ms each come to 64.
    EXPECT_LT(total.count(), 100);
  }
}

TEST(DrawWindow, OpeningZeroDrawsADoubleBoxWithABlankInsideInOneStep) {
  WatchedConsole console;
  fill_with_pattern(console.video());
  Screen screen{console};
  draw_window(screen, 5, 10, 4, 6, 0x4F, 2, 0, 0);
  // Opening 0 has no steps in between, so there is no pause even with a watcher.
  EXPECT_TRUE(console.delays().empty());
  const VideoMemory& v = console.video();
  EXPECT_EQ(v.text_at(5, 10, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(v.text_at(6, 10, 6), "\xBA    \xBA");
  EXPECT_EQ(v.text_at(7, 10, 6), "\xBA    \xBA");
  EXPECT_EQ(v.text_at(8, 10, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(box_in(v, 0x4F), (Box{5, 10, 4, 6}));
}

TEST(DrawWindow, FrameStyleZeroFillsTheWholeRectangle) {
  HeadlessConsole console;
  fill_with_pattern(console.video());
  Screen screen{console};
  // One row is enough here: the border of style 0 is blank, so the row is blank from end to end.
  draw_window(screen, 5, 10, 1, 6, 0x30, 0, 0, 0);
  EXPECT_EQ(console.video().text_at(5, 10, 6), "      ");
  EXPECT_EQ(box_in(console.video(), 0x30), (Box{5, 10, 1, 6}));
}

TEST(DrawWindow, EndsOnTheSameScreenWhetherWatchedPacedOrNot) {
  // Unwatched: the last step alone. Retrace wait: every step, no pause between them.
  for (int opening = 0; opening <= 9; ++opening) {
    for (int shadow = 0; shadow <= 4; ++shadow) {
      SCOPED_TRACE(::testing::Message() << "opening " << opening << ", shadow " << shadow);
      WatchedConsole watched;
      HeadlessConsole unwatched;
      // This console is watched as well, so its lack of pauses comes from retrace_wait and not
      // from having no watcher.
      WatchedConsole retrace;
      fill_with_pattern(watched.video());
      fill_with_pattern(unwatched.video());
      fill_with_pattern(retrace.video());
      Screen a{watched}, b{unwatched}, c{retrace};
      c.video_info.retrace_wait = 1;
      for (Screen* s : {&a, &b, &c}) {
        draw_window(*s, 6, 12, 7, 21, 0x1F, 1, static_cast<std::int16_t>(shadow), static_cast<std::int16_t>(opening));
      }
      EXPECT_EQ(watched.video(), unwatched.video());
      EXPECT_EQ(watched.video(), retrace.video());
      EXPECT_TRUE(unwatched.delays().empty());
      EXPECT_TRUE(retrace.delays().empty());
      if (opening != 0) {
        EXPECT_FALSE(watched.delays().empty());
      }
    }
  }
}

TEST(DrawWindow, ShadowFollowsTheFinalWindow) {
  HeadlessConsole console;
  Screen screen{console};
  // The window covers rows 5 to 8 and columns 10 to 15, so shadow 2 takes column 16 for rows 6 to
  // 9 and row 9 for columns 11 to 16. The last two checks are the cells just beyond the strips'
  // ends.
  draw_window(screen, 5, 10, 4, 6, 0x1F, 1, 2, 1);
  EXPECT_EQ(console.video().get(6, 16), (Cell{0x20, 0x88}));
  EXPECT_EQ(console.video().get(9, 16), (Cell{0x20, 0x88}));
  EXPECT_EQ(console.video().get(9, 11), (Cell{0x20, 0x88}));
  EXPECT_NE(console.video().get(9, 10).attr, 0x88);
  EXPECT_NE(console.video().get(5, 16).attr, 0x88);
}

TEST(DrawWindow, NoRowsOrNoColumnsDrawsNothing) {
  HeadlessConsole console;
  console.set_watched(true);
  fill_with_pattern(console.video());
  const VideoMemory before = console.video();
  Screen screen{console};
  // Shadow 1 and opening 1 are asked for as well, so an empty window must also leave out both of
  // them.
  draw_window(screen, 5, 10, 0, 6, 0x1F, 2, 1, 1);
  draw_window(screen, 5, 10, 4, 0, 0x1F, 2, 1, 1);
  draw_window(screen, 5, 10, -3, 6, 0x1F, 2, 1, 1);
  EXPECT_EQ(console.video(), before);
}

TEST_F(VideoTest, RestoreRectCopiesRowsStoredWithoutGapsAndStopsWhereTheSourceEnds) {
  // Two rows of three cells from byte offset 2.
  const std::vector<std::uint8_t> source{0, 0, 'A', 1, 'B', 2, 'C', 3, 'D', 4, 'E', 5, 'F', 6};
  // 2 x 3 cells take 12 bytes, offsets 2 to 13; D at offset 8 starts the second row with no
  // padding between.
  restore_rect(screen, 4, 7, 2, 3, source, 2);
  EXPECT_EQ(console.video().get(4, 7), (Cell{'A', 1}));
  EXPECT_EQ(console.video().get(4, 9), (Cell{'C', 3}));
  EXPECT_EQ(console.video().get(5, 7), (Cell{'D', 4}));
  EXPECT_EQ(console.video().get(5, 9), (Cell{'F', 6}));

  const VideoMemory before = console.video();
  // C, D and E fill row 10, and F alone starts row 11; the other two cells of that row stay as
  // they were.
  restore_rect(screen, 10, 1, 2, 3, source, 6);  // only 4 whole cells are left from offset 6
  EXPECT_EQ(console.video().get(10, 1), (Cell{'C', 3}));
  EXPECT_EQ(console.video().get(11, 1), (Cell{'F', 6}));
  EXPECT_EQ(changed_cells(before, console.video()).size(), 4u);
  restore_rect(screen, 12, 1, 1, 3, source, 13);  // one byte left: no whole cell
  restore_rect(screen, 12, 1, 1, 3, source, 500);
  EXPECT_EQ(changed_cells(before, console.video()).size(), 4u);
}

TEST_F(VideoTest, RestoreRectFromPicksTheLineAndWrapsTheOffsetIn16Bits) {
  std::vector<std::uint8_t> source(64);
  // Each byte holds its own offset, so a character read back tells where the copy started.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  struct Case {
    // The screen row is top_row + view_line - 1, and the copy starts at base + (line - 1) * width
    // * 2. The first case gives row 5 + 2 - 1 = 6 and offset 6 + 2 * 4 * 2 = 22.
    std::int16_t top_row, line, view_line, column, width;
    std::uint16_t base;
    int screen_row;
    std::uint8_t first_byte;
  };
  const Case cases[] = {
      {5, 3, 2, 10, 4, 6, 6, 6 + 2 * 4 * 2},  // line 3 of a 4-cell-wide image: 16 bytes in
      {5, 1, 1, 10, 4, 0, 5, 0},
      {3, 2, 4, 1, 10, 0xFFF0, 6, 4},  // 0xFFF0 + 20 wraps to 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "base " << c.base << ", line " << c.line);
    restore_rect_from(screen, c.top_row, c.line, c.view_line, c.column, c.width, source, c.base);
    for (int i = 0; i < c.width; ++i) {
      EXPECT_EQ(console.video().get(c.screen_row, c.column + i),
                (Cell{static_cast<std::uint8_t>(c.first_byte + 2 * i), static_cast<std::uint8_t>(c.first_byte + 2 * i + 1)}));
    }
  }
}

TEST(UnpackScreen, OneRunOfAttributesAndEightyLiteralCharactersMakeOneRow) {
  // The attributes come first, the characters after them. 08h starts a run record: the attribute
  // 1Eh and a 16-bit count, low byte first, so 50h 00h is 80 cells.
  std::vector<std::uint8_t> source{0x08, 0x1E, 0x50, 0x00};
  for (int i = 0; i < 80; ++i) source.push_back(static_cast<std::uint8_t>('0' + i % 10));
  std::vector<std::uint8_t> destination(160 + 2, 0xEE);  // one guard cell past the row
  ASSERT_TRUE(unpack_screen(source, 0, std::span(destination).first(160), 0, 4, 80));
  for (int i = 0; i < 80; ++i) {
    EXPECT_EQ(destination[2 * i], '0' + i % 10) << i;
    EXPECT_EQ(destination[2 * i + 1], 0x1E) << i;
  }
  EXPECT_EQ(destination[160], 0xEE);
  EXPECT_EQ(destination[161], 0xEE);
}

TEST(UnpackScreen, MixesLiteralsAndRunsAndHonoursBothOffsets) {
  // Source from offset 3: attributes 1F, 1F, run of 3 x 08h (the marker's own value), 70h;
  // characters 'H', run of 4 x 1Ah, 'i'... only 6 cells: 'H', 1Ah x 4, 'i'.
  const std::vector<std::uint8_t> source{0xFF, 0xFF, 0xFF, 0x1F, 0x1F, 0x08, 0x08, 0x03, 0x00, 0x70,
                                         'H',  0x1A, 0x1A, 0x04, 0x00, 'i'};
  std::vector<std::uint8_t> destination(20, 0xEE);
  // 7 attribute bytes and 6 character bytes each unpack to 6 cells, so offsets 4 to 15 are written
  // and the guards on both sides stay EEh. Among the characters the run marker is 1Ah, not 08h.
  ASSERT_TRUE(unpack_screen(source, 3, destination, 4, 7, 6));
  const std::vector<std::uint8_t> expected{0xEE, 0xEE, 0xEE, 0xEE, 'H',  0x1F, 0x1A, 0x1F, 0x1A, 0x08,
                                           0x1A, 0x08, 0x1A, 0x08, 'i',  0x70, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(destination, expected);
}

// The 8 bytes offered hold 4 cells. Some cases start with a valid cell, and still nothing may be
// written, so the image has to be checked to its end before the first write.
TEST(UnpackScreen, RefusesADamagedImageWithoutWritingAnything) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> source;
    // These split the source: in the case cut short by its half, length 3 ends the attributes
    // before the record's fourth byte, 00h, which then belongs to the characters.
    std::uint16_t attribute_length, character_length;
    std::size_t destination_size;
  };
  const Case cases[] = {
      {"a run count of 0", {0x08, 0x1E, 0x00, 0x00, 'A'}, 4, 1, 8},
      {"a character run count of 0", {0x1E, 0x1A, 'A', 0x00, 0x00}, 1, 4, 8},
      {"an attribute run record cut short by its half", {0x08, 0x1E, 0x02, 0x00, 'A', 'B'}, 3, 3, 8},
      {"a character run record cut short by the end", {0x1E, 0x1A, 'A'}, 1, 2, 8},
      {"more attribute cells than fit", {0x08, 0x1E, 0x05, 0x00, 'A'}, 4, 1, 8},
      {"more literal characters than fit", {0x1E, 'A', 'B', 'C', 'D', 'E'}, 1, 5, 8},
      {"a huge run", {0x08, 0x1E, 0xFF, 0xFF}, 4, 0, 8},
      {"halves longer than the source", {0x1E, 'A'}, 1, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> buffer(c.destination_size + 4, 0xEE);
    EXPECT_FALSE(unpack_screen(c.source, 0, std::span(buffer).first(c.destination_size), 0, c.attribute_length,
                               c.character_length));
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(c.destination_size + 4, 0xEE));
  }
  std::vector<std::uint8_t> buffer(8, 0xEE);
  const std::vector<std::uint8_t> source{0x1E, 'A'};
  EXPECT_FALSE(unpack_screen(source, 5, buffer, 0, 1, 1)) << "a source offset past the source";
  EXPECT_FALSE(unpack_screen(source, 0, buffer, 8, 1, 1)) << "a destination offset past the destination";
  // 6 + 2 is the buffer's size, so offset 6 is the last that has room for a cell.
  EXPECT_TRUE(unpack_screen(source, 0, buffer, 6, 1, 1)) << "the last cell exactly";
  EXPECT_EQ(buffer[6], 'A');
  EXPECT_EQ(buffer[7], 0x1E);
}

}  // namespace
}  // namespace bingo::dossvc
