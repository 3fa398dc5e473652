#pragma once
// The screen routines' context: the console whose video memory they write, the
// VideoInfo record, and the frame character tables (entry 17 is the custom entry
// that a frame style of 256 and above sets).

#include <array>
#include <cstdint>

#include "platform/terminal/console.h"

namespace bingo::dossvc {

struct VideoInfo {
  std::int16_t retrace_wait = 0;
};

// The six frame tables, one per frame part, 18 styles each.
struct FrameTables {
  FrameTables();
  std::array<std::uint8_t, 18> top_left{};
  std::array<std::uint8_t, 18> top_right{};
  std::array<std::uint8_t, 18> bottom_left{};
  std::array<std::uint8_t, 18> bottom_right{};
  std::array<std::uint8_t, 18> sides{};
  std::array<std::uint8_t, 18> edges{};
};

struct Screen {
  explicit Screen(platform::Console& console_ref) : console(console_ref) {}
  platform::Console& console;
  VideoInfo video_info;
  FrameTables frames;
  platform::VideoMemory& video() { return console.video(); }
};

}  // namespace bingo::dossvc
