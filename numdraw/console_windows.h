#pragma once
// The windows of the maintenance console: where each stands, its colours, frame, shadow
// and opening, and the screens built from them.

#include <cstdint>
#include <string_view>

#include "numdraw/night.h"

namespace bingo::numdraw {

struct WindowSpec {
  std::int16_t top, left, rows, columns;
  std::int16_t foreground, background;
  std::int16_t frame, shadow, opening;
};

// Frames: 1 single, 2 double, 13 sides only. Shadows: 1 bottom-left, 2 bottom-right.
// Openings: 0 at once, 1 from the centre, 2 from the top-left corner, 3 downward.
inline constexpr WindowSpec kCommandLineErrorWindow{7, 20, 7, 41, 15, 4, 2, 1, 1};
inline constexpr WindowSpec kTitleWindow{6, 20, 7, 40, 15, 1, 13, 2, 1};
inline constexpr WindowSpec kTitleBarWindow{1, 1, 3, 79, 15, 1, 2, 0, 1};
inline constexpr WindowSpec kBackgroundWindow{4, 1, 20, 79, 0, 15, 2, 0, 0};
inline constexpr WindowSpec kPlayersWindow{6, 2, 14, 27, 14, 3, 2, 0, 2};
inline constexpr WindowSpec kWinnersWindow{6, 52, 14, 27, 15, 4, 2, 0, 2};
inline constexpr WindowSpec kExecutionWindow{20, 2, 3, 77, 15, 1, 1, 0, 0};
inline constexpr WindowSpec kMessageWindow{11, 10, 3, 60, 15, 1, 1, 1, 1};
inline constexpr WindowSpec kBingoWindow{8, 30, 4, 20, 14, 15, 1, 0, 3};
inline constexpr WindowSpec kClosingWindow{7, 20, 8, 40, 15, 1, 2, 0, 0};

inline constexpr std::string_view kVersionText = "NumDraw v3.0";
inline constexpr std::string_view kProgramText = "The Bingo Maintenance Program";

void open_console_window(Night& night, const WindowSpec& window);

// Printer count and port, the title window for one pause, then a grey on black screen.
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
