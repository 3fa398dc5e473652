#pragma once
// The colours of the PC text palette that the editor's screens are drawn in; an
// attribute is make_attribute of a foreground (0 to 15) and a background (0 to 7).

#include <cstdint>

namespace bingo::cfgedit {

inline constexpr std::int16_t kBlack = 0;
inline constexpr std::int16_t kBlue = 1;
inline constexpr std::int16_t kCyan = 3;
inline constexpr std::int16_t kRed = 4;
inline constexpr std::int16_t kMagenta = 5;
inline constexpr std::int16_t kBrown = 6;
inline constexpr std::int16_t kLightGrey = 7;
inline constexpr std::int16_t kBrightWhite = 15;

}  // namespace bingo::cfgedit
