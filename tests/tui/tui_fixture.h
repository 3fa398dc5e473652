#pragma once
// A Ui over the headless console for the text user-interface tests: keys come from a
// script, the screen is kept as it stood at every key wait (so a test can look inside
// windows that are closed again before the operation returns), and files live in a
// scratch directory that is the root of drive C and the current directory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/key.h"
#include "platform/pc.h"
#include "platform/printer_ports.h"
#include "platform/random_source.h"
#include "platform/video_memory.h"
#include "support/recording_console.h"
#include "support/test_support.h"
#include "tui/ui.h"
#include "winkit/window_kit.h"

namespace bingo::tui::testing {

inline platform::Key key_of(char c) { return platform::Key::character(static_cast<std::uint8_t>(c)); }
inline platform::Key scan_key(std::uint8_t code) { return platform::Key::extended(code); }
inline const platform::Key kEnter = platform::Key::character(platform::ascii::Enter);
inline const platform::Key kEsc = platform::Key::character(platform::ascii::Esc);

// Video memory as each key wait found it.
using RecordingConsole = bingo::testing::RecordingConsole;

inline platform::DriveMap scratch_drives(const bingo::testing::ScratchDir& dir) {
  platform::DriveMap drives;
  drives.roots[platform::kDriveC] = dir.str();
  return drives;
}

// (A function: g++ 12 stops with an internal error on `PrinterMap{}` in a member
// initializer of a class template.)
inline platform::PrinterMap no_printers() { return {}; }

// A PC on the scratch directory, with the screen, the window kit and the block files
// over it, for a program under test built on them.
template <class Console>
struct ScratchPc {
  // `subdirectory`: a directory below the scratch root that is the current one.
  explicit ScratchPc(const std::string& subdirectory = "")
      : current(subdirectory.empty() ? dir.str() : make_directory(dir.path() / subdirectory)) {}

  bingo::testing::ScratchDir dir;
  std::string current;  // host path of the current directory
  Console console;
  platform::DosFileSystem files{scratch_drives(dir), current};
  platform::PrinterPorts printers{no_printers()};
  platform::FixedClock clock{platform::LocalTime{}};
  platform::SequenceRandom random{{}};
  platform::Pc pc{console, files, printers, clock, random};
  dossvc::Screen screen{console};
  winkit::WindowKit kit{screen};
  dossvc::BlockFiles block_files{files};

  platform::VideoMemory& video() { return console.video(); }
  std::string text_at(int row, int column, int length) const {
    return console.video().text_at(row, column, length);
  }
  std::uint8_t attr_at(int row, int column) const { return console.video().get(row, column).attr; }

 private:
  static std::string make_directory(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    return path.string();
  }
};

struct TuiFixture : ScratchPc<RecordingConsole> {
  Ui ui{pc, screen, kit, block_files};

  // Help pages from one file per topic ("<topic>.SUP" in the scratch directory), shown in
  // a window of the kit, so that a test can tell which topic F1 asked for.
  void use_per_topic_help() {
    ui.help.use_kit_window = 1;
    ui.help.per_topic_files = 1;
    ui.help.help_directory = "C:\\" + std::string(49, ' ');
    ui.help.topic_extension = ".SUP";
  }
  // A static page (kind 0, frame style 0, no key line) that shows `text` in attribute
  // 1Fh on row 10 from column 10; the viewer waits for Esc or F1 before closing it.
  void write_help_page(std::int16_t topic, std::string_view text) const {
    const auto width = static_cast<std::uint8_t>(text.size());
    std::string page;
    page += std::string{'\0', '\0'};           // layout word: frame 0, kind 0, no key line
    page += '\x1F';                             // colour
    page += std::string{'\0', '\0'};           // not used
    page += static_cast<char>(10);              // text row
    page += static_cast<char>(10);              // text column
    page += static_cast<char>(1);               // H
    page += static_cast<char>(width);           // W
    page += static_cast<char>(1);               // L
    page += static_cast<char>(width);           // A, low byte
    page += '\0';
    page += static_cast<char>(width);           // C, low byte
    page += '\0';
    page += std::string(width, '\x1F');         // attributes, one byte a cell
    page += std::string(text);                  // characters
    dir.write(std::to_string(topic) + ".SUP", page);
  }
};

}  // namespace bingo::tui::testing
