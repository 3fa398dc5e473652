#pragma once
// The run-wide state of one run of the configuration editor, handed to every step: the
// user-interface context, the console's teletype output and its colour, the configuration
// being edited, and the flags and counts the menu loop, the form and the generation share.

#include <cstdint>

#include "gamefiles/config_file.h"
#include "platform/text_output.h"
#include "tui/ui.h"

namespace bingo::cfgedit {

struct Editor {
  Editor(platform::Pc& pc, dossvc::Screen& screen, winkit::WindowKit& kit, dossvc::BlockFiles& block_files)
      : ui(pc, screen, kit, block_files), text(screen.video()) {
    // The editor's refusals ("Illegal Entry", no file to edit) open with the tone sweep;
    // on a terminal the bell is what is heard of it.
    kit.bell_with_sweep = true;
  }

  tui::Ui ui;
  platform::TextOutput text;

  gamefiles::Config config;     // starts with all 18 values empty
  bool config_loaded = false;   // a file was read by "Edit Configuration"; stays set
  bool form_abandoned = false;  // the last form run was left with Esc
  std::int16_t file_count = 1;  // how many files the generation writes, 1 to 99
  std::int16_t choice = 0;      // the last menu result, where the menus reopen

  platform::Console& console() { return ui.pc.console; }
  platform::DosFileSystem& files() { return ui.pc.files; }
  winkit::WindowKit& kit() { return ui.kit; }
  // Sets the console colour and clears the screen in it.
  void clear_screen(std::int16_t foreground, std::int16_t background);
};

}  // namespace bingo::cfgedit
