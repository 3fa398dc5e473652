#pragma once
// Random frames and changes for the screen writer's tests, made the way the programs
// change the screen, from a seed.

#include <random>

#include "platform/terminal/video_memory.h"

namespace bingo::testing {

using platform::Cell;
using platform::kBlockCursor;
using platform::kScreenColumns;
using platform::kScreenRows;
using platform::kUnderlineCursor;
using platform::VideoMemory;

// Frames the programs make: windows of one colour, frames, shades, text, blinking
// and bright colours over blanks of the same background.
class FrameMaker {
 public:
  explicit FrameMaker(unsigned seed) : rng_(seed) {}

  void change(VideoMemory& video, bool big) {
    const int steps = big ? pick(1, 8) : pick(1, 3);
    for (int s = 0; s < steps; ++s) {
      switch (pick(0, big ? 5 : 4)) {
        case 0: video.put(pick(1, kScreenRows), pick(1, kScreenColumns), Cell{glyph(), attr()}); break;
        case 1: text(video); break;
        case 2:
        case 3: rectangle(video); break;
        case 4: scroll(video); break;
        default: video.fill(Cell{' ', attr()}); break;
      }
    }
    video.set_cursor(pick(1, kScreenRows), pick(1, kScreenColumns));
    video.set_cursor_visible(pick(0, 4) != 0);
    video.set_cursor_shape(pick(0, 1) ? kBlockCursor : kUnderlineCursor);
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint8_t attr() {
    static const std::uint8_t kAttrs[] = {0x07, 0x17, 0x1E, 0x1F, 0x70, 0x4E, 0x9F, 0x88, 0x0F, 0x08, 0x3B, 0xF1};
    if (pick(0, 5) == 0) return static_cast<std::uint8_t>(pick(0, 255));
    return kAttrs[pick(0, sizeof kAttrs - 1)];
  }
  std::uint8_t glyph() {
    static const std::uint8_t kGlyphs[] = {' ', ' ', ' ', 0x00, 0xCD, 0xC4, 0xB0, 0xB1, 'A', '-', 0xFF, 0xBA, 0x1B};
    if (pick(0, 5) == 0) return static_cast<std::uint8_t>(pick(0, 255));
    return kGlyphs[pick(0, sizeof kGlyphs - 1)];
  }
  void rectangle(VideoMemory& video) {
    const int top = pick(1, kScreenRows);
    const int left = pick(1, kScreenColumns);
    const int bottom = pick(top, kScreenRows);
    const int right = pick(left, kScreenColumns);
    const Cell fill{glyph(), attr()};
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) video.put(row, column, fill);
    }
  }
  // Rows of a block moved up or down a few, as a help page scrolls; new text comes in.
  void scroll(VideoMemory& video) {
    const int top = pick(1, kScreenRows - 2);
    const int bottom = pick(top + 2, kScreenRows);
    const int shift = pick(0, 1) ? pick(1, 3) : -pick(1, 3);
    const VideoMemory old = video;
    for (int row = top; row <= bottom; ++row) {
      const int from = row + shift;
      for (int column = 1; column <= kScreenColumns; ++column) {
        video.put(row, column, from >= top && from <= bottom ? old.get(from, column) : Cell{glyph(), attr()});
      }
    }
  }
  void text(VideoMemory& video) {
    const int row = pick(1, kScreenRows);
    const int column = pick(1, kScreenColumns);
    const std::uint8_t colour = attr();
    for (int i = 0, n = pick(1, 30); i < n; ++i) {
      video.put(row, column + i, Cell{static_cast<std::uint8_t>(pick(0, 3) ? pick('a', 'z') : ' '), colour});
    }
  }
  std::mt19937 rng_;
};

}  // namespace bingo::testing
