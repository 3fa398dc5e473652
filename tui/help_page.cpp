/*
 * Converts page headers between their 14 raw bytes and HelpPageHeader, and the layout word between
 * its packed and split forms. Encoding and decoding use the same byte offsets, so a change on one
 * side needs its twin on the other. page_fits_buffers judges the sizes of a decoded header.
 */
#include "tui/help_page.h"

#include "dossvc/attributes.h"

namespace bingo::tui {

namespace {

// The low byte comes first, so the bytes 34 12 (hex) read as 0x1234; `at` may be 12 at most.
std::uint16_t word_at(std::span<const std::uint8_t, kHelpHeaderSize> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void put_word(std::array<std::uint8_t, kHelpHeaderSize>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

HelpLayout split_layout(std::uint16_t layout) {
  const dossvc::PackedFields fields = dossvc::unpack_fields(layout);
  return HelpLayout{fields.bits_0_3, fields.bits_4_5, fields.bits_6_9, fields.bits_10_11, fields.bits_12_13};
}

// The masks keep an oversized field out of its neighbours: a shadow of 5 is stored as 1. Bits 14
// and 15 come out as 0.
std::uint16_t join_layout(const HelpLayout& layout) {
  return static_cast<std::uint16_t>((layout.frame_style & 0xF) | ((layout.shadow & 0x3) << 4) |
                                    ((layout.opening & 0xF) << 6) | ((layout.kind & 0x3) << 10) |
                                    ((layout.key_line & 0x3) << 12));
}

HelpPageHeader decode_page_header(std::span<const std::uint8_t, kHelpHeaderSize> bytes) {
  HelpPageHeader header;
  header.layout = word_at(bytes, 0);
  header.colour = bytes[2];
  header.unused = word_at(bytes, 3);
  header.text_row = bytes[5];
  header.text_column = bytes[6];
  header.visible_rows = bytes[7];
  header.width = bytes[8];
  header.line_count = bytes[9];
  header.attribute_length = word_at(bytes, 10);
  header.character_length = word_at(bytes, 12);
  return header;
}

std::array<std::uint8_t, kHelpHeaderSize> encode_page_header(const HelpPageHeader& header) {
  std::array<std::uint8_t, kHelpHeaderSize> bytes{};
  put_word(bytes, 0, header.layout);
  bytes[2] = header.colour;
  put_word(bytes, 3, header.unused);
  bytes[5] = header.text_row;
  bytes[6] = header.text_column;
  bytes[7] = header.visible_rows;
  bytes[8] = header.width;
  bytes[9] = header.line_count;
  put_word(bytes, 10, header.attribute_length);
  put_word(bytes, 12, header.character_length);
  return bytes;
}

bool page_fits_buffers(const HelpPageHeader& header) {
  // Widened to 32 bits because two 16-bit lengths can add up to 131070.
  const std::uint32_t packed = std::uint32_t{header.attribute_length} + header.character_length;
  // At width 80, 56 lines fit (4480 cells) and 57 do not (4560).
  const std::uint32_t cells = std::uint32_t{header.line_count} * header.width;
  return packed <= kMaxPackedBytes && cells <= kMaxImageCells && header.visible_rows > 0 && header.width > 0;
}

}  // namespace bingo::tui
