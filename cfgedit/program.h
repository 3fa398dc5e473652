#pragma once
// The configuration editor from start-up to its end: colours and screen, the help
// settings, the menu file, and the main menu loop.

#include <vector>

#include "cfgedit/data_directory.h"
#include "cfgedit/editor.h"

namespace bingo::cfgedit {

inline constexpr int kExitMenuLoadingError = 1;

struct StartOptions {
  // Where the menu file is looked for, in order; the first place that holds one gives
  // the menu file and the help directory.
  std::vector<DataPlace> places = {DataPlace{}};
};

// Start-up: the help settings and the menu tables. false (after "Menu loading error" on
// the console) when the menu file could not be loaded; `search`, when given, says how far
// the search got.
bool start_up(Editor& editor, const StartOptions& options, MenuSearch* search = nullptr);

// The main loop: runs the menu and acts on each choice until the sysop leaves the menu
// bar with Esc or chooses from the Quit menu.
void run_main_loop(Editor& editor);

// Both, and the program's exit status.
int run_cfgedit(Editor& editor, const StartOptions& options, MenuSearch* search = nullptr);

}  // namespace bingo::cfgedit
