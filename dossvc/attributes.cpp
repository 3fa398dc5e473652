#include "dossvc/attributes.h"

namespace bingo::dossvc {

namespace {
std::int16_t combine(int foreground, int background) {
  int attribute = background * 16 + foreground;
  if (foreground > 15) attribute += 112;
  // 8 (dark grey on black) is the run marker of the packed screen image's attribute half.
  if (attribute == 8) return 7;
  return static_cast<std::int16_t>(attribute);
}
}  // namespace

std::int16_t make_attribute(std::int16_t foreground, std::int16_t background) {
  // C++ remainders keep the sign of the dividend, as the PC's did.
  return combine(foreground % 32, background % 8);
}

std::int16_t make_attribute_ex(std::int16_t foreground, std::int16_t background, std::int16_t bright,
                               std::int16_t blink) {
  int f = foreground % 8;
  if (bright != 0) f += 8;
  if (blink != 0) f += 16;
  return combine(f, background % 8);
}

AttributeParts split_attribute(std::int16_t attribute) {
  const int a = attribute & 0xFF;
  return AttributeParts{static_cast<std::int16_t>(a & 7), static_cast<std::int16_t>((a >> 4) & 7),
                        static_cast<std::int16_t>((a >> 3) & 1), static_cast<std::int16_t>((a >> 7) & 1)};
}

PackedFields unpack_fields(std::uint16_t word) {
  return PackedFields{static_cast<std::int16_t>(word & 0xF), static_cast<std::int16_t>((word >> 4) & 0x3),
                      static_cast<std::int16_t>((word >> 6) & 0xF), static_cast<std::int16_t>((word >> 10) & 0x3),
                      static_cast<std::int16_t>((word >> 12) & 0x3)};
}

}  // namespace bingo::dossvc
