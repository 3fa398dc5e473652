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
#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/headless_console.h"
#include "platform/key.h"
#include "platform/pc.h"
#include "platform/printer_ports.h"
#include "platform/random_source.h"
#include "platform/video_memory.h"
#include "support/test_support.h"
#include "winkit/window_kit.h"

namespace bingo::cfgedit::testing {

inline platform::Key key_of(char c) { return platform::Key::character(static_cast<std::uint8_t>(c)); }
inline platform::Key scan_key(std::uint8_t code) { return platform::Key::extended(code); }
inline const platform::Key kEnter = platform::Key::character(platform::ascii::Enter);
inline const platform::Key kEsc = platform::Key::character(platform::ascii::Esc);
inline const platform::Key kCtrlY = platform::Key::character(platform::ascii::CtrlY);
inline const platform::Key kDown = platform::Key::extended(platform::scan::Down);
inline const platform::Key kRight = platform::Key::extended(platform::scan::Right);

class RecordingConsole : public platform::HeadlessConsole {
 public:
  struct Shot {
    platform::VideoMemory video;
    bool at_pause = false;
    std::chrono::milliseconds pause_length{};
  };
  std::vector<Shot> shots;

  void feed_keys(std::initializer_list<platform::Key> keys) {
    for (const platform::Key& key : keys) feed(key);
  }
  // A line typed and ended with Enter.
  void type_line(std::string_view text) {
    feed_text(text);
    feed(kEnter);
  }
  bool pause(std::chrono::milliseconds duration) override {
    shots.push_back({video(), true, duration});
    return HeadlessConsole::pause(duration);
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
  platform::Key next_key() override {
    shots.push_back({video(), false, {}});
    return HeadlessConsole::next_key();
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

inline platform::DriveMap scratch_drives(const std::string& root) {
  platform::DriveMap drives;
  drives.roots[2] = root;
  return drives;
}

struct EditorFixture {
  // `subdirectory`: a directory below the scratch root that is the current one.
  explicit EditorFixture(bool with_menu_file = true, const std::string& subdirectory = "");

  bingo::testing::ScratchDir dir;
  std::string current;  // host path of the current directory
  RecordingConsole console;
  platform::DosFileSystem files{scratch_drives(dir.str()), current};
  platform::PrinterPorts printers{platform::PrinterMap{}};
  platform::FixedClock clock{platform::LocalTime{}};
  platform::SequenceRandom random{{}};
  platform::Pc pc{console, files, printers, clock, random};
  dossvc::Screen screen{console};
  winkit::WindowKit kit{screen};
  dossvc::BlockFiles block_files{files};
  Editor editor{pc, screen, kit, block_files};

  platform::VideoMemory& video() { return console.video(); }
  std::string text_at(int row, int column, int length) const {
    return console.video().text_at(row, column, length);
  }
  std::uint8_t attr_at(int row, int column) const { return console.video().get(row, column).attr; }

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
