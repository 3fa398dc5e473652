#pragma once
// A Ui over the headless console for the text user-interface tests: keys come from a
// script, the screen is kept as it stood at every key wait (so a test can look inside
// windows that are closed again before the operation returns), and files live in a
// scratch directory that is the root of drive C and the current directory.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/key.h"
#include "support/recording_console.h"
#include "support/scratch_pc.h"
#include "tui/ui.h"

namespace bingo::tui::testing {

inline platform::Key key_of(char c) { return platform::Key::character(static_cast<std::uint8_t>(c)); }
inline platform::Key scan_key(std::uint8_t code) { return platform::Key::extended(code); }
inline const platform::Key kEnter = platform::Key::character(platform::ascii::Enter);
inline const platform::Key kEsc = platform::Key::character(platform::ascii::Esc);

// Video memory as each key wait found it.
using RecordingConsole = bingo::testing::RecordingConsole;
using bingo::testing::ScratchPc;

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
