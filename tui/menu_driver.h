#pragma once
// The pull-down menu driver: the menu bar, its boxes, and the choice as one number.

#include <cstdint>

#include "tui/ui.h"

namespace bingo::tui {

// What an item's hot key does in an open box.
namespace menu_hot_key {
inline constexpr std::int16_t kHighlights = 0;  // moves the highlight to the item; Enter chooses it
inline constexpr std::int16_t kChooses = 1;     // chooses the item at once
}  // namespace menu_hot_key

// What stays on the screen when run_menu returns a choice.
namespace menu_after_choice {
inline constexpr std::int16_t kClose = 0;     // nothing: the bar and the box are closed
inline constexpr std::int16_t kKeepOpen = 1;  // the bar, and the box when one was open (ui.driver)
}  // namespace menu_after_choice

// choice in: where to start (menu x 100 + item); out: the result. ui_status kAccepted or kEscaped.
// hot_key_chooses is a menu_hot_key value, keep_open a menu_after_choice one.
void run_menu(Ui& ui, std::int16_t& choice, std::int16_t hot_key_chooses, std::int16_t keep_open,
              const MenuColours& colours);

}  // namespace bingo::tui
