/*
 * Fills and clears the menu tables and checks the totals kept beside the items. set_menu_item
 * writes one item according to a code and updates the menu's item count and text width, the number
 * of menus on the bar and the highest menu in use. clear_menus relies on that last number to know
 * how far to go, so the order of the calls matters: items are set first, then cleared.
 */
#include "tui/menu_tables.h"

#include <gtest/gtest.h>

namespace bingo::tui {
namespace {

// Codes -3 to 2 are stored as 128 + code, so -3 gives 125 and 2 gives 130. The item counts towards
// its menu whichever of these codes is used.
TEST(SetMenuItem, CodesGiveTheirStatusBytes) {
  struct Case {
    std::int16_t code;
    std::uint8_t status;
  };
  const Case cases[] = {{-3, 125}, {-2, 126}, {-1, 127}, {0, 128}, {1, 129}, {2, 130}};
  for (const Case& c : cases) {
    MenuTables tables;
    set_menu_item(tables, 1, 1, c.code, "Text");
    EXPECT_EQ(tables.items[1][1].status, c.status) << "code " << c.code;
    EXPECT_EQ(tables.menus[1].item_count, 1) << "code " << c.code;
  }
}

// Item 0 is the menu's title. It raises last_menu but not the bar count; the first real item then
// sets the count to the menu's number, 2, although menu 1 is empty.
TEST(SetMenuItem, TitleAloneDoesNotPutTheMenuOnTheBarUntilItHasAnItem) {
  MenuTables tables;
  set_menu_item(tables, 2, 0, 1, "Configure");
  EXPECT_EQ(tables.items[2][0].text, "Configure");
  EXPECT_EQ(tables.bar_menu_count, 0);
  EXPECT_EQ(tables.last_menu, 2);
  EXPECT_EQ(tables.menus[2].text_width, 0) << "titles do not count for the box width";

  set_menu_item(tables, 2, 1, 1, "Edit");
  EXPECT_EQ(tables.bar_menu_count, 2);
}

// The count is the highest menu number from 1 to 10 that has received an item, not a tally of
// menus. That is why menu 3 alone gives 3 and menu 1 afterwards changes nothing.
TEST(SetMenuItem, BarCountOnlyGrowsAndStopsAtTen) {
  MenuTables tables;
  set_menu_item(tables, 3, 1, 1, "x");
  set_menu_item(tables, 1, 1, 1, "x");
  EXPECT_EQ(tables.bar_menu_count, 3);
  set_menu_item(tables, 11, 1, 1, "x");
  EXPECT_EQ(tables.bar_menu_count, 3) << "menus above 10 never join the bar";
  EXPECT_EQ(tables.last_menu, 11);
  set_menu_item(tables, 10, 1, 1, "x");
  EXPECT_EQ(tables.bar_menu_count, 10);
}

TEST(SetMenuItem, LastMenuStaysBelowThirty) {
  MenuTables tables;
  set_menu_item(tables, 29, 1, 1, "x");
  EXPECT_EQ(tables.last_menu, 29);
  set_menu_item(tables, 30, 1, 1, "x");
  EXPECT_EQ(tables.last_menu, 29);
  EXPECT_EQ(tables.items[30][1].status, 129) << "the item itself is still set";
}

// The width is measured before trimming: 13 characters plus 2 spaces give 15. An empty text still
// lets the new status through, so code 2 stores 130.
TEST(SetMenuItem, TrailingSpacesAreDroppedFromTheTextButWidenTheBox) {
  MenuTables tables;
  set_menu_item(tables, 1, 1, 1, "Thirteen char  ");
  EXPECT_EQ(tables.items[1][1].text, "Thirteen char");
  EXPECT_EQ(tables.menus[1].text_width, 15);
  set_menu_item(tables, 1, 2, 1, "Short");
  EXPECT_EQ(tables.menus[1].text_width, 15) << "the width never shrinks";
  EXPECT_EQ(tables.menus[1].item_count, 2);
  set_menu_item(tables, 1, 1, 2, "");
  EXPECT_EQ(tables.items[1][1].text, "Thirteen char") << "an empty text keeps the old one";
  EXPECT_EQ(tables.items[1][1].status, 130);
}

// Code -4 empties text, hot key and topic. The status 125 from code -3 stays, and the item count
// stays 2, so rows below would not move up.
TEST(SetMenuItem, DeleteClearsTheItemButKeepsItsRowAndStatus) {
  MenuTables tables;
  set_menu_item(tables, 1, 2, -3, "----");
  set_menu_item(tables, 1, 2, 5, "S");
  tables.items[1][2].topic = 9;
  set_menu_item(tables, 1, 2, -4, "");
  EXPECT_EQ(tables.items[1][2].text, "");
  EXPECT_EQ(tables.items[1][2].hot_key, ' ');
  EXPECT_EQ(tables.items[1][2].topic, 0);
  EXPECT_EQ(tables.items[1][2].status, 125);
  EXPECT_EQ(tables.menus[1].item_count, 2);
}

// Code 5 takes the first character of its text as the hot key and leaves the item's own text
// alone. Codes with no meaning must change nothing; -4 is left out of the loop because it deletes.
TEST(SetMenuItem, HotKeyCodeAndOtherCodes) {
  MenuTables tables;
  set_menu_item(tables, 1, 1, 1, "Support");
  set_menu_item(tables, 1, 1, 5, "Sx");
  EXPECT_EQ(tables.items[1][1].hot_key, 'S');
  EXPECT_EQ(tables.items[1][1].text, "Support");
  for (std::int16_t code : {-5, 3, 4, 6, 100}) {
    set_menu_item(tables, 1, 1, code, "Changed");
    EXPECT_EQ(tables.items[1][1].text, "Support") << "code " << code;
    EXPECT_EQ(tables.items[1][1].status, 129) << "code " << code;
    EXPECT_EQ(tables.items[1][1].hot_key, 'S') << "code " << code;
  }
}

// Both numbers run from 0 to 30. A rejected call must leave the totals alone too, not just the
// items.
TEST(SetMenuItem, PositionsOutsideTheTablesAreIgnored) {
  MenuTables tables;
  for (auto [menu, item] : {std::pair{-1, 1}, {31, 1}, {1, -1}, {1, 31}}) {
    set_menu_item(tables, static_cast<std::int16_t>(menu), static_cast<std::int16_t>(item), 1, "x");
  }
  EXPECT_EQ(tables.last_menu, 0);
  EXPECT_EQ(tables.bar_menu_count, 0);
  EXPECT_EQ(tables.menus[1].item_count, 0);
}

TEST(ClearMenus, ResetsMenusInUseAndKeepsTextsUnlessAsked) {
  MenuTables tables;
  set_menu_item(tables, 1, 0, 1, "Quit");
  set_menu_item(tables, 1, 1, 1, "Save and Exit");
  set_menu_item(tables, 1, 1, 5, "S");
  tables.items[1][1].topic = 4;

  // The copy lets both modes start from the same filled tables.
  MenuTables kept = tables;
  clear_menus(kept, 0);
  EXPECT_EQ(kept.items[1][1].text, "Save and Exit");
  EXPECT_EQ(kept.items[1][1].status, ' ');
  EXPECT_EQ(kept.items[1][1].hot_key, ' ');
  EXPECT_EQ(kept.items[1][1].topic, 0);
  EXPECT_EQ(kept.menus[1].item_count, 0);
  EXPECT_EQ(kept.menus[1].text_width, 0);
  EXPECT_EQ(kept.bar_menu_count, 0);
  EXPECT_EQ(kept.last_menu, 0);

  // A nonzero flag also wipes the texts, the title in item 0 included.
  clear_menus(tables, 1);
  EXPECT_EQ(tables.items[1][0].text, "");
  EXPECT_EQ(tables.items[1][1].text, "");
}

TEST(ClearMenus, WorksOnlyUpToLastMenuAndSurvivesAnEmptyFile) {
  MenuTables tables;
  // Written directly, because set_menu_item would raise last_menu to 5 and bring this title within
  // reach of the clearing.
  tables.items[5][0].text = "beyond";
  tables.last_menu = 2;
  clear_menus(tables, 1);
  EXPECT_EQ(tables.items[5][0].text, "beyond");

  tables.last_menu = -1;  // what a menu file with no menus leaves
  clear_menus(tables, 1);
  EXPECT_EQ(tables.last_menu, 0);
}

}  // namespace
}  // namespace bingo::tui
