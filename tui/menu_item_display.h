#pragma once
// Drawing one row of an open menu box, and finding the next item with a hot key.

#include <cstdint>
#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

void draw_menu_item(Ui& ui, std::int16_t menu, std::int16_t item, std::int16_t centred, std::int16_t frame_style,
                    std::int16_t text_colour, std::int16_t hot_colour, std::int16_t separator_colour);
// hot_keys holds one character per item, item 1 first.
std::int16_t next_hot_key(std::string_view hot_keys, char key, std::int16_t current);

}  // namespace bingo::tui
