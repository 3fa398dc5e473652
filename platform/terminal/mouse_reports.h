#pragma once
// Whether the terminal or the console is asked to report the mouse.

#include <cstdint>

namespace bingo::platform {

enum class MouseReports : std::uint8_t { Off, On };

}  // namespace bingo::platform
