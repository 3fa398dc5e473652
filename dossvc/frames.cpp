#include <algorithm>

#include "dossvc/video.h"

namespace bingo::dossvc {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kLowerHalfBlock = 0xDC;
constexpr std::uint8_t kShadowAttribute = 0x88;
constexpr int kCustomStyle = 17;

void put(Screen& screen, int row, int column, std::uint8_t character, std::int16_t attribute) {
  screen.video().put(row, column, platform::Cell{character, static_cast<std::uint8_t>(attribute & 0xFF)});
}

// The table entry a frame style draws with. A style of 256 or more stores its low byte
// as the custom entry of every table; a style the tables do not have draws blanks.
int table_entry(FrameTables& frames, std::int16_t frame_style) {
  if (frame_style >= 256) {
    const auto custom = static_cast<std::uint8_t>(frame_style & 0xFF);
    frames.top_left[kCustomStyle] = custom;
    frames.top_right[kCustomStyle] = custom;
    frames.bottom_left[kCustomStyle] = custom;
    frames.bottom_right[kCustomStyle] = custom;
    frames.sides[kCustomStyle] = custom;
    frames.edges[kCustomStyle] = custom;
    return kCustomStyle;
  }
  if (frame_style < 0 || frame_style > kCustomStyle) return 0;
  return frame_style;
}

}  // namespace

void draw_frame(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                std::int16_t columns, std::int16_t attribute, std::int16_t frame_style) {
  FrameTables& frames = screen.frames;
  const int style = table_entry(frames, frame_style);
  const int bottom = top + rows - 1;
  const int right = left + columns - 1;

  std::uint8_t bottom_edge = frames.edges[style];
  if (style == 9) bottom_edge = kBlank;
  if (style == 10) bottom_edge = kLowerHalfBlock;

  // Loops stop at the screen's border: cells beyond it are never written.
  const int last_column = std::min(right - 1, platform::kScreenColumns);
  for (int column = std::max(left + 1, 1); column <= last_column; ++column) {
    put(screen, top, column, frames.edges[style], attribute);
    put(screen, bottom, column, bottom_edge, attribute);
  }
  // The sides stop one row above the bottom; the bottom corners close them.
  const int last_row = std::min(bottom - 1, platform::kScreenRows);
  for (int row = std::max<int>(top, 1); row <= last_row; ++row) {
    put(screen, row, left, frames.sides[style], attribute);
    put(screen, row, right, frames.sides[style], attribute);
  }
  put(screen, top, left, frames.top_left[style], attribute);
  put(screen, top, right, frames.top_right[style], attribute);
  put(screen, bottom, left, frames.bottom_left[style], attribute);
  put(screen, bottom, right, frames.bottom_right[style], attribute);
}

void draw_shadow(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                 std::int16_t columns, std::int16_t shadow) {
  // Shadow 1 and 2 fall below the window, 3 and 4 above it; 1 and 3 to the left, 2 and 4
  // to the right. Any other value casts none.
  if (shadow < 1 || shadow > 4) return;
  const bool below = shadow == 1 || shadow == 2;
  const bool on_left = shadow == 1 || shadow == 3;
  const int strip_column = on_left ? left - 1 : left + columns;
  const int strip_top = below ? top + 1 : top - 1;
  const int strip_row = below ? top + rows : top - 1;
  const int row_start = on_left ? left - 1 : left + 1;

  fill_rect(screen, static_cast<std::int16_t>(strip_top), static_cast<std::int16_t>(strip_column), rows, 1,
            kShadowAttribute, kBlank);
  fill_rect(screen, static_cast<std::int16_t>(strip_row), static_cast<std::int16_t>(row_start), 1, columns,
            kShadowAttribute, kBlank);
}

}  // namespace bingo::dossvc
