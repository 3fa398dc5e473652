#pragma once
// The control sequences the screen writer sends, each as the bytes a VT-like terminal
// takes: cursor moves (CUP, CHA), the colour in SGR, erases (EL, ECH, a clear), the
// repeat of a glyph (REP), the scrolling region with its deleted and inserted lines, and
// the cursor's shape and visibility. Which of them a frame uses is the planner's choice
// (presenter.h); the terminal's start and restore strings share them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/video_memory.h"

namespace bingo::platform {

// How bright foregrounds and colours in general are written.
enum class ColourMode : std::uint8_t {
  Ansi16,        // SGR 30-37 and 90-97 foregrounds, 40-47 backgrounds
  LinuxConsole,  // bright foregrounds as bold (SGR 1) + 30-37; cursor shape by CSI ? n c
  TrueColour,    // the VGA palette as 24-bit colour (SGR 38;2 and 48;2)
};

// Moves.
std::string cursor_position_sequence(int row, int column);  // CUP
// From (from_row, from_column) to (row, column): nothing when already there, CHA on the
// same row, CUP where that is shorter (column 1 of row 1) or the row changes. A
// from_column of 0 is a position not known.
std::string move_sequence(int from_row, int from_column, int row, int column);

// The cursor.
std::string cursor_shape_sequence(CursorShape shape, ColourMode mode);
std::string default_cursor_shape_sequence(ColourMode mode);  // the terminal's own shape
std::string cursor_visibility_sequence(bool visible);        // DECTCEM

// The SGR that changes the pen from `from` (nullopt: unknown) to `to`; empty when equal.
std::string attribute_sequence(std::optional<std::uint8_t> from, std::uint8_t to, ColourMode mode);
std::string attribute_reset_sequence();  // SGR 0

// Erases and repeats.
std::string erase_characters_sequence(int count);  // ECH; the cursor stays
std::string erase_line_sequence();                  // EL to the end of the row
std::string clear_screen_sequence();                // home, then ED of the whole screen
// REP: the glyph written just before, `count` more times.
std::string repeat_sequence(int count);

// Scrolls: rows top..bottom as the scrolling region (DECSTBM), the cursor to its top row,
// `count` lines deleted there (the rows move up; inserted when `up` is false, the rows
// move down), then the margins reset, which puts the cursor home.
std::string scroll_rows_sequence(int top, int bottom, int count, bool up);

}  // namespace bingo::platform
