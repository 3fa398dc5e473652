#pragma once
// The run-wide state of one run of the configuration editor, handed to every step, by
// kind: what it runs on (the user-interface context, the console's teletype output), what
// was read (the configuration being edited) and what the sysop decided (the menu choice,
// how the form ended, how many files the generation writes).

#include <cstdint>

#include "gamefiles/config_file.h"
#include "platform/terminal/text_output.h"
#include "tui/ui.h"

namespace bingo::cfgedit {

struct Editor {
  Editor(platform::Pc& pc, dossvc::Screen& screen, winkit::WindowKit& kit, dossvc::BlockFiles& block_files)
      : ui(pc, screen, kit, block_files), text(screen.video()) {
    // The editor's refusals ("Illegal Entry", no file to edit) open with the tone sweep;
    // on a terminal the bell is what is heard of it.
    kit.bell_with_sweep = true;
  }

  // What the editor runs on and shows with.
  tui::Ui ui;
  platform::TextOutput text;

  // The configuration being edited, and whether it was read from a file.
  gamefiles::Config config;     // starts with all 18 values empty
  bool config_loaded = false;   // a file was read by "Edit Configuration"; stays set

  // What the sysop decided: the last menu choice, how the form ended, how many files.
  std::int16_t choice = 0;      // the last menu result, where the menus reopen
  bool form_abandoned = false;  // the last form run was left with Esc
  std::int16_t file_count = 1;  // how many files the generation writes, 1 to 99

  platform::Console& console() { return ui.pc.console; }
  platform::DosFileSystem& files() { return ui.pc.files; }
  winkit::WindowKit& kit() { return ui.kit; }
  // Sets the console colour and clears the screen in it.
  void clear_screen(std::int16_t foreground, std::int16_t background);
};

}  // namespace bingo::cfgedit
