#pragma once
// The windows of the maintenance console: where each stands, its colours, frame, shadow
// and opening. The operations (console.h) and the screens (console_screens.h) open them.

#include <cstdint>
#include <string_view>

#include "dossvc/pc_colours.h"
#include "numdraw/night/night.h"
#include "winkit/window_kit.h"

namespace bingo::numdraw {

// Where a window of the console stands (rows and columns count its frame), its colours,
// frame, shadow and opening.
struct WindowLayout {
  std::int16_t top, left, rows, columns;
  std::int16_t foreground, background;
  std::int16_t frame, shadow, opening;
  // The inside of a framed window: its first and last row and column.
  constexpr std::int16_t inner_top() const { return static_cast<std::int16_t>(top + 1); }
  constexpr std::int16_t inner_bottom() const { return static_cast<std::int16_t>(top + rows - 2); }
  constexpr std::int16_t inner_left() const { return static_cast<std::int16_t>(left + 1); }
  constexpr std::int16_t inner_columns() const { return static_cast<std::int16_t>(columns - 2); }
};

namespace window_parts {
namespace colour = dossvc::pc_colour;
namespace frame = winkit::frame;
namespace shadow = winkit::shadow;
namespace opening = winkit::opening;
}  // namespace window_parts
using namespace window_parts;
// clang-format off
//                                                  top left rows cols  foreground            background            frame               shadow                opening
inline constexpr WindowLayout kCommandLineErrorWindow{7, 20,  7, 41, colour::kBrightWhite, colour::kRed,         frame::kDoubleLine, shadow::kBottomLeft, opening::kFromCentre};
inline constexpr WindowLayout kTitleWindow{          6, 20,  7, 40, colour::kBrightWhite, colour::kBlue,        frame::kSidesOnly,  shadow::kBottomRight, opening::kFromCentre};
inline constexpr WindowLayout kTitleBarWindow{       1,  1,  3, 79, colour::kBrightWhite, colour::kBlue,        frame::kDoubleLine, shadow::kNone,       opening::kFromCentre};
// Its background of bright white is taken modulo 8: light grey.
inline constexpr WindowLayout kBackgroundWindow{     4,  1, 20, 79, colour::kBlack,       colour::kBrightWhite, frame::kDoubleLine, shadow::kNone,       opening::kAtOnce};
inline constexpr WindowLayout kPlayersWindow{        6,  2, 14, 27, colour::kYellow,      colour::kCyan,        frame::kDoubleLine, shadow::kNone,       opening::kFromTopLeft};
inline constexpr WindowLayout kWinnersWindow{        6, 52, 14, 27, colour::kBrightWhite, colour::kRed,         frame::kDoubleLine, shadow::kNone,       opening::kFromTopLeft};
inline constexpr WindowLayout kExecutionWindow{     20,  2,  3, 77, colour::kBrightWhite, colour::kBlue,        frame::kSingleLine, shadow::kNone,       opening::kAtOnce};
inline constexpr WindowLayout kMessageWindow{       11, 10,  3, 60, colour::kBrightWhite, colour::kBlue,        frame::kSingleLine, shadow::kBottomLeft, opening::kFromCentre};
inline constexpr WindowLayout kBingoWindow{          8, 30,  4, 20, colour::kYellow,      colour::kBrightWhite, frame::kSingleLine, shadow::kNone,       opening::kDownward};
inline constexpr WindowLayout kClosingWindow{        7, 20,  8, 40, colour::kBrightWhite, colour::kBlue,        frame::kDoubleLine, shadow::kNone,       opening::kAtOnce};
// clang-format on

// The player and winner lists are written into the Players and Winners windows: from the
// first row inside, one column in from the frame.
inline constexpr std::int16_t kListTopRow = kPlayersWindow.inner_top();
inline constexpr std::int16_t kPlayersColumn = kPlayersWindow.inner_left() + 1;
inline constexpr std::int16_t kWinnersColumn = kWinnersWindow.inner_left() + 1;
// After the list's last row the Players list is blanked and starts again at the top.
inline constexpr std::int16_t kPlayersLastRow = kPlayersWindow.inner_bottom();
inline constexpr std::int16_t kPlayersListWidth = kPlayersWindow.inner_columns() - 2;
static_assert(kListTopRow == 7 && kPlayersColumn == 4 && kWinnersColumn == 54 && kPlayersLastRow == 18 &&
              kPlayersListWidth == 23);

inline constexpr std::string_view kVersionText = "NumDraw v3.0";
inline constexpr std::string_view kProgramText = "The Bingo Maintenance Program";

// Opens the window on top of the kit's stack, in its place, colours, frame, shadow and
// opening.
void open_console_window(Night& night, const WindowLayout& window);

}  // namespace bingo::numdraw
