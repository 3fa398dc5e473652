#pragma once
// The pull-down menu driver: the menu bar, its boxes, and the choice as one number.

#include <cstdint>

#include "tui/ui.h"

namespace bingo::tui {

// choice in: where to start (menu x 100 + item); out: the result. ui_status kAccepted or kEscaped.
void run_menu(Ui& ui, std::int16_t& choice, std::int16_t hot_key_chooses, std::int16_t keep_open,
              const MenuColours& colours);

}  // namespace bingo::tui
