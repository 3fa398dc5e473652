// The screen writer against the model terminal: random frames and random changes,
// painted in every terminal family, must leave every cell looking as video memory
// says, with the cursor where the program put it.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "platform/presenter.h"
#include "terminal_model.h"

namespace bingo::platform {
namespace {

using testing::TerminalModel;

struct Family {
  const char* name;
  TerminalCapabilities caps;
};

const Family kFamilies[] = {
    {"plain (GNU screen, unknown terminals)", {Charset::Utf8, ColourMode::Ansi16, false, false}},
    {"xterm-compatible", {Charset::Utf8, ColourMode::Ansi16, true, false}},
    {"xterm, VTE, tmux", {Charset::Utf8, ColourMode::Ansi16, true, true}},
    {"tmux in 24-bit colour", {Charset::Utf8, ColourMode::TrueColour, true, true}},
    {"the Linux console", {Charset::Utf8, ColourMode::LinuxConsole, true, false}},
    {"tmux outside UTF-8", {Charset::Ascii, ColourMode::Ansi16, true, true}},
};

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

TEST(PresenterModel, RandomFramesLookAsVideoMemorySaysInEveryFamily) {
  const std::regex kErase("\x1b\\[[0-9]*[XK]");
  const std::regex kRepeat("\x1b\\[[0-9]*b");
  const std::regex kScroll("\x1b\\[[0-9]+;[0-9]+r");
  for (const Family& family : kFamilies) {
    const TerminalCapabilities& caps = family.caps;
    std::size_t erases = 0;
    std::size_t repeats = 0;
    std::size_t scrolls = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
      FrameMaker maker(seed);
      TerminalModel model(caps.colour == ColourMode::LinuxConsole);
      VideoMemory video;
      std::optional<ShownScreen> shown;
      for (int step = 0; step < 8; ++step) {
        maker.change(video, step == 0 || step % 3 == 0);
        // Now and then the terminal is repainted whole over what it shows (a resize, SIGCONT).
        if (step == 5) shown.reset();
        PresentedFrame frame = present_frame(shown, video, caps);
        erases += std::regex_search(frame.bytes, kErase);
        repeats += std::regex_search(frame.bytes, kRepeat);
        scrolls += std::regex_search(frame.bytes, kScroll);
        model.feed(frame.bytes);
        const auto wrong = testing::differences(model, video, caps);
        ASSERT_TRUE(wrong.empty()) << family.name << ", seed " << seed << ", step " << step << ": " << wrong[0];
        shown = std::move(frame.shown);
      }
    }
    // The erases and repeats were used where the family has them, and only there; the
    // scrolls in every family.
    EXPECT_EQ(erases > 0, caps.erase_in_pen_colour) << family.name;
    EXPECT_EQ(repeats > 0, caps.repeat_ascii) << family.name;
    EXPECT_GT(scrolls, 0u) << family.name;
  }
}

TEST(PresenterModel, TakesNoSequenceTheWriterDoesNotSend) {
  TerminalModel model;
  model.feed("\x1b[5n\x1b[?1049h\x1b[3J\x1b[2K\x1b" "7");
  EXPECT_EQ(model.errors().size(), 5u);
}

}  // namespace
}  // namespace bingo::platform
