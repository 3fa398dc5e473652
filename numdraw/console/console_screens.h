#pragma once
// The screens of the maintenance console, built from its windows: the title at start-up,
// the night screen, the bingo window, the end screen and the command-line error.

#include <string_view>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// The title window for one pause, then a grey on black screen (the printer count and port
// are the start-up's, found before).
void console_start_up(Night& night);
// Title bar, background, Players, Winners and Execution Window, which stay open.
void open_night_screen(Night& night);
// "Bingo!!!" for a confirmed winner, printed when a printer is there.
void show_bingo_window(Night& night, std::string_view name);
// One pause, then the closing window on a cleared screen, left open.
void show_end_screen(Night& night);
// The command-line error window, left open, with the cursor at row 22, column 1; below
// the window, `why`: which file could not be opened, and where it was looked for.
void show_command_line_error(Night& night, std::string_view why);

}  // namespace bingo::numdraw
