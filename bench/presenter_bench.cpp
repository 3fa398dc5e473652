// What the screen writer sends, beside ncurses: the screens numdraw and cfgedit really
// show, each painted on a blank terminal and as the change from the screen before, by
// our writer (as for xterm: erases in the pen's colour, REP) and by ncurses through the
// xterm-16color terminfo entry. The counters give the bytes of each and their ratio;
// the time is our writer's. Also a busy screen of every glyph and colour, and a
// one-cell change on it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frames/program_frames.h"
#include "platform/terminal/presenter.h"
#ifdef BINGO_HAVE_NCURSES
#include "frames/curses_yardstick.h"
#endif

namespace {

using namespace bingo;
using platform::PresentedFrame;
using platform::TerminalCapabilities;
using platform::VideoMemory;

const TerminalCapabilities kXterm{platform::Charset::Utf8, platform::ColourMode::Ansi16, true, true, true};

struct Frames {
  bench::NightFrames night;
  bench::EditorFrames editor;
};

const Frames& program_frames() {
  static const Frames frames{bench::night_frames(), bench::editor_frames(BINGO_BUILD_DIR)};
  return frames;
}

// A frame change: `to` painted over `from`, or over a blank terminal.
struct Change {
  std::optional<VideoMemory> from;
  VideoMemory to;
};

// The night screen: the frame of the night with the most glyphs that are not blanks
// (all its windows open, the players listed).
std::size_t night_screen(const std::vector<VideoMemory>& frames) {
  std::size_t best = 0;
  int most = -1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    int shown = 0;
    for (int c = 0; c < platform::kScreenCells; ++c) {
      const platform::Cell cell = frames[i].get_index(c);
      shown += cell.ch != ' ' && cell.ch != 0 ? 1 : 0;
    }
    if (shown > most) {
      most = shown;
      best = i;
    }
  }
  return best;
}

// The night's step with the most cells changed (the night's windows cleared away for
// the closing one).
Change busiest_night_step(const std::vector<VideoMemory>& frames) {
  std::size_t best = 1;
  int most = -1;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    int changed = 0;
    for (int c = 0; c < platform::kScreenCells; ++c) changed += frames[i].get_index(c) == frames[i - 1].get_index(c) ? 0 : 1;
    if (changed > most) {
      most = changed;
      best = i;
    }
  }
  return {frames[best - 1], frames[best]};
}

std::size_t our_bytes(const Change& change) {
  std::optional<platform::ShownScreen> shown;
  if (change.from) shown = present_frame(std::nullopt, *change.from, kXterm).shown;
  return present_frame(shown, change.to, kXterm).bytes.size();
}

void report(benchmark::State& state, std::size_t ours, [[maybe_unused]] const std::vector<Change>& changes,
            [[maybe_unused]] const std::vector<VideoMemory>* sequence) {
  state.counters["ours"] = static_cast<double>(ours);
#ifdef BINGO_HAVE_NCURSES
  std::string why_not;
  auto curses = bench::CursesYardstick::open({"xterm-16color", "xterm-256color"}, why_not);
  if (!curses) {
    state.SetLabel("ncurses: " + why_not);
    return;
  }
  std::size_t theirs = 0;
  if (sequence != nullptr) {
    theirs = curses->sequence_bytes(*sequence);
  } else {
    for (const Change& change : changes) theirs += curses->bytes(change.from, change.to);
  }
  state.counters["ncurses"] = static_cast<double>(theirs);
  state.counters["ratio"] = theirs == 0 ? 0.0 : static_cast<double>(ours) / static_cast<double>(theirs);
  state.SetLabel(curses->entry());
#else
  state.SetLabel("ncurses not found: no comparison");
#endif
}

void paint_changes(benchmark::State& state, const std::vector<Change>& changes) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Change& change : changes) bytes += our_bytes(change);
    benchmark::DoNotOptimize(bytes);
  }
  report(state, bytes, changes, nullptr);
}

