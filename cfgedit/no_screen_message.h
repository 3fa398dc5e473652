#pragma once
// What cfgedit says on standard error when it has no screen to run on: the cause, and
// what the sysop can do about it.

#include <optional>
#include <string>

#include "platform/terminal/host_console.h"

namespace bingo::cfgedit {

// Lines ending in a line end. Without a cause (no keyboard on a terminal, or standard
// output not a terminal) it says that a terminal is needed.
std::string no_screen_message(const std::optional<platform::NoScreen>& no_screen);

}  // namespace bingo::cfgedit
