#pragma once
// The configuration editor over the headless console: keys come from a script, the
// screen is kept as it stood at every key wait and every pause (so a test can look into
// windows that close again), and the files live in a scratch directory that is the
// current directory and the root of drive C. A small menu file of the editor's three
// menus is written there unless a test asks otherwise.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cfgedit/editor.h"
#include "platform/terminal/key.h"
#include "platform/terminal/video_memory.h"
#include "support/recording_console.h"
#include "tui/tui_fixture.h"

namespace bingo::cfgedit::testing {

using tui::testing::kEnter;
using tui::testing::kEsc;
using tui::testing::key_of;
using tui::testing::scan_key;
inline const platform::Key kCtrlY = platform::Key::character(platform::ascii::CtrlY);
inline const platform::Key kDown = platform::Key::extended(platform::scan::Down);
inline const platform::Key kRight = platform::Key::extended(platform::scan::Right);

// Keeps the screen of every key wait and every pause, each marked with which it was.
class RecordingConsole : public bingo::testing::RecordingConsole {
 public:
  struct Shot {
    platform::VideoMemory video;
    bool at_pause = false;
    std::chrono::milliseconds pause_length{};
  };
  std::vector<Shot> shots;

  // A line typed and ended with Enter.
  void type_line(std::string_view text) {
    feed_text(text);
    feed(kEnter);
  }
  // The pauses of a given length, e.g. the 2 seconds of "Illegal Entry".
  int pauses_of(std::chrono::milliseconds length) const {
    int count = 0;
    for (const Pause& pause : pauses()) count += pause.requested == length ? 1 : 0;
    return count;
  }
  // Whether a shot showed the text at the place.
  bool ever_showed(int row, int column, std::string_view text) const {
    for (const Shot& shot : shots) {
      if (shot.video.text_at(row, column, static_cast<int>(text.size())) == text) return true;
    }
    return false;
  }
  int key_waits() const {
    int count = 0;
    for (const Shot& shot : shots) count += shot.at_pause ? 0 : 1;
    return count;
  }

 protected:
  void on_wait(bool at_pause, std::chrono::milliseconds pause_length) override {
    shots.push_back({video(), at_pause, pause_length});
  }
};

// The text inside a field box on a row, from a column up to the box's right side.
inline std::string boxed_text(const platform::VideoMemory& video, int row, int column) {
  std::string text = video.text_at(row, column, 81 - column);
  return text.substr(0, text.find_first_of("\xB3\xBA"));
}

// A menu file of the editor's menus: 1 "All about Bingo", 2 "Configure", 3 "Quit", each
// with two items, menu 0 naming the help file; the bar plain, the boxes framed.
std::string test_menu_file();

struct EditorFixture : tui::testing::ScratchPc<RecordingConsole> {
  // `subdirectory`: a directory below the scratch root that is the current one.
  explicit EditorFixture(bool with_menu_file = true, const std::string& subdirectory = "");

  Editor editor{pc, screen, kit, block_files};

  // Keys that pick a menu item, from where the menus reopen after the choice `from`
  // (0: the bar with its first menu selected); `from` becomes `code`.
  void pick(std::int16_t& from, std::int16_t code);
  // Enter on every field of the form, Yes, and the count typed (empty: Enter). The ANSI
  // bulletin line is asked only when line 17 holds a path.
  void accept_form(std::string_view count = "", bool ansi_line_asked = false);
};

// The default configuration file, as its 18 lines with CR LF.
std::string default_config_bytes();
// A configuration file of 18 lines whose values are given, the rest "".
std::string config_bytes(std::initializer_list<std::string_view> lines);

}  // namespace bingo::cfgedit::testing
