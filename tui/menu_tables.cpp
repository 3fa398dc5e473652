#include "tui/menu_tables.h"

#include <algorithm>
#include <cstdint>

namespace bingo::tui {

namespace {

bool in_table(int menu, int item) { return menu >= 0 && menu < kMenuCount && item >= 0 && item < kItemCount; }

}  // namespace

void clear_menus(MenuTables& tables, std::int16_t clear_texts) {
  // last_menu is -1 after an empty menu file and never above 30, but a count that came
  // from somewhere else must not walk off the tables.
  const int last = std::min<int>(tables.last_menu, kMenuCount - 1);
  for (int menu = 0; menu <= last; ++menu) {
    const int last_item = std::min<int>(tables.menus[menu].item_count, kItemCount - 1);
    for (int item = 0; item <= last_item; ++item) {
      MenuItem& entry = tables.items[menu][item];
      entry.status = ' ';
      entry.hot_key = ' ';
      entry.topic = 0;
      if (clear_texts != 0) entry.text.clear();
    }
    tables.menus[menu].item_count = 0;
    tables.menus[menu].text_width = 0;
  }
  tables.bar_menu_count = 0;
  tables.last_menu = 0;
}

void set_menu_item(MenuTables& tables, std::int16_t menu, std::int16_t item, std::int16_t code,
                   std::string_view text) {
  if (!in_table(menu, item)) return;
  MenuItem& entry = tables.items[menu][item];
  MenuInfo& info = tables.menus[menu];

  if (code == -4) {
    entry.text.clear();
    entry.hot_key = ' ';
    entry.topic = 0;
    return;
  }
  if (code >= -3 && code <= 2) {
    entry.status = static_cast<std::uint8_t>(code + 128);
    if (info.item_count < item) info.item_count = item;
    if (!text.empty()) {
      const auto last = text.find_last_not_of(' ');
      entry.text = last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
    }
    if (menu <= kMaxBarMenus && tables.bar_menu_count < menu && info.item_count > 0) {
      tables.bar_menu_count = menu;
    }
    if (menu > tables.last_menu && menu < 30) tables.last_menu = menu;
    // The width counts the trailing spaces that the stored text lost: a caller pads a
    // text to widen the box.
    if (static_cast<int>(text.size()) > info.text_width && item > 0) {
      info.text_width = static_cast<std::int16_t>(std::min<std::size_t>(text.size(), INT16_MAX));
    }
    return;
  }
  if (code == 5) {
    if (!text.empty()) entry.hot_key = text.front();
  }
}

}  // namespace bingo::tui
