// The screen writer's bytes for the terminal tests, and the check of what tmux then
// shows. `write` paints random frames and changes (the property test's, from a seed)
// with a family's capabilities into DIR/1.bytes, DIR/2.bytes, ...; `compare` reads
// the pane after step N (capture-pane -e of a client's drawing, and the cursor) and
// says which cells do not look as video memory says.
//
//   presenter_check write FAMILY SEED STEPS DIR
//   presenter_check compare FAMILY SEED STEP CAPTURE CURSOR_X CURSOR_Y CURSOR_FLAG

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame_maker.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_modes.h"
#include "terminal_model.h"

namespace {

using namespace bingo;
using platform::Charset;
using platform::ColourMode;
using platform::TerminalCapabilities;

std::optional<TerminalCapabilities> family_caps(const std::string& family) {
  if (family == "plain") return TerminalCapabilities{Charset::Utf8, ColourMode::Ansi16, false, false, true};
  if (family == "erasing") return TerminalCapabilities{Charset::Utf8, ColourMode::Ansi16, true, false, true};
  if (family == "xterm") return TerminalCapabilities{Charset::Utf8, ColourMode::Ansi16, true, true, true};
  if (family == "ascii") return TerminalCapabilities{Charset::Ascii, ColourMode::Ansi16, true, true, true};
  if (family == "truecolour") return TerminalCapabilities{Charset::Utf8, ColourMode::TrueColour, true, true, true};
  return std::nullopt;
}

// The frames of steps 1 to `steps` and the bytes of each.
std::vector<std::pair<platform::VideoMemory, std::string>> frames(unsigned seed, int steps,
                                                                  const TerminalCapabilities& caps) {
  std::vector<std::pair<platform::VideoMemory, std::string>> result;
  testing::FrameMaker maker(seed);
  platform::VideoMemory video;
  std::optional<platform::ShownScreen> shown;
  for (int step = 0; step < steps; ++step) {
    maker.change(video, step == 0 || step % 3 == 0);
    if (step == 4) shown.reset();  // repainted whole over what the pane shows
    platform::PresentedFrame frame = platform::present_frame(shown, video, caps);
    // The writer counts on autowrap being off, as the terminal console sets it.
    result.emplace_back(video, (step == 0 ? std::string(platform::kEnterSequence) : std::string()) + frame.bytes);
    shown = std::move(frame.shown);
  }
  return result;
}

int write(const TerminalCapabilities& caps, unsigned seed, int steps, const std::string& dir) {
  const auto all = frames(seed, steps, caps);
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::ofstream out(dir + "/" + std::to_string(i + 1) + ".bytes", std::ios::binary);
    out << all[i].second;
    if (!out) return 1;
  }
  return 0;
}

int compare(const TerminalCapabilities& caps, unsigned seed, int step, const std::string& capture_path,
            int cursor_x, int cursor_y, bool cursor_shown) {
  const platform::VideoMemory video = frames(seed, step, caps).back().first;
  std::ifstream in(capture_path, std::ios::binary);
  // Each captured row, its colours carried on from the row before as tmux writes them.
  testing::TerminalModel model;
  std::string line;
  for (int row = 1; row <= platform::kScreenRows && std::getline(in, line); ++row) {
    model.feed("\x1b[" + std::to_string(row) + "H" + line);
  }
  int wrong = 0;
  for (const std::string& error : model.errors()) {
    std::printf("capture: %s\n", error.c_str());
    ++wrong;
  }
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell cell = video.get(row, column);
      if (testing::looks_like(model.cell(row, column), cell, caps)) continue;
      if (++wrong <= 5) {
        std::printf("cell %d,%d: ch %02X attr %02X not shown so (U+%04X)\n", row, column, cell.ch, cell.attr,
                    static_cast<unsigned>(model.cell(row, column).glyph));
      }
    }
  }
  if (cursor_shown != video.cursor_visible()) {
    std::printf("cursor %s\n", cursor_shown ? "shown" : "hidden");
    ++wrong;
  } else if (cursor_shown && (cursor_y + 1 != video.cursor_row() || cursor_x + 1 != video.cursor_column())) {
    std::printf("cursor at %d,%d, not %d,%d\n", cursor_y + 1, cursor_x + 1, video.cursor_row(), video.cursor_column());
    ++wrong;
  }
  return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::optional<TerminalCapabilities> caps = args.size() >= 2 ? family_caps(args[1]) : std::nullopt;
  if (caps && args[0] == "write" && args.size() == 5) {
    return write(*caps, static_cast<unsigned>(std::stoul(args[2])), std::stoi(args[3]), args[4]);
  }
  if (caps && args[0] == "compare" && args.size() == 8) {
    return compare(*caps, static_cast<unsigned>(std::stoul(args[2])), std::stoi(args[3]), args[4], std::stoi(args[5]),
                   std::stoi(args[6]), args[7] == "1");
  }
  std::fputs("usage: presenter_check write FAMILY SEED STEPS DIR\n"
             "       presenter_check compare FAMILY SEED STEP CAPTURE CURSOR_X CURSOR_Y CURSOR_FLAG\n",
             stderr);
  return 2;
}
