#pragma once
// The menu tables: menus 0 to 30, items 0 to 30 of each (item 0 is the title),
// their kinds, hot keys, help topics and texts, and the menu colours.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::tui {

inline constexpr int kMenuCount = 31;
inline constexpr int kItemCount = 31;
inline constexpr int kMaxBarMenus = 10;

// Status bytes of the item kinds.
namespace item_status {
inline constexpr std::uint8_t kSeparator = 125;
inline constexpr std::uint8_t kShaded = 126;
inline constexpr std::uint8_t kBlank = 127;
inline constexpr std::uint8_t kDisabled = 128;
inline constexpr std::uint8_t kItem = 129;
inline constexpr std::uint8_t kChecked = 130;
}  // namespace item_status

struct MenuInfo {
  std::int16_t item_count = 0;
  std::int16_t text_width = 0;
};

struct MenuItem {
  std::uint8_t status = ' ';
  std::int16_t topic = 0;
  char hot_key = ' ';
  std::string text;
};

struct MenuColours {
  std::int16_t bar_colour = 0;
  std::int16_t bar_selected_colour = 0;
  std::int16_t bar_hot_colour = 0;
  std::int16_t bar_frame = 0;
  std::int16_t box_colour = 0;
  std::int16_t box_selected_colour = 0;
  std::int16_t box_hot_colour = 0;
  std::int16_t box_frame = 0;
  std::int16_t separator_colour = 0;
  std::int16_t pointer_colour = 0;
  std::int16_t box_shadow = 0;
};

struct MenuTables {
  std::array<MenuInfo, kMenuCount> menus{};
  std::array<std::array<MenuItem, kItemCount>, kMenuCount> items{};
  std::int16_t bar_menu_count = 0;
  std::int16_t last_menu = 0;
  MenuColours colours;
  std::array<std::uint8_t, 16> held{};  // bytes 54 to 69 of the menu file, kept and not used
};

void clear_menus(MenuTables& tables, std::int16_t clear_texts);
void set_menu_item(MenuTables& tables, std::int16_t menu, std::int16_t item, std::int16_t code,
                   std::string_view text);

}  // namespace bingo::tui
