#pragma once
// A line of text read from the keyboard at a place on the screen, echoed as it is typed,
// as DOS reads a line: Backspace takes the last character back, Esc clears the line,
// Enter ends it. Extended keys are ignored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/console.h"

namespace bingo::cfgedit {

// The typed text is shown at (row, column) in attr over `underlay`, the cells that stand
// there while nothing is typed; it holds at most `max_length` characters (further ones
// are refused).
std::string read_line(platform::Console& console, int row, int column, std::uint8_t attr,
                      std::string_view underlay, std::size_t max_length);

}  // namespace bingo::cfgedit
