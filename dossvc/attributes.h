#pragma once
// Text attributes: background x 16 + foreground, bit 3 the bright foreground, bit 7 blink.

#include <cstdint>

namespace bingo::dossvc {

std::int16_t make_attribute(std::int16_t foreground, std::int16_t background);
std::int16_t make_attribute_ex(std::int16_t foreground, std::int16_t background, std::int16_t bright,
                               std::int16_t blink);

struct AttributeParts {
  std::int16_t foreground = 0;  // bits 0-2
  std::int16_t background = 0;  // bits 4-6
  std::int16_t bright = 0;      // bit 3
  std::int16_t blink = 0;       // bit 7
};
AttributeParts split_attribute(std::int16_t attribute);

// The layout word of a help page split into its bit fields.
struct PackedFields {
  std::int16_t bits_0_3 = 0;
  std::int16_t bits_4_5 = 0;
  std::int16_t bits_6_9 = 0;
  std::int16_t bits_10_11 = 0;
  std::int16_t bits_12_13 = 0;
};
PackedFields unpack_fields(std::uint16_t word);

}  // namespace bingo::dossvc
