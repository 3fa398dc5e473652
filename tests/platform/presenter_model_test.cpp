// The screen writer against the model terminal: random frames and random changes,
// painted in every terminal family, must leave every cell looking as video memory
// says, with the cursor where the program put it.

#include <gtest/gtest.h>

#include <string_view>
#include <string>

#include "platform/terminal/presenter.h"
#include "frame_maker.h"
#include "terminal_model.h"

namespace bingo::platform {
namespace {

using testing::FrameMaker;
using testing::TerminalModel;

struct Family {
  const char* name;
  TerminalCapabilities caps;
};

const Family kFamilies[] = {
    {"a terminal we do not know", {Charset::Utf8, ColourMode::Ansi16, false, false, false}},
    {"GNU screen", {Charset::Utf8, ColourMode::Ansi16, false, false, true}},
    {"xterm-compatible", {Charset::Utf8, ColourMode::Ansi16, true, false, true}},
    {"xterm, VTE, tmux", {Charset::Utf8, ColourMode::Ansi16, true, true, true}},
    {"tmux in 24-bit colour", {Charset::Utf8, ColourMode::TrueColour, true, true, true}},
    {"the Linux console", {Charset::Utf8, ColourMode::LinuxConsole, true, false, true}},
    {"tmux outside UTF-8", {Charset::Ascii, ColourMode::Ansi16, true, true, true}},
};

// Whether the bytes hold a CSI of digits (two numbers when `pair`) ending in one of `finals`.
bool has_sequence(std::string_view bytes, std::string_view finals, bool pair = false) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t i = at + 2;
    bool semicolon = false;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) semicolon |= bytes[i++] == ';';
    if (i < bytes.size() && finals.find(bytes[i]) != std::string_view::npos && semicolon == pair) return true;
  }
  return false;
}

TEST(PresenterModel, RandomFramesLookAsVideoMemorySaysInEveryFamily) {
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
        erases += has_sequence(frame.bytes, "XK");
        repeats += has_sequence(frame.bytes, "b");
        scrolls += has_sequence(frame.bytes, "r", true);
        model.feed(frame.bytes);
        const auto wrong = testing::differences(model, video, caps);
        ASSERT_TRUE(wrong.empty()) << family.name << ", seed " << seed << ", step " << step << ": " << wrong[0];
        shown = std::move(frame.shown);
      }
    }
    // The erases, repeats and scrolls were used where the family has them, and only there.
    EXPECT_EQ(erases > 0, caps.erase_in_pen_colour) << family.name;
    EXPECT_EQ(repeats > 0, caps.repeat_ascii) << family.name;
    EXPECT_EQ(scrolls > 0, caps.scroll_region) << family.name;
  }
}

TEST(PresenterModel, TakesNoSequenceTheWriterDoesNotSend) {
  TerminalModel model;
  model.feed("\x1b[5n\x1b[?1049h\x1b[3J\x1b[2K\x1b" "7");
  EXPECT_EQ(model.errors().size(), 5u);
}

}  // namespace
}  // namespace bingo::platform
