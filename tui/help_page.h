#pragma once
// The help file's byte layout: the page table of the indexed file and the 14-byte page
// header that stands before each packed screen image. The viewer reads it, the data
// tool writes it; both go through these functions.

#include <array>
#include <cstdint>
#include <span>

namespace bingo::tui {

inline constexpr std::uint32_t kHelpHeaderSize = 14;
// The viewer's two working buffers hold 4502 16-bit words each: the packed streams as
// read, and the unpacked cells.
inline constexpr std::uint32_t kMaxPackedBytes = 9004;
inline constexpr std::uint32_t kMaxImageCells = 4502;

// Page kinds of the layout word.
namespace page_kind {
inline constexpr std::int16_t kStatic = 0;      // framed by the viewer
inline constexpr std::int16_t kScrollable = 1;  // framed by the viewer
inline constexpr std::int16_t kBordered = 2;    // the image carries its own border
}  // namespace page_kind

// The fields of the layout word (bits 0-3, 4-5, 6-9, 10-11, 12-13).
struct HelpLayout {
  std::int16_t frame_style = 0;
  std::int16_t shadow = 0;
  std::int16_t opening = 0;
  std::int16_t kind = 0;
  std::int16_t key_line = 0;  // nonzero: shown
};

struct HelpPageHeader {
  std::uint16_t layout = 0;
  std::uint8_t colour = 0;
  std::uint16_t unused = 0;
  std::uint8_t text_row = 0;
  std::uint8_t text_column = 0;
  std::uint8_t visible_rows = 0;  // H
  std::uint8_t width = 0;         // W
  std::uint8_t line_count = 0;    // L
  std::uint16_t attribute_length = 0;  // A
  std::uint16_t character_length = 0;  // C
};

HelpLayout split_layout(std::uint16_t layout);
// Each field is cut to its bits.
std::uint16_t join_layout(const HelpLayout& layout);

HelpPageHeader decode_page_header(std::span<const std::uint8_t, kHelpHeaderSize> bytes);
std::array<std::uint8_t, kHelpHeaderSize> encode_page_header(const HelpPageHeader& header);

// Whether the page's streams and image fit the viewer's buffers, and its window is one
// that can be drawn (at least one row and one cell wide).
bool page_fits_buffers(const HelpPageHeader& header);

// Where topic t's entry of the page table lies in the indexed help file.
constexpr std::uint32_t page_table_entry_offset(std::uint32_t topic) { return 2 + 4 * topic; }

}  // namespace bingo::tui
