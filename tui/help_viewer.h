#pragma once
// Showing one help page from the indexed help file or a per-topic file.

#include <cstdint>

#include "tui/ui.h"

namespace bingo::tui {

// -1 when the page could not be shown (ui_status the negated DOS error of the open or of
// a read that failed, or invalid data for a damaged page), 0 after a static page, 1
// after a scrollable one.
std::int16_t show_help(Ui& ui, std::int16_t topic, const HelpSettings& settings);

}  // namespace bingo::tui
