/*
 * Draws single rows of a pull-down menu into an open box and checks the screen cells they leave,
 * then checks the search for the next item with a given hot key. A test sets an item's status,
 * text and hot key through OpenBox, draws its row, and reads characters and colours back from
 * video memory. The window has to be open before a row is drawn, since the checks include the
 * frame left and right of the item. The hot key search needs no screen: it works on a string of
 * keys and a position.
 */
#include "tui/menu_item_display.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tui/tui_fixture.h"

namespace bingo::tui {
namespace {

// The four attributes differ, so the colour of a cell tells which argument it was drawn with. Text
// and hot key share background 7 and differ only in the foreground: 0 against 4.
constexpr std::int16_t kText = 0x70;
constexpr std::int16_t kHot = 0x74;
constexpr std::int16_t kSeparatorColour = 0x71;
constexpr std::int16_t kBoxColour = 0x1F;

// Menu 4 with a box of text_width 16 (20 columns) open at (5, 10), frame style 1: row
// 5 + i is item i, the inside runs from column 11 to 28.
struct OpenBox : testing::TuiFixture {
  static constexpr int kTop = 5;
  static constexpr int kLeft = 10;
  static constexpr int kColumns = 20;
  static constexpr std::int16_t kMenu = 4;

  // The sizes belong together: 5 items plus two border rows make the 7 rows, and a text width of
  // 16 plus 4 makes the 20 columns. Items 1 to 5 therefore lie on rows 6 to 10.
  OpenBox() {
    ui.menus.menus[kMenu].item_count = 5;
    ui.menus.menus[kMenu].text_width = 16;
    kit.open_window(kTop, kLeft, 7, kColumns, kBoxColour, 1, 0, 0);
  }
  MenuItem& item(int i) { return ui.menus.items[kMenu][static_cast<std::size_t>(i)]; }
  void set(int i, std::uint8_t status, std::string text, char hot_key = ' ') {
    item(i).status = status;
    item(i).text = std::move(text);
    item(i).hot_key = hot_key;
  }
  // Frame style comes before centring here, but draw_menu_item takes centring first, so the two
  // arguments swap places in the call.
  void draw(int i, std::int16_t frame_style = 1, std::int16_t centred = 0) {
    draw_menu_item(ui, kMenu, static_cast<std::int16_t>(i), centred, frame_style, kText, kHot, kSeparatorColour);
  }
  // The item number is relative to the box, while the column is a screen column: cell(2, 12) reads
  // row 7, column 12.
  platform::Cell cell(int i, int column) const { return console.video().get(kTop + i, column); }
  // Columns of row i drawn in the hot colour.
  std::vector<int> hot_columns(int i) const {
    std::vector<int> columns;
    // Scans the full screen row, so a hot colour that strays outside the box is found as well.
    for (int c = 1; c <= 80; ++c) {
      if (cell(i, c).attr == kHot) columns.push_back(c);
    }
    return columns;
  }
};

struct SeparatorCase {
  std::int16_t frame_style;
  std::uint8_t left, fill, right;
  bool separator_colour;
  friend void PrintTo(const SeparatorCase& c, std::ostream* os) { *os << "frame style " << c.frame_style; }
};

class Separators : public ::testing::TestWithParam<SeparatorCase> {};

// The box is opened with frame style 1 in each case; only the style given to the separator
// changes. Unlike other rows, a separator also replaces the border cells in columns 10 and 29, so
// that its ends join the frame.
TEST_P(Separators, SpanTheWholeBoxWidth) {
  const SeparatorCase& c = GetParam();
  OpenBox box;
  box.set(3, item_status::kSeparator, "ignored");
  box.draw(3, c.frame_style);
  const std::uint8_t colour = c.separator_colour ? kSeparatorColour : kText;
  EXPECT_EQ(box.cell(3, 10), (platform::Cell{c.left, colour}));
  for (int column = 11; column <= 28; ++column) EXPECT_EQ(box.cell(3, column), (platform::Cell{c.fill, colour}));
  EXPECT_EQ(box.cell(3, 29), (platform::Cell{c.right, colour}));
  // The cells just outside the box must still hold the blank screen, which shows that the line
  // stops at the corners.
  EXPECT_EQ(box.cell(3, 30), (platform::Cell{' ', 0x07}));
  EXPECT_EQ(box.cell(3, 9), (platform::Cell{' ', 0x07}));
}

// From 1000 upwards the style carries its own character: 1003 gives 1003 - 1000 = 3 and 1176 gives
// 176, for both ends and the fill. 1000 itself leaves 0 and falls back to 196. The separator
// colour applies to styles 0 and 9 to 12; the others here use the text colour.
INSTANTIATE_TEST_SUITE_P(MenuItemDisplay, Separators,
                         ::testing::Values(SeparatorCase{0, 196, 196, 196, true}, SeparatorCase{1, 195, 196, 180, false},
                                           SeparatorCase{2, 204, 205, 185, false}, SeparatorCase{3, 199, 196, 182, false},
                                           SeparatorCase{4, 198, 205, 181, false}, SeparatorCase{5, 176, 176, 176, false},
                                           SeparatorCase{6, 177, 177, 177, false}, SeparatorCase{7, 178, 178, 178, false},
                                           SeparatorCase{8, 219, 219, 219, false}, SeparatorCase{9, 196, 196, 196, true},
                                           SeparatorCase{10, 196, 196, 196, true}, SeparatorCase{11, 196, 196, 196, true},
                                           SeparatorCase{12, 205, 205, 205, true}, SeparatorCase{13, 195, 196, 180, false},
                                           SeparatorCase{14, 204, 205, 185, false}, SeparatorCase{15, 195, 196, 180, false},
                                           SeparatorCase{16, 204, 205, 185, false},
                                           // Styles without separator characters get the plain line.
                                           SeparatorCase{17, 196, 196, 196, false},
                                           SeparatorCase{1000, 196, 196, 196, false},
                                           SeparatorCase{1003, 3, 3, 3, false}, SeparatorCase{1176, 176, 176, 176, false}),
                         [](const ::testing::TestParamInfo<SeparatorCase>& info) {
                           return "Style" + std::to_string(info.param.frame_style);
                         });

// Text starts in column 12, after one blank column inside the frame, so the 'x' of "Exit" lands in
// column 13. The stray '#' in column 20 must be gone afterwards, which the loop over columns 16 to
// 28 covers.
TEST(MenuItemDisplay, ItemBlanksItsRowAndMarksItsHotKey) {
  OpenBox box;
  box.video().put(5 + 2, 20, platform::Cell{'#', 0x02});  // left over from an earlier drawing
  box.set(2, item_status::kItem, "Exit", 'x');
  box.draw(2);
  EXPECT_EQ(box.cell(2, 10).ch, 0xB3);  // the border stays
  EXPECT_EQ(box.cell(2, 29).ch, 0xB3);
  EXPECT_EQ(box.cell(2, 11), (platform::Cell{' ', kText}));
  EXPECT_EQ(box.cell(2, 12), (platform::Cell{'E', kText}));
  EXPECT_EQ(box.cell(2, 13), (platform::Cell{'x', kHot}));
  EXPECT_EQ(box.cell(2, 14), (platform::Cell{'i', kText}));
  EXPECT_EQ(box.cell(2, 15), (platform::Cell{'t', kText}));
  for (int column = 16; column <= 28; ++column) EXPECT_EQ(box.cell(2, column), (platform::Cell{' ', kText}));
}

// The hot column is 12 plus the offset of the first exact match. In "Save and Exit" the 'E' has
// offset 9 and gives column 21; the lower-case 'e' in column 15 does not count. Without a match no
// cell is coloured, but the text is still drawn in full.
TEST(MenuItemDisplay, HotKeyIsMarkedWhereItFirstOccursInTheSameCase) {
  struct HotCase {
    const char* text;
    char hot_key;
    std::vector<int> hot;
  };
  const HotCase cases[] = {
      {"Exit", 'x', {13}},  {"Exit", 'X', {}},   {"Save", 'Q', {}},
      {"Banana", 'a', {13}}, {"Setup", 'S', {12}}, {"Save and Exit", 'E', {21}},
  };
  for (const HotCase& c : cases) {
    OpenBox box;
    box.set(1, item_status::kItem, c.text, c.hot_key);
    box.draw(1);
    EXPECT_EQ(box.hot_columns(1), c.hot) << c.text << " " << c.hot_key;
    EXPECT_EQ(box.console.video().text_at(6, 12, static_cast<int>(std::string(c.text).size())), c.text);
  }
}

// Compares the whole screen rather than the row, so a disabled item may not differ from a plain
// one anywhere.
TEST(MenuItemDisplay, DisabledItemIsDrawnLikeAnItem) {
  OpenBox item_box;
  item_box.set(1, item_status::kItem, "Print", 'r');
  item_box.draw(1);
  OpenBox disabled_box;
  disabled_box.set(1, item_status::kDisabled, "Print", 'r');
  disabled_box.draw(1);
  EXPECT_EQ(disabled_box.console.video(), item_box.console.video());
}

// The mark replaces the character in column 12 instead of pushing the text right, so a text needs
// a leading space to keep its first letter. The marked cell takes the plain text colour even when
// the hot key was there.
TEST(MenuItemDisplay, CheckedItemCarriesTheMarkOverItsFirstColumn) {
  struct CheckedCase {
    const char* text;
    char hot_key;
    std::string shown;
  };
  const CheckedCase cases[] = {
      {" Sound", 'S', "\xFBSound"},
      {"Sound", 'o', "\xFBound"},
      {"Quit", 'Q', "\xFBuit"},  // the mark covers a hot key in the first column too
  };
  for (const CheckedCase& c : cases) {
    OpenBox box;
    box.set(1, item_status::kChecked, c.text, c.hot_key);
    box.draw(1);
    EXPECT_EQ(box.console.video().text_at(6, 12, static_cast<int>(c.shown.size())), c.shown) << c.text;
    EXPECT_EQ(box.cell(1, 12).attr, kText) << c.text;
  }
}

// Text and hot key are set but must not show: the inside is one character in the text colour, and
// the frame stays. A space as status is what clear_menus leaves behind.
TEST(MenuItemDisplay, ShadedBlankAndUnsetRowsFillTheInside) {
  struct FillCase {
    std::uint8_t status;
    std::uint8_t character;
  };
  const FillCase cases[] = {{item_status::kShaded, 176}, {item_status::kBlank, ' '}, {' ', ' '}, {0, ' '}};
  for (const FillCase& c : cases) {
    OpenBox box;
    box.set(4, c.status, "Hidden text", 'H');
    box.console.video().put(5 + 4, 15, platform::Cell{'#', 0x02});
    box.draw(4);
    EXPECT_EQ(box.cell(4, 10).ch, 0xB3) << int{c.status};
    EXPECT_EQ(box.cell(4, 29).ch, 0xB3) << int{c.status};
    for (int column = 11; column <= 28; ++column) {
      EXPECT_EQ(box.cell(4, column), (platform::Cell{c.character, kText})) << int{c.status} << " " << column;
    }
  }
}

// "Abc" starts at column 18, which is seven blanks after column 11. The 'b' is present in the
// text, yet centring leaves it uncoloured.
TEST(MenuItemDisplay, CentredItemIsCentredWithoutItsHotKey) {
  OpenBox box;
  box.set(1, item_status::kItem, "Abc", 'b');
  box.draw(1, 1, 1);
  // 10 + 20 / 2 - 3 / 2 = 18.5, which rounds to the even 18.
  EXPECT_EQ(box.console.video().text_at(6, 11, 18), "       Abc        ");
  EXPECT_TRUE(box.hot_columns(1).empty());
}

// Menu and item numbers are valid from 0 to 30, so the cases step just past either end. The call
// bypasses draw(), which would fix the menu at 4.
TEST(MenuItemDisplay, ItemOutsideTheTablesDrawsNothing) {
  OpenBox box;
  const platform::VideoMemory before = box.console.video();
  for (auto [menu, item] : {std::pair<int, int>{-1, 1}, {31, 1}, {4, -1}, {4, 31}}) {
    draw_menu_item(box.ui, static_cast<std::int16_t>(menu), static_cast<std::int16_t>(item), 0, 1, kText, kHot,
                   kSeparatorColour);
  }
  EXPECT_EQ(box.console.video(), before);
}

// Positions count from 1. In "ASXS" from 2 the search tries 3, then finds 4; from 4 it wraps and
// finds 2. The current item is tried last, so 'A' from 1 returns 1. With no match, or no keys, the
// current position comes back. A position outside the string, such as 9 or -3, starts the search
// at the first key.
TEST(MenuItemDisplay, NextHotKeyLooksAfterTheCurrentItemThenWraps) {
  struct NextCase {
    const char* keys;
    char key;
    std::int16_t current;
    std::int16_t expected;
  };
  const NextCase cases[] = {
      {"ASXS", 'S', 2, 4}, {"ASXS", 'S', 4, 2}, {"ASXS", 'Q', 3, 3}, {"ASXS", 'A', 1, 1},
      {"ASXS", 'X', 0, 3}, {"ASXS", 'S', 9, 2}, {"ASXS", 'S', -3, 2}, {"", 'S', 2, 2},
  };
  for (const NextCase& c : cases) {
    EXPECT_EQ(next_hot_key(c.keys, c.key, c.current), c.expected) << c.keys << " " << c.key << " " << c.current;
  }
}

}  // namespace
}  // namespace bingo::tui
