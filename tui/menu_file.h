#pragma once
// Loading the menu tables, the menu colours and two help settings from the binary menu file.

#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

// On failure ui.ui_status becomes a negated DOS error code (of the open, or of a read
// that failed) or a negative refusal code for a damaged file, and the tables keep their
// cleared state; on success it is unchanged.
void load_menu_file(Ui& ui, std::string_view name);

}  // namespace bingo::tui
