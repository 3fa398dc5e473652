#include "dossvc/video.h"

#include <algorithm>
#include <cstddef>

namespace bingo::dossvc {

namespace {

platform::Cell cell_of(std::uint8_t character, std::int16_t attribute) {
  return platform::Cell{character, static_cast<std::uint8_t>(attribute & 0xFF)};
}

}  // namespace

void print_at(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t attribute,
              std::string_view text) {
  // Video memory is one run of cells, so a long text goes on in the next row.
  const int start = (row - 1) * platform::kScreenColumns + (column - 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen.video().put_index(start + static_cast<int>(i),
                             cell_of(static_cast<std::uint8_t>(text[i]), attribute));
  }
}

void fill_rect(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t rows,
               std::int16_t columns, std::int16_t attribute, std::uint8_t character) {
  if (rows < 1 || columns < 1) return;
  const platform::Cell cell = cell_of(character, attribute);
  // Only the part on the screen is visited; video memory would ignore the rest anyway.
  const int first_row = std::max<int>(row, 1);
  const int last_row = std::min(row + rows - 1, platform::kScreenRows);
  const int first_column = std::max<int>(column, 1);
  const int last_column = std::min(column + columns - 1, platform::kScreenColumns);
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) screen.video().put(r, c, cell);
  }
}

void restore_rect(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t rows,
                  std::int16_t columns, std::span<const std::uint8_t> source, std::uint32_t source_offset) {
  if (rows < 1 || columns < 1) return;
  std::size_t at = source_offset;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c, at += 2) {
      // A source that ends early leaves the rest of the rectangle as it was.
      if (at + 1 >= source.size()) return;
      screen.video().put(row + r, column + c, platform::Cell{source[at], source[at + 1]});
    }
  }
}

void restore_rect_from(Screen& screen, std::int16_t top_row, std::int16_t line, std::int16_t view_line,
                       std::int16_t column, std::int16_t width, std::span<const std::uint8_t> source,
                       std::uint16_t base_offset) {
  // The image lies in one 64 KB segment: the offset wraps as the PC's 16-bit offsets did.
  const auto offset = static_cast<std::uint16_t>(base_offset + (line - 1) * width * 2);
  const auto screen_row = static_cast<std::int16_t>(top_row + view_line - 1);
  restore_rect(screen, screen_row, column, 1, width, source, offset);
}

}  // namespace bingo::dossvc