bool frames_ready(benchmark::State& state) {
  const Frames& frames = program_frames();
  const std::string& error = !frames.night.error.empty() ? frames.night.error : frames.editor.error;
  if (error.empty()) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void night_screen_whole(benchmark::State& state) {
  if (!frames_ready(state)) return;
  const std::vector<VideoMemory>& frames = program_frames().night.frames;
  paint_changes(state, {{std::nullopt, frames[night_screen(frames)]}});
}

// From the night screen to the night's next screen.
void night_next_step(benchmark::State& state) {
  if (!frames_ready(state)) return;
  const std::vector<VideoMemory>& frames = program_frames().night.frames;
  const std::size_t at = std::min(night_screen(frames), frames.size() - 2);
  paint_changes(state, {{frames[at], frames[at + 1]}});
}

void night_busiest_step(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {busiest_night_step(program_frames().night.frames)});
}

void night_closing_screen_whole(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{std::nullopt, program_frames().night.frames.back()}});
}

// Every screen of the night after the first, each painted over the one before.
void night_every_step(benchmark::State& state) {
  if (!frames_ready(state)) return;
  const std::vector<VideoMemory>& frames = program_frames().night.frames;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::optional<platform::ShownScreen> shown = present_frame(std::nullopt, frames.front(), kXterm).shown;
    bytes = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      PresentedFrame frame = present_frame(shown, frames[i], kXterm);
      bytes += frame.bytes.size();
      shown = std::move(frame.shown);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["frames"] = static_cast<double>(frames.size() - 1);
  report(state, bytes, {}, &frames);
}

void form_whole(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{std::nullopt, program_frames().editor.form}});
}

void form_to_help_page(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{program_frames().editor.form, program_frames().editor.field_help}});
}

void help_page_back_to_form(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{program_frames().editor.field_help, program_frames().editor.form}});
}

void menu_to_help_page(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{program_frames().editor.menu, program_frames().editor.overview}});
}

void help_page_scrolled_one_line(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{program_frames().editor.overview, program_frames().editor.scrolled}});
}

void form_one_character_typed(benchmark::State& state) {
  if (!frames_ready(state)) return;
  paint_changes(state, {{program_frames().editor.form, program_frames().editor.typed}});
}

// A busy screen: every cell a different glyph and colour.
VideoMemory busy_screen() {
  VideoMemory video;
  for (int i = 0; i < platform::kScreenCells; ++i) {
    video.put_index(i, platform::Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 11)});
  }
  return video;
}

void busy_screen_whole(benchmark::State& state) { paint_changes(state, {{std::nullopt, busy_screen()}}); }

// One cell of the busy screen changed again and again (a clock's digit, a counter):
// each change is the move, the glyph and the move back. Counted for the third
// change, when both writers have just written that cell.
void busy_screen_one_cell(benchmark::State& state) {
  std::vector<VideoMemory> frames(3, busy_screen());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].put(12, 40, platform::Cell{static_cast<std::uint8_t>('a' + i), 0x1E});
  }
  std::optional<platform::ShownScreen> shown = present_frame(std::nullopt, frames[0], kXterm).shown;
  shown = present_frame(shown, frames[1], kXterm).shown;
  std::size_t bytes = 0;
  for (auto _ : state) {
    PresentedFrame frame = present_frame(shown, frames[2], kXterm);
    bytes = frame.bytes.size();
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  state.counters["ours"] = static_cast<double>(bytes);
#ifdef BINGO_HAVE_NCURSES
  std::string why_not;
  if (auto curses = bench::CursesYardstick::open({"xterm-16color", "xterm-256color"}, why_not)) {
    const std::size_t theirs = curses->sequence_bytes(frames) - curses->sequence_bytes({frames[0], frames[1]});
    state.counters["ncurses"] = static_cast<double>(theirs);
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(theirs);
    state.SetLabel(curses->entry());
  }
#endif
}

BENCHMARK(night_screen_whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(night_next_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(night_busiest_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(night_closing_screen_whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(night_every_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(form_whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(form_to_help_page)->Unit(benchmark::kMicrosecond);
BENCHMARK(help_page_back_to_form)->Unit(benchmark::kMicrosecond);
BENCHMARK(menu_to_help_page)->Unit(benchmark::kMicrosecond);
BENCHMARK(help_page_scrolled_one_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(form_one_character_typed)->Unit(benchmark::kMicrosecond);
BENCHMARK(busy_screen_whole)->Unit(benchmark::kMicrosecond);
BENCHMARK(busy_screen_one_cell)->Unit(benchmark::kMicrosecond);

}  // namespace
