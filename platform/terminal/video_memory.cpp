/*
 * Holds the screen as one array of cells, row after row, with a cursor beside it. Rows and columns
 * count from 1, while the index functions count from 0. Cell writes off the screen are dropped and
 * reads there give a default Cell, whereas the cursor is clamped to the nearest edge.
 */
#include "platform/terminal/video_memory.h"

#include <algorithm>

namespace bingo::platform {

namespace {
bool on_screen(int row, int column) {
  return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}
}  // namespace

void VideoMemory::put(int row, int column, Cell cell) {
  // Row 2, column 1 is index 80.
  if (on_screen(row, column)) cells_[(row - 1) * kScreenColumns + (column - 1)] = cell;
}

Cell VideoMemory::get(int row, int column) const {
  if (!on_screen(row, column)) return Cell{};
  return cells_[(row - 1) * kScreenColumns + (column - 1)];
}

void VideoMemory::put_index(int index, Cell cell) {
  if (index >= 0 && index < kScreenCells) cells_[index] = cell;
}

Cell VideoMemory::get_index(int index) const {
  if (index < 0 || index >= kScreenCells) return Cell{};
  return cells_[index];
}

void VideoMemory::fill(Cell cell) { cells_.fill(cell); }

void VideoMemory::scroll_up(int top_row, int bottom_row, std::uint8_t attr) {
  top_row = std::max(top_row, 1);
  bottom_row = std::min(bottom_row, kScreenRows);
  if (top_row > bottom_row) return;
  // Runs from the top down, so each row is copied up before it is overwritten. With top and bottom
  // equal nothing is copied and the row is just blanked.
  for (int row = top_row; row < bottom_row; ++row) {
    std::copy_n(cells_.begin() + row * kScreenColumns, kScreenColumns,
                cells_.begin() + (row - 1) * kScreenColumns);
  }
  std::fill_n(cells_.begin() + (bottom_row - 1) * kScreenColumns, kScreenColumns,
              Cell{0x20, attr});
}

void VideoMemory::set_cursor(int row, int column) {
  cursor_row_ = std::clamp(row, 1, kScreenRows);
  cursor_column_ = std::clamp(column, 1, kScreenColumns);
}

std::string VideoMemory::row_text(int row) const { return text_at(row, 1, kScreenColumns); }

std::string VideoMemory::text_at(int row, int column, int length) const {
  std::string text;
  // Positions past the edge add a default Cell's character, so the text keeps the length asked
  // for.
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(get(row, column + i).ch));
  return text;
}

}  // namespace bingo::platform
