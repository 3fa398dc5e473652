#pragma once
// A key as the PC keyboard gives it: an ordinary key is its character; an extended
// key has the character 0 and is named by its scan code.

#include <cstdint>

namespace bingo::platform {

namespace scan {
inline constexpr std::uint8_t F1 = 59;
inline constexpr std::uint8_t F2 = 60;
inline constexpr std::uint8_t F3 = 61;
inline constexpr std::uint8_t F4 = 62;
inline constexpr std::uint8_t F5 = 63;
inline constexpr std::uint8_t F6 = 64;
inline constexpr std::uint8_t F7 = 65;
inline constexpr std::uint8_t F8 = 66;
inline constexpr std::uint8_t F9 = 67;
inline constexpr std::uint8_t F10 = 68;
inline constexpr std::uint8_t F11 = 133;
inline constexpr std::uint8_t F12 = 134;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t PgUp = 73;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t PgDn = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
}  // namespace scan

namespace ascii {
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t CtrlU = 21;
inline constexpr std::uint8_t CtrlY = 25;
inline constexpr std::uint8_t Esc = 27;
}  // namespace ascii

struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t code) { return Key{0, code}; }
  constexpr bool is_extended() const { return ch == 0; }
  constexpr bool is_scan(std::uint8_t code) const { return ch == 0 && scan == code; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace bingo::platform
