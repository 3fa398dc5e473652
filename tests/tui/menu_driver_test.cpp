/*
 * Drives the menus with scripted keys and checks the choice returned, the screens shown and what
 * is left open. MenuFixture fills the menu tables and covers the screen with dots; a test queues
 * its keys before run_menu(), because a wait that finds no key throws HeadlessStop. The console
 * keeps a copy of the screen at each wait, so screen n is the one on which key n, counted from 0,
 * was pressed. A choice is menu * 100 + item, as in 102; leaving by Esc gives 0 and ui_status 27.
 */
#include "tui/menu_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "dossvc/pc_colours.h"
#include "tui/tui_fixture.h"

namespace bingo::tui {
namespace {

using platform::Key;
using testing::kEnter;
using testing::kEsc;
using testing::key_of;
using testing::scan_key;
namespace scan = platform::scan;

const Key kUp = scan_key(scan::Up);
const Key kDown = scan_key(scan::Down);
const Key kLeft = scan_key(scan::Left);
const Key kRight = scan_key(scan::Right);
const Key kHome = scan_key(scan::Home);
const Key kEnd = scan_key(scan::End);
const Key kF1 = scan_key(scan::F1);
const Key kSpace = key_of(' ');

// The menus' colours in these tests, by the PC's names for them.
using namespace dossvc::pc_colour;
// Packs a text attribute, background in the high four bits and foreground in the low four: black
// (0) on light grey (7) gives 0x70.
constexpr std::uint8_t on(std::int16_t foreground, std::int16_t background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}
constexpr std::uint8_t kBarGrey = on(kBlack, kLightGrey);               // the bar
constexpr std::uint8_t kBarSelectedBlack = on(kBrightWhite, kBlack);    // the selected title
constexpr std::uint8_t kBarHotRed = on(kRed, kLightGrey);               // a title's hot key
constexpr std::uint8_t kBoxBlue = on(kBrightWhite, kBlue);              // a box
constexpr std::uint8_t kBoxSelectedGreen = on(kBrightWhite, kGreen);    // the selected item
constexpr std::uint8_t kBoxHotYellow = on(kYellow, kBlue);              // an item's hot key
constexpr std::uint8_t kSeparatorBlue = on(kLightGrey, kBlue);          // a separator
constexpr std::uint8_t kPointerRed = on(kLightRed, kBlue);              // the pointer mark
// What the menus cover, so that closing can be seen to give it back; and a mark on the bar.
const platform::Cell kCovered{'.', on(kCyan, kBlack)};
const platform::Cell kMark{'#', on(kGreen, kBlack)};

// Columns first..last of a row in one colour.
struct ColourRun {
  int row;
  int first;
  int last;
  std::uint8_t attr;
};

void expect_colours(const platform::VideoMemory& video, std::initializer_list<ColourRun> runs) {
  for (const ColourRun& run : runs) {
    for (int column = run.first; column <= run.last; ++column) {
      EXPECT_EQ(video.get(run.row, column).attr, run.attr) << "row " << run.row << " column " << column;
    }
  }
}

// Where the window kit's current window stands, and how many are open.
struct WindowPlace {
  int open_count;
  int top;
  int left;
  int rows;
  int columns;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
  friend void PrintTo(const WindowPlace& p, std::ostream* os) {
    *os << p.open_count << " open, at " << p.top << "," << p.left << ", " << p.rows << "x" << p.columns;
  }
};

WindowPlace place_of(const winkit::WindowKit& kit) {
  return {kit.open_count(), kit.top(), kit.left(), kit.rows(), kit.columns()};
}

struct MenuFixture : testing::TuiFixture {
  MenuColours colours;

  MenuFixture() {
    colours.bar_colour = kBarGrey;
    colours.bar_selected_colour = kBarSelectedBlack;
    colours.bar_hot_colour = kBarHotRed;
    colours.bar_frame = 0;
    colours.box_colour = kBoxBlue;
    colours.box_selected_colour = kBoxSelectedGreen;
    colours.box_hot_colour = kBoxHotYellow;
    colours.box_frame = 1;
    colours.separator_colour = kSeparatorBlue;
    colours.pointer_colour = kPointerRed;
    colours.box_shadow = 0;
    // Something to cover, so that closing can be seen to give it back.
    video().fill(kCovered);
    // Menu 0 has no place among the bar's menus: its title goes on the border of a framed bar, and
    // set_title() does not count it.
    set_title(0, "Bingo Setup", ' ');
  }

