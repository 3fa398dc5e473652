#pragma once
// The readable source of the menu file, and its translation to and from the tables.
//
//   bar_colour = black on cyan        the eleven MenuColours words: colours by name
//   bar_frame = 0                     ("yellow on blue") or number, frames and shadow
//   bar_menus = 3                     optional: else the highest menu 1-10 with items
//   held = 00 01 ...                  optional: the 16 kept bytes, in hexadecimal
//   menu 1 [width=N]                  width optional: else the longest item text
//   title [kind] [hot="A"] [topic=N] "All about Bingo"
//   item 1 [kind] [hot="I"] [topic=N] "Introduction"
//
// kind is separator, shaded, blank, disabled, item (the default) or checked, or
// status=N for any other status byte. Texts are UTF-8 standing for code page 437.

#include <string>
#include <string_view>

#include "tui/menu_tables.h"

namespace bingo::bingodata {

// False with "line N: message" in error when the source is not a valid menu file.
bool parse_menu_source(std::string_view source, tui::MenuTables& tables, std::string& error);
// The source of menus 0 to last_menu, which parse_menu_source turns back into the same tables.
std::string print_menu_source(const tui::MenuTables& tables);

}  // namespace bingo::bingodata
