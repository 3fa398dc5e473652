#pragma once
// The PC's text video memory: 80 x 25 cells of a character byte (code page 437)
// and an attribute byte, the text cursor, its shape and whether it is shown.
// Every screen routine of both programs writes here; the console presents it.

#include <array>
#include <cstdint>
#include <string>

namespace bingo::platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

struct Cell {
  std::uint8_t ch = 0x20;
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Scan lines of the text cursor: 6 to 7 is the underline, 0 to 7 the full block.
struct CursorShape {
  std::uint8_t start_line = 6;
  std::uint8_t end_line = 7;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};
inline constexpr CursorShape kUnderlineCursor{6, 7};
inline constexpr CursorShape kBlockCursor{0, 7};

class VideoMemory {
 public:
  // Rows and columns count from 1. A cell off the screen is not written and reads as a blank.
  void put(int row, int column, Cell cell);
  Cell get(int row, int column) const;
  // Cells addressed as video memory addresses them: index 0 is row 1, column 1, and a
  // write that runs past the end of a row goes on in the next one.
  void put_index(int index, Cell cell);
  Cell get_index(int index) const;

  void fill(Cell cell);
  // Moves rows top+1..bottom up by one and blanks row bottom in attr (the teletype scroll).
  void scroll_up(int top_row, int bottom_row, std::uint8_t attr);

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  void set_cursor(int row, int column);
  CursorShape cursor_shape() const { return cursor_shape_; }
  void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }

  const std::array<Cell, kScreenCells>& cells() const { return cells_; }
  // The character bytes of one row (80 bytes), or of columns first..last of it.
  std::string row_text(int row) const;
  std::string text_at(int row, int column, int length) const;

  friend bool operator==(const VideoMemory&, const VideoMemory&) = default;

 private:
  std::array<Cell, kScreenCells> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  CursorShape cursor_shape_ = kUnderlineCursor;
  bool cursor_visible_ = true;
};

}  // namespace bingo::platform
