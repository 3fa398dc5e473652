#pragma once
// The configuration editor from start-up to its end: colours and screen, the help
// settings, the menu file, and the main menu loop.

#include <string>

#include "cfgedit/editor.h"

namespace bingo::cfgedit {

inline constexpr int kExitMenuLoadingError = 1;

struct StartOptions {
  // Where the installed menu and help files are, as a DOS directory ending in "\", tried
  // when the current directory has no menu file; empty for none.
  std::string data_directory;
};

// Start-up: the help settings and the menu tables. false (after "Menu loading error" on
// the console) when the menu file could not be loaded.
bool start_up(Editor& editor, const StartOptions& options);

// The main loop: runs the menu and acts on each choice until the sysop leaves the menu
// bar with Esc or chooses from the Quit menu.
void run_main_loop(Editor& editor);

// Both, and the program's exit status.
int run_cfgedit(Editor& editor, const StartOptions& options);

}  // namespace bingo::cfgedit
