#pragma once
// Direct video output: strings, rectangles, framed and shadowed windows with their
// opening animations, stored screen lines and packed screen images. Coordinates count
// from 1. Cells off the screen are never written (video memory ignores them), and no
// routine reads or writes past the buffers it is given.

#include <cstdint>
#include <span>
#include <string_view>

#include "dossvc/screen.h"

namespace bingo::dossvc {

void print_at(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t attribute,
              std::string_view text);
void fill_rect(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t rows,
               std::int16_t columns, std::int16_t attribute, std::uint8_t character);
void draw_window(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                 std::int16_t columns, std::int16_t attribute, std::int16_t frame_style,
                 std::int16_t shadow, std::int16_t opening);
void draw_frame(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                std::int16_t columns, std::int16_t attribute, std::int16_t frame_style);
void draw_shadow(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                 std::int16_t columns, std::int16_t shadow);
// Copies rows x columns cells (character byte, attribute byte) from source, starting at
// byte offset source_offset, to the screen rectangle at (row, column).
void restore_rect(Screen& screen, std::int16_t row, std::int16_t column, std::int16_t rows,
                  std::int16_t columns, std::span<const std::uint8_t> source, std::uint32_t source_offset);
// One stored line of a wider image: source offset = base + (line - 1) x width x 2, in 16 bits.
void restore_rect_from(Screen& screen, std::int16_t top_row, std::int16_t line, std::int16_t view_line,
                       std::int16_t column, std::int16_t width, std::span<const std::uint8_t> source,
                       std::uint16_t base_offset);
// Expands a packed screen image into cells (2 bytes each) of destination, from
// destination_offset. Returns false when the image is damaged (a run count of 0, a run
// record cut short, or more cells than the destination holds); nothing is ever written
// outside destination.
bool unpack_screen(std::span<const std::uint8_t> source, std::uint32_t source_offset,
                   std::span<std::uint8_t> destination, std::uint32_t destination_offset,
                   std::uint16_t attribute_length, std::uint16_t character_length);

}  // namespace bingo::dossvc