  void set_title(int menu, std::string text, char hot_key, std::int16_t topic = 0) {
    MenuItem& title = ui.menus.items[static_cast<std::size_t>(menu)][0];
    title.status = item_status::kItem;
    title.text = std::move(text);
    title.hot_key = hot_key;
    title.topic = topic;
    // The count only grows, to the highest menu set so far within the limit. A menu above
    // kMaxBarMenus leaves it alone, so a test that wants a larger count must write it itself.
    if (menu >= 1 && menu <= kMaxBarMenus) ui.menus.bar_menu_count = std::max<std::int16_t>(ui.menus.bar_menu_count, static_cast<std::int16_t>(menu));
  }
  // Neither item_count nor text_width shrinks here: when an empty separator replaces "First Time
  // Configuration", menu 2 stays 24 columns wide and keeps its two items.
  void set_item(int menu, int item, std::uint8_t status, std::string text, char hot_key = ' ',
                std::int16_t topic = 0) {
    MenuItem& entry = ui.menus.items[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)];
    entry.status = status;
    entry.hot_key = hot_key;
    entry.topic = topic;
    MenuInfo& info = ui.menus.menus[static_cast<std::size_t>(menu)];
    info.item_count = std::max<std::int16_t>(info.item_count, static_cast<std::int16_t>(item));
    // The size has to be read before the text is moved away below.
    info.text_width = std::max<std::int16_t>(info.text_width, static_cast<std::int16_t>(text.size()));
    entry.text = std::move(text);
  }
  // The three menus of the configuration editor. Titles at columns 3, 20 and 31.
  void standard_menus() {
    set_title(1, "All about Bingo", 'A', 10);
    set_item(1, 1, item_status::kItem, "Introduction", 'I', 11);
    set_item(1, 2, item_status::kItem, "Support", 'S', 12);
    set_title(2, "Configure", 'C', 20);
    set_item(2, 1, item_status::kItem, "First Time Configuration", 'F', 21);
    set_item(2, 2, item_status::kItem, "Edit Configuration", 'E', 22);
    set_title(3, "Quit", 'Q', 30);
    set_item(3, 1, item_status::kItem, "Save and Exit", 'S', 31);
    set_item(3, 2, item_status::kItem, "Exit and Abort", 'A', 32);
  }

