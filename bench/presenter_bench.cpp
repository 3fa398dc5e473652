// What the screen writer costs: a whole repaint and a one-cell change, in time and
// in bytes sent to the terminal.

#include <benchmark/benchmark.h>

#include "platform/presenter.h"

namespace {

using namespace bingo::platform;

// A busy screen: every cell a different glyph and colour, as a help page with frames.
VideoMemory busy_screen() {
  VideoMemory video;
  for (int i = 0; i < kScreenCells; ++i) {
    video.put_index(i, Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 11)});
  }
  return video;
}

void full_repaint(benchmark::State& state, TerminalCapabilities caps) {
  const VideoMemory video = busy_screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    PresentedFrame frame = present_frame(std::nullopt, video, caps);
    bytes = frame.bytes.size();
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
}

void one_cell_change(benchmark::State& state, TerminalCapabilities caps) {
  VideoMemory video = busy_screen();
  std::optional<ShownScreen> shown = present_frame(std::nullopt, video, caps).shown;
  std::size_t bytes = 0;
  std::uint8_t ch = 'a';
  for (auto _ : state) {
    video.put(12, 40, Cell{ch, 0x1E});
    ch = ch == 'z' ? 'a' : static_cast<std::uint8_t>(ch + 1);
    PresentedFrame frame = present_frame(shown, video, caps);
    bytes = frame.bytes.size();
    shown = std::move(frame.shown);
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  state.counters["bytes_sent"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(full_repaint, ansi16_utf8, TerminalCapabilities{Charset::Utf8, ColourMode::Ansi16});
BENCHMARK_CAPTURE(full_repaint, truecolour_utf8,
                  TerminalCapabilities{Charset::Utf8, ColourMode::TrueColour});
BENCHMARK_CAPTURE(one_cell_change, ansi16_utf8,
                  TerminalCapabilities{Charset::Utf8, ColourMode::Ansi16});

}  // namespace
