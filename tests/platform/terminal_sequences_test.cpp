// The control sequences the screen writer is built from, byte for byte: a count of 1 is
// left out (every one of them takes none for 1), a move takes the shorter of CHA and CUP.

#include "platform/terminal/terminal_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace bingo::platform {
namespace {

TEST(TerminalSequences, EachIsTheBytesTheTerminalTakes) {
  const struct {
    std::string made;
    std::string bytes;
  } cases[] = {
      {erase_characters_sequence(1), "\x1b[X"},
      {erase_characters_sequence(12), "\x1b[12X"},
      {repeat_sequence(1), "\x1b[b"},
      {repeat_sequence(79), "\x1b[79b"},
      {scroll_rows_sequence(3, 20, 1, true), "\x1b[3;20r\x1b[3H\x1b[M\x1b[r"},
      {scroll_rows_sequence(1, 25, 2, false), "\x1b[1;25r\x1b[H\x1b[2L\x1b[r"},
      {erase_line_sequence(), "\x1b[K"},
      {clear_screen_sequence(), "\x1b[H\x1b[2J"},
      {attribute_reset_sequence(), "\x1b[0m"},
      {cursor_visibility_sequence(true), "\x1b[?25h"},
      {cursor_visibility_sequence(false), "\x1b[?25l"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.bytes);
}

TEST(TerminalSequences, AMoveTakesTheShorterWayOrNone) {
  const struct {
    int from_row, from_column, row, column;
    std::string bytes;
  } cases[] = {
      {4, 7, 4, 7, ""},                 // already there
      {4, 7, 4, 30, "\x1b[30G"},        // CHA on the same row
      {1, 7, 1, 1, "\x1b[H"},           // home is shorter as CUP
      {4, 7, 9, 30, "\x1b[9;30H"},      // another row
      {4, 7, 9, 1, "\x1b[9H"},          // column 1 needs no column
      {4, 0, 4, 30, "\x1b[4;30H"},      // the column was not known
  };
  for (const auto& c : cases) {
    EXPECT_EQ(move_sequence(c.from_row, c.from_column, c.row, c.column), c.bytes)
        << c.from_row << "," << c.from_column << " -> " << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace bingo::platform