  // run_menu() writes its result over choice, which is a copy here, so the caller's value stays as
  // it was. Tests that resume an open menu call run_menu() directly and carry one variable along.
  std::int16_t run(std::int16_t choice, std::int16_t hot_key_chooses = menu_hot_key::kHighlights,
                   std::int16_t keep_open = menu_after_choice::kClose) {
    run_menu(ui, choice, hot_key_chooses, keep_open, colours);
    return choice;
  }
  const platform::VideoMemory& screen_at(std::size_t wait) const { return console.screens.at(wait); }
  // The item rows (1-based) of the box at (2, column) drawn in the selected colour at a wait.
  std::vector<int> selected_rows(std::size_t wait, int column, int count) const {
    // Under an unframed bar the box's top border is on row 2, which puts item i on row 2 + i. Its
    // text starts two columns in, so item 2 of the box at column 3 is looked up at row 4, column
    // 5.
    std::vector<int> rows;
    for (int i = 1; i <= count; ++i) {
      if (screen_at(wait).get(2 + i, column + 2).attr == colours.box_selected_colour) rows.push_back(i);
    }
    return rows;
  }
};

// One scripted call: choice_in is where the menu starts and result the choice expected back. With
// hot_key_chooses 1 an item's hot key chooses it at once.
struct DriveCase {
  const char* name;
  std::int16_t choice_in;
  std::vector<Key> keys;
  std::int16_t result;
  std::int16_t hot_key_chooses = 0;
  friend void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
};

class MenuKeys : public ::testing::TestWithParam<DriveCase> {};

TEST_P(MenuKeys, ReturnTheChoiceAndCloseEverything) {
  const DriveCase& c = GetParam();
  MenuFixture f;
  f.standard_menus();
  const platform::VideoMemory before = f.video();
  for (const Key& key : c.keys) f.console.feed(key);
  EXPECT_EQ(f.run(c.choice_in, c.hot_key_chooses), c.result);
  EXPECT_EQ(f.ui.ui_status, c.result == 0 ? 27 : 0);
  // A key left over would mean that the menu returned too soon; one key too few would have thrown
  // before this line.
  EXPECT_EQ(f.console.keys_left(), 0u);
  EXPECT_EQ(f.kit.open_count(), 0);
  EXPECT_EQ(f.ui.driver.menu_state, MenuState::kNothingShown);
  EXPECT_EQ(f.video().cells(), before.cells());
}

// EscInTheBoxKeepsTheTitle: Right goes to menu 2, Down opens its box, Down moves to item 2, Esc
// closes only the box, and two Enters reopen it on item 1 and choose 201. Starting choices out of
// range fall back: 209 opens menu 2 on item 1, as it has no item 9; -5 starts on the bar at menu
// 1; 705 opens menu 1 on item 1. The case names become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MenuDriver, MenuKeys,
    ::testing::Values(
        DriveCase{"EscOnTheBar", 0, {kEsc}, 0}, DriveCase{"EnterOpensTheBox", 0, {kEnter, kEnter}, 101},
        DriveCase{"DownOpensTheBox", 0, {kDown, kEnter}, 101},
        DriveCase{"DownMovesInTheBox", 0, {kDown, kDown, kEnter}, 102},
        DriveCase{"RightOnTheBar", 0, {kRight, kEnter, kEnter}, 201},
        DriveCase{"SpaceOnTheBarIsRight", 0, {kSpace, kEnter, kEnter}, 201},
        DriveCase{"LeftOnTheBarWraps", 0, {kLeft, kDown, kEnter}, 301},
        DriveCase{"RightOnTheBarWraps", 0, {kRight, kRight, kRight, kDown, kEnter}, 101},
        DriveCase{"EndOnTheBar", 0, {kEnd, kDown, kEnter}, 301},
        DriveCase{"HomeOnTheBar", 0, {kEnd, kHome, kDown, kEnter}, 101},
        DriveCase{"TitleHotKey", 0, {key_of('C'), kEnter}, 201},
        DriveCase{"TitleHotKeyInLowerCase", 0, {key_of('q'), kDown, kEnter}, 302},
        DriveCase{"OtherKeysOnTheBarAreIgnored", 0, {key_of('Z'), scan_key(scan::F2), kUp, kEnter, kEnter}, 101},
        DriveCase{"EscInTheBoxThenEscOnTheBar", 0, {kDown, kEsc, kEsc}, 0},
        DriveCase{"EscInTheBoxKeepsTheTitle", 0, {kRight, kDown, kDown, kEsc, kEnter, kEnter}, 201},
        DriveCase{"LeftInTheFirstBoxOpensTheLast", 0, {kDown, kLeft, kEnter}, 301},
        DriveCase{"RightInTheBoxStartsOnItemOne", 0, {kDown, kDown, kRight, kEnter}, 201},
        DriveCase{"RightInTheLastBoxWraps", 300, {kDown, kRight, kEnter}, 101},
        DriveCase{"SpaceInTheBoxIsDown", 0, {kDown, kSpace, kEnter}, 102},
        DriveCase{"DownWrapsInTheBox", 0, {kDown, kDown, kDown, kEnter}, 101},
        DriveCase{"UpWrapsInTheBox", 0, {kDown, kUp, kEnter}, 102},
        DriveCase{"EndInTheBox", 0, {kDown, kEnd, kEnter}, 102},
        DriveCase{"HomeInTheBox", 0, {kDown, kDown, kHome, kEnter}, 101},
        DriveCase{"ItemHotKeyMoves", 0, {kDown, key_of('s'), kEnter}, 102},
        DriveCase{"ItemHotKeyChooses", 0, {kDown, key_of('S')}, 102, 1},
        DriveCase{"TitleHotKeysDoNotWorkInABox", 0, {kDown, key_of('Q'), kEnter}, 101},
        DriveCase{"ChoiceOpensItsBox", 201, {kEnter}, 201},
        DriveCase{"ChoiceReopensOnItsItem", 302, {kEnter}, 302},
        DriveCase{"ChoiceOfATitleStartsOnTheBar", 300, {kEnter, kEnter}, 301},
        DriveCase{"ChoiceOfAnItemPastTheBox", 209, {kEnter}, 201},
        DriveCase{"NegativeItemIsTheBar", -5, {kEnter, kEnter}, 101},
        DriveCase{"MenuPastTheBarStartsOnMenuOne", 705, {kEnter}, 101}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

TEST(MenuDriver, FirstCallShowsTheBarWithMenuOneSelectedAndNoBox) {
  MenuFixture f;
  f.standard_menus();
  f.console.feed(kEsc);
  f.run(0);
  ASSERT_EQ(f.console.screens.size(), 1u);
  const platform::VideoMemory& bar = f.screen_at(0);
  EXPECT_EQ(bar.text_at(1, 1, 36), "  All about Bingo  Configure  Quit  ");
  // The selected title has one colour throughout, hot key included. "All about Bingo" is 15
  // characters from column 3 and ends at 17; two spaces then put Configure at 20.
  expect_colours(bar, {{1, 3, 17, kBarSelectedBlack}, {1, 20, 20, kBarHotRed}, {1, 21, 28, kBarGrey},
                       {1, 31, 31, kBarHotRed}});
  EXPECT_EQ(bar.get(1, 80), (platform::Cell{' ', kBarGrey}));
  EXPECT_EQ(bar.row_text(2), std::string(80, '.'));
  EXPECT_EQ(f.ui.driver.bar_text_row, 0);
}

TEST(MenuDriver, MovingOnTheBarRedrawsTheTitleItLeaves) {
  MenuFixture f;
  f.standard_menus();
  f.console.feed_keys({kRight, kEsc});
  f.run(0);
  const platform::VideoMemory& moved = f.screen_at(1);
  expect_colours(moved, {{1, 3, 3, kBarHotRed}, {1, 4, 4, kBarGrey}, {1, 20, 28, kBarSelectedBlack}});
}

TEST(MenuDriver, FramedBarCarriesMenuZerosTitleAndLowersEverything) {
  MenuFixture f;
  f.standard_menus();
  f.colours.bar_frame = 2;
  // Two keys for three waits: the third wait throws and the windows stay open, so the kit can
  // still be asked where the box stands.
  f.console.feed_keys({kRight, kDown});
  EXPECT_THROW(f.run(0), platform::HeadlessStop);
  const platform::VideoMemory& bar = f.screen_at(0);
  EXPECT_EQ(bar.get(1, 1).ch, 0xC9);
  EXPECT_EQ(bar.get(3, 80).ch, 0xBC);
  // Centred on the top border: 1 + 80 / 2 - 11 / 2 = 35.5, rounded to the even 36.
  EXPECT_EQ(bar.text_at(1, 36, 11), "Bingo Setup");
  EXPECT_EQ(bar.text_at(2, 3, 15), "All about Bingo");
  // bar_text_row counts from 0 but screen rows from 1, so text on row 2 gives 1.
  EXPECT_EQ(f.ui.driver.bar_text_row, 1);
  // The box of menu 2 opens below the bar, under the title's first character.
  EXPECT_EQ(place_of(f.kit), (WindowPlace{2, 3, 20, 4, 28}));
  // The box is 24 text columns plus 4 wide and 2 items plus 2 borders high. Its top border covers
  // the bar's bottom border on row 3, so item 1 is on row 4.
  const platform::VideoMemory& box = f.screen_at(2);
  EXPECT_EQ(box.get(3, 20).ch, 0xDA);
  EXPECT_EQ(box.text_at(4, 22, 24), "First Time Configuration");
  // The selected item, then the hot key E of the unselected one and the text after it.
  expect_colours(box, {{4, 22, 22, kBoxSelectedGreen}, {5, 22, 22, kBoxHotYellow}, {5, 23, 23, kBoxBlue}});
}

TEST(MenuDriver, ChoiceOfAnItemOpensTheBarAndTheBoxAtOnce) {
  MenuFixture f;
  f.standard_menus();
  f.console.feed(kEnter);
  f.run(201);
  ASSERT_EQ(f.console.screens.size(), 1u);
  expect_colours(f.screen_at(0), {{1, 20, 20, kBarSelectedBlack}});
  EXPECT_EQ(f.screen_at(0).get(2, 20).ch, 0xDA);
  EXPECT_EQ(f.selected_rows(0, 20, 2), std::vector<int>{1});
}

TEST(MenuDriver, StartOnASeparatorTakesTheNextSelectableItem) {
  MenuFixture f;
  f.standard_menus();
  // Now 201 names a line that cannot be selected, and the search goes forward from there to item
  // 2.
  f.set_item(2, 1, item_status::kSeparator, "");
  f.console.feed(kEnter);
  EXPECT_EQ(f.run(201), 202);
}

TEST(MenuDriver, SeparatorsAroundASingleItemKeepItSelected) {
  MenuFixture f;
  f.standard_menus();
  f.set_item(1, 1, item_status::kSeparator, "");
  f.set_item(1, 2, item_status::kItem, "Introduction", 'I');
  f.set_item(1, 3, item_status::kSeparator, "");
  // Item 2 is the only stop. Down passes the separator at 3, wraps past the one at 1 and is back
  // at 2; the other moving keys end there too.
  f.console.feed_keys({kUp, kDown, kHome, kEnd, kSpace, kEnter});
  EXPECT_EQ(f.run(101), 102);
  ASSERT_EQ(f.console.screens.size(), 6u);
  for (std::size_t wait = 0; wait < 6; ++wait) EXPECT_EQ(f.selected_rows(wait, 3, 3), std::vector<int>{2}) << wait;
  // The separators join the box's single-line frame.
  EXPECT_EQ(f.screen_at(0).get(3, 3).ch, 195);
}

TEST(MenuDriver, BoxWithNothingSelectableHighlightsNothing) {
  MenuFixture f;
  f.standard_menus();
  f.set_item(1, 1, item_status::kSeparator, "");
  f.set_item(1, 2, item_status::kDisabled, "Introduction", 'I');
  f.set_item(1, 3, item_status::kShaded, "");
  f.set_item(1, 4, item_status::kBlank, "");
  // Enter offers nothing here: a disabled item is never chosen.
  f.console.feed_keys({kUp, kDown, kHome, kEnd, key_of('I'), kEnter, kEsc, kEsc});
  EXPECT_EQ(f.run(101), 0);
  EXPECT_EQ(f.ui.ui_status, 27);
  ASSERT_EQ(f.console.screens.size(), 8u);
  // Eight keys make eight waits, but the first Esc closes the box, so wait 7 shows the bar alone
  // and is left out.
  for (std::size_t wait = 0; wait < 7; ++wait) EXPECT_TRUE(f.selected_rows(wait, 3, 4).empty()) << wait;
  EXPECT_EQ(f.ui.driver.box_has_choice, 0);
}

// With item_count 0 a menu has no box. Enter on its title, or the title's hot key, returns 200 at
// once, while Down opens an empty window where Enter returns 201. From that window Left, Right and
// the hot key of another title open that menu's box, and a single Esc leaves the menus altogether
// instead of going back to the bar.
TEST(MenuDriver, MenuWithoutItems) {
  struct EmptyCase {
    const char* name;
    std::vector<Key> keys;
    std::int16_t result;
  };
  const EmptyCase cases[] = {
      {"EnterOnTheTitle", {kRight, kEnter}, 200},
      {"HotKeyOfTheTitle", {key_of('c')}, 200},
      {"EnterInTheEmptyWindow", {kRight, kDown, kEnter}, 201},
      {"EscInTheEmptyWindow", {kRight, kDown, kEsc}, 0},
      {"RightFromTheEmptyWindow", {kRight, kDown, kRight, kEnter}, 301},
      {"LeftFromTheEmptyWindow", {kRight, kDown, kLeft, kDown, kEnter}, 102},
      {"TitleHotKeyFromTheEmptyWindow", {kRight, kDown, key_of('Q'), kEnter}, 301},
  };
  for (const EmptyCase& c : cases) {
    MenuFixture f;
    f.standard_menus();
    f.ui.menus.menus[2].item_count = 0;
    const platform::VideoMemory before = f.video();
    for (const Key& key : c.keys) f.console.feed(key);
    EXPECT_EQ(f.run(0), c.result) << c.name;
    EXPECT_EQ(f.ui.ui_status, c.result == 0 ? 27 : 0) << c.name;
    EXPECT_EQ(f.kit.open_count(), 0) << c.name;
    EXPECT_EQ(f.video().cells(), before.cells()) << c.name;
  }
}

TEST(MenuDriver, TitleHotKeysCountInABoxOnlyFromTheEmptyWindow) {
  MenuFixture f;
  f.standard_menus();
  f.ui.menus.menus[2].item_count = 0;
  f.console.feed_keys({kDown, key_of('C')});
  EXPECT_THROW(f.run(0), platform::HeadlessStop);
  // Inside menu 1's box C matches no item, so it does nothing and the next wait throws. The width
  // of 12 text columns plus 4 tells this box from the empty window, which has 2.
  EXPECT_EQ(f.kit.open_count(), 2);
  EXPECT_EQ(f.kit.columns(), 16);  // still the box of menu 1
}

TEST(MenuDriver, EmptyWindowStandsAtTheBarsRightEnd) {
  for (std::int16_t frame : {0, 1}) {
    MenuFixture f;
    f.standard_menus();
    f.colours.bar_frame = frame;
    f.ui.menus.menus[2].item_count = 0;
    f.console.feed_keys({kRight, kDown});
    EXPECT_THROW(f.run(0), platform::HeadlessStop);
    // One row of two columns in line with the titles: columns 79 and 80 of row 1 without a frame,
    // 78 and 79 of row 2 inside one.
    EXPECT_EQ(place_of(f.kit), (WindowPlace{2, 1 + frame, 79 - frame, 1, 2})) << frame;
    EXPECT_EQ(f.kit.colour(), kBarGrey);
    EXPECT_EQ(f.ui.driver.box_has_choice, 0);
  }
}

TEST(MenuDriver, TwoItemsWithTheSameHotKeyTakeTurns) {
  MenuFixture f;
  f.set_title(1, "Options", 'O');
  f.set_item(1, 1, item_status::kItem, "Alpha", 'A');
  f.set_item(1, 2, item_status::kItem, "Setup", 'S');
  f.set_item(1, 3, item_status::kDisabled, "Beta", 'B');
  f.set_item(1, 4, item_status::kItem, "Gamma", 'G');
  f.set_item(1, 5, item_status::kChecked, "Sound", 's');  // box hot keys work in either case
  // From item 2, S goes on to the next item with that key, 5; the second S wraps round to 2, and s
  // moves to 5 again. B belongs to a disabled item, so Enter still returns 105.
  f.console.feed_keys({key_of('S'), key_of('S'), key_of('s'), key_of('B'), kEnter});
  EXPECT_EQ(f.run(102), 105);
  // The item selected at each wait; at the last, a disabled item's hot key did nothing.
  const std::vector<std::vector<int>> selected = {{2}, {5}, {2}, {5}, {5}};
  ASSERT_EQ(f.console.screens.size(), selected.size());
  for (std::size_t wait = 0; wait < selected.size(); ++wait) {
    EXPECT_EQ(f.selected_rows(wait, 3, 5), selected[wait]) << wait;
  }
}

TEST(MenuDriver, TitleHotKeyStoredInLowerCaseNeverMatches) {
  MenuFixture f;
  f.standard_menus();
  // On the bar a typed letter is turned to upper case and compared with the stored key as it
  // stands, so neither q nor Q can reach a stored q.
  f.set_title(3, "Quit", 'q');
  f.console.feed_keys({key_of('q'), key_of('Q'), kEsc});
  EXPECT_EQ(f.run(0), 0);
  ASSERT_EQ(f.console.screens.size(), 3u);
  expect_colours(f.screen_at(2), {{1, 3, 3, kBarSelectedBlack}});  // still on menu 1
}

TEST(MenuDriver, PointerMarkInFramelessBoxes) {
  for (std::int16_t frame : {0, 9, 12, 1}) {
    MenuFixture f;
    f.standard_menus();
    f.colours.box_frame = frame;
    f.console.feed_keys({kDown, kEnter});
    EXPECT_EQ(f.run(101), 102);
    const bool pointer = frame != 1;
    // Character 16, a triangle pointing right, is expected in column 4, between the box's left
    // edge at 3 and the item text at 5, for each frame value tried except 1.
    EXPECT_EQ(f.screen_at(0).get(3, 4).ch == 16, pointer) << frame;
    if (pointer) {
      expect_colours(f.screen_at(0), {{3, 4, 4, kPointerRed}});
      // Moving on redraws the row it leaves without the pointer.
      EXPECT_EQ(f.screen_at(1).get(3, 4), (platform::Cell{' ', kBoxBlue})) << frame;
      EXPECT_EQ(f.screen_at(1).get(4, 4), (platform::Cell{16, kPointerRed})) << frame;
    }
  }
}

TEST(MenuDriver, F1ShowsTheTopicOfTheTitleOrTheItem) {
  MenuFixture f;
  f.standard_menus();
  // This separator and the disabled item below have topics whose pages say BAD, which would show
  // if F1 took its topic from a line that cannot be selected.
  f.set_item(2, 1, item_status::kSeparator, "", ' ', 29);
  f.set_item(2, 2, item_status::kDisabled, "Edit Configuration", 'E', 22);
  f.use_per_topic_help();
  f.write_help_page(10, "TEN");
  f.write_help_page(12, "TWELVE");
  f.write_help_page(20, "TWENTY");
  f.write_help_page(22, "BAD");
  f.write_help_page(29, "BAD");
  // F1 is read at waits 0, 4 and 7, so the pages are on screens 1, 5 and 8, each closed by the Esc
  // that follows. The last two Escs close the box and then the bar.
  f.console.feed_keys({kF1, kEsc, kDown, kDown, kF1, kEsc, kRight, kF1, kEsc, kEsc, kEsc});
  EXPECT_EQ(f.run(0), 0);
  ASSERT_EQ(f.console.screens.size(), 11u);
  EXPECT_EQ(f.screen_at(1).text_at(10, 10, 3), "TEN");
  EXPECT_EQ(f.screen_at(2).text_at(10, 10, 3), "...");
  EXPECT_EQ(f.screen_at(5).text_at(10, 10, 6), "TWELVE");
  // Nothing selectable in menu 2's box: the title's page.
  EXPECT_EQ(f.screen_at(8).text_at(10, 10, 6), "TWENTY");
  EXPECT_EQ(f.kit.open_count(), 0);
}

TEST(MenuDriver, KeepOpenLeavesTheMenusUpAndResumesInThem) {
  MenuFixture f;
  f.standard_menus();
  const platform::VideoMemory before = f.video();
  f.console.feed_keys({kDown, kEnter});
  std::int16_t choice = 0;
  run_menu(f.ui, choice, menu_hot_key::kHighlights, menu_after_choice::kKeepOpen, f.colours);
  EXPECT_EQ(choice, 101);
  EXPECT_EQ(f.ui.driver.menu_state, MenuState::kBarAndBox);
  EXPECT_EQ(f.kit.open_count(), 2);

  // choice still holds 101, so this call resumes on item 1 and Down reaches item 2.
  f.console.feed_keys({kDown, kEnter});
  run_menu(f.ui, choice, menu_hot_key::kHighlights, menu_after_choice::kKeepOpen, f.colours);
  EXPECT_EQ(choice, 102);
  EXPECT_EQ(f.kit.open_count(), 2);

  // Esc closes everything even under kKeepOpen: the first one the box, the second the bar.
  f.console.feed_keys({kEsc, kEsc});
  run_menu(f.ui, choice, menu_hot_key::kHighlights, menu_after_choice::kKeepOpen, f.colours);
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(f.ui.ui_status, 27);
  EXPECT_EQ(f.ui.driver.menu_state, MenuState::kNothingShown);
  EXPECT_EQ(f.kit.open_count(), 0);
  EXPECT_EQ(f.video().cells(), before.cells());
}

TEST(MenuDriver, KeepOpenOnATitleWithoutItemsKeepsTheBar) {
  MenuFixture f;
  f.standard_menus();
  f.ui.menus.menus[2].item_count = 0;
  f.console.feed_keys({kRight, kEnter});
  std::int16_t choice = 0;
  run_menu(f.ui, choice, menu_hot_key::kHighlights, menu_after_choice::kKeepOpen, f.colours);
  EXPECT_EQ(choice, 200);
  EXPECT_EQ(f.ui.driver.menu_state, MenuState::kBar);
  EXPECT_EQ(f.kit.open_count(), 1);

  // The next call works on the bar as it stands, without drawing it again.
  f.video().put(1, 60, kMark);
  // The mark sits on an empty stretch of the bar, so a redraw would wipe it out before screen 2,
  // the first wait of this call. choice is still 200, and Right goes from menu 2 to menu 3.
  f.console.feed_keys({kRight, kDown, kEnter});
  run_menu(f.ui, choice, menu_hot_key::kHighlights, menu_after_choice::kKeepOpen, f.colours);
  EXPECT_EQ(choice, 301);
  EXPECT_EQ(f.ui.driver.menu_state, MenuState::kBarAndBox);
  EXPECT_EQ(f.kit.open_count(), 2);
  ASSERT_EQ(f.console.screens.size(), 5u);
  EXPECT_EQ(f.screen_at(2).get(1, 60), kMark);
  expect_colours(f.screen_at(2), {{1, 20, 20, kBarSelectedBlack}});
}

TEST(MenuDriver, BarShowsAtMostTenMenus) {
  MenuFixture f;
  for (int m = 1; m <= 12; ++m) {
    f.set_title(m, "M" + std::to_string(m), static_cast<char>('A' + m - 1));
  }
  // set_title() does not count past kMaxBarMenus, so 12 is written by hand to make the driver
  // apply its own limit.
  f.ui.menus.bar_menu_count = 12;
  // End stops at menu 10, which has no items, so Enter returns 1000. M10 ends at column 41 and M11
  // would start at 44, where the bar is blank.
  f.console.feed_keys({kEnd, kEnter});
  EXPECT_EQ(f.run(0), 1000);
  EXPECT_EQ(f.screen_at(0).text_at(1, 1, 46), "  M1  M2  M3  M4  M5  M6  M7  M8  M9  M10     ");
  // The hot key of menu 11 is not on the bar.
  f.console.feed_keys({key_of('K'), kEsc});
  // Had K counted, the call would have returned 1100 and not 0, since a title without items is
  // chosen as soon as its hot key is pressed.
  EXPECT_EQ(f.run(0), 0);
}

TEST(MenuDriver, BarWithoutMenusOnlyLeaves) {
  MenuFixture f;
  // The first four keys find nothing to act on, although the starting choice 101 names a menu, and
  // the call waits on until Esc.
  f.console.feed_keys({kEnter, kDown, kRight, kF1, kEsc});
  EXPECT_EQ(f.run(101), 0);
  EXPECT_EQ(f.ui.ui_status, 27);
  EXPECT_EQ(f.kit.open_count(), 0);
}

TEST(MenuDriver, TitlesAreCutAtTheBarsEnd) {
  MenuFixture f;
  f.set_title(1, std::string(60, 'a'), 'A');
  f.set_title(2, std::string(30, 'b'), 'B');
  f.set_item(2, 1, item_status::kItem, "Item", 'I');
  f.console.feed_keys({kRight, kEsc});
  EXPECT_EQ(f.run(0), 0);
  const platform::VideoMemory& shown = f.screen_at(1);
  // The first title fills columns 3 to 62, and after two spaces the second starts at 65, so 16 of
  // its 30 letters fit before column 80 ends. Row 2 still shows dots: the rest is dropped, not
  // carried on to the next row.
  EXPECT_EQ(shown.text_at(1, 65, 16), std::string(16, 'b'));
  EXPECT_EQ(shown.row_text(2), std::string(80, '.'));
}

}  // namespace
}  // namespace bingo::tui
