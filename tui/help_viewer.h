#pragma once
// Showing one help page from the indexed help file or a per-topic file.

#include <cstdint>

#include "tui/ui.h"

namespace bingo::tui {

// -1 when the file could not be opened (ui_status the negated DOS error), 0 after a static
// page, 1 after a scrollable one.
std::int16_t show_help(Ui& ui, std::int16_t topic, const HelpSettings& settings);

}  // namespace bingo::tui
