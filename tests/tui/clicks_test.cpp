// Each click against the keys it stands for: the same widget run once with the keys and
// once with the click in their place must end with the same result and the same screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/terminal/mouse.h"
#include "tui/choice_box.h"
#include "tui/field_editor.h"
#include "tui/help_page.h"
#include "tui/help_viewer.h"
#include "tui/menu_driver.h"
#include "tui/tui_fixture.h"

namespace bingo::tui {
namespace {

using platform::Input;
using platform::Key;
using platform::MouseButton;
using platform::MouseEvent;
using testing::kEnter;
using testing::kEsc;
using testing::key_of;
using testing::scan_key;
namespace scan = platform::scan;

const Key kUp = scan_key(scan::Up);
const Key kDown = scan_key(scan::Down);
const Key kLeft = scan_key(scan::Left);
const Key kRight = scan_key(scan::Right);

Input click(int row, int column) { return MouseEvent::click(row, column); }
// The default position, row 12 and column 40, lies inside the help page's text; the menu and field
// cases pass their own.
Input wheel(MouseButton button, int row = 12, int column = 40) {
  return MouseEvent{button, platform::MouseAction::Press, row, column};
}

// What a case feeds: the keys before, then the mouse events (each click with its
// release) or, for the other run, the keys they stand for, then the keys after.
struct ClickCase {
  const char* what;
  std::vector<Key> before;
  // The element type also admits keys, but feed_case takes each one out as a MouseEvent, so a key
  // put here would throw std::bad_variant_access.
  std::vector<Input> mouse;
  std::vector<Key> keys;  // what the mouse stands for (none: it is ignored)
  std::vector<Key> after;
};

// The whole script is queued before the widget starts. Both runs get the same `before` and
// `after`, and differ just in the middle part, so a difference in outcome comes from the mouse
// events or the keys they stand for.
void feed_case(testing::TuiFixture& f, const ClickCase& c, bool with_mouse) {
  for (const Key& key : c.before) f.console.feed(key);
  if (with_mouse) {
    for (const Input& input : c.mouse) {
      const auto& event = std::get<MouseEvent>(input);
      f.console.feed(event);
      // The release goes to the same cell as the press. A widget must pass over it, or it would
      // disturb the keys in `after`.
      if (event.is_click()) {
        f.console.feed(MouseEvent{event.button, platform::MouseAction::Release, event.row, event.column});
      }
    }
  } else {
    for (const Key& key : c.keys) f.console.feed(key);
  }
  for (const Key& key : c.after) f.console.feed(key);
}

// Runs `operation` (which returns what it left, as text) both ways and compares.
template <class Fixture>
void expect_click_as_keys(const ClickCase& c, const std::function<void(Fixture&)>& set_up,
                          const std::function<std::string(Fixture&)>& operation) {
  // Two separate fixtures keep the runs apart: screen, queue, status and help files of one cannot
  // affect the other.
  Fixture by_keys;
  Fixture by_mouse;
  set_up(by_keys);
  set_up(by_mouse);
  feed_case(by_keys, c, false);
  feed_case(by_mouse, c, true);
  const std::string keys_result = operation(by_keys);
  const std::string mouse_result = operation(by_mouse);
  EXPECT_EQ(mouse_result, keys_result) << c.what;
  // A release may be left over for whatever reads next, which passes over it.
  EXPECT_FALSE(by_mouse.console.key_waiting()) << c.what;
  // Input still queued here would mean that the click ended the widget too early, or that it
  // stopped before reaching the keys in `after`.
  EXPECT_EQ(by_mouse.console.keys_left(), 0u) << c.what;
  EXPECT_TRUE(by_mouse.console.video() == by_keys.console.video()) << c.what << ": the screen at the end";
  // With keys after the mouse, the screen they met is the same.
  if (!c.after.empty()) {
    // This must be an ASSERT: back() on an empty vector is undefined, so the comparison below may
    // not run without a saved screen.
    ASSERT_FALSE(by_keys.console.screens.empty()) << c.what;
    // The last screens are compared and not the whole lists, which can differ in length: one click
    // may stand for five Left keys, and the keyed run then passes through more screens on its way
    // to the same state.
    EXPECT_TRUE(by_mouse.console.screens.back() == by_keys.console.screens.back())
        << c.what << ": the screen at the last key";
  }
}

// --- the menus: the editor's three, titles at columns 3, 20 and 31 of row 1 ---

struct MenuFixture : testing::TuiFixture {
  // The menu parts get different colours, so a wrong highlight shows up when screens are compared
  // even where the text is the same. A case may change a colour or frame in its set_up, before the
  // menu runs.
  MenuColours colours;
  MenuFixture() {
    colours.bar_colour = 0x70;
    colours.bar_selected_colour = 0x0F;
    colours.bar_hot_colour = 0x74;
    colours.box_colour = 0x1F;
    colours.box_selected_colour = 0x2F;
    colours.box_hot_colour = 0x1E;
    colours.box_frame = winkit::frame::kSingleLine;
    colours.separator_colour = 0x17;
    colours.pointer_colour = 0x1C;
    // The background is a visible pattern, so cells a closed box failed to restore differ from
    // those it never covered.
    video().fill(platform::Cell{'.', 0x03});
    title(0, "Bingo Setup", ' ');
    title(1, "All about Bingo", 'A');
    item(1, 1, item_status::kItem, "Introduction", 'I');
    item(1, 2, item_status::kItem, "Support", 'S');
    title(2, "Configure", 'C');
    item(2, 1, item_status::kItem, "First Time Configuration", 'F');
    item(2, 2, item_status::kSeparator, "");
    item(2, 3, item_status::kDisabled, "Disabled", 'D');
    item(2, 4, item_status::kItem, "Edit Configuration", 'E');
    title(3, "Quit", 'Q');
    item(3, 1, item_status::kItem, "Save and Exit", 'S');
    item(3, 2, item_status::kItem, "Exit and Abort", 'A');
  }
  // A menu's entry 0 holds its title. The menu count is set to the number just given, so titles
  // must be added in rising order; menu 0 does not change the count.
  void title(int menu, std::string text, char hot_key) {
    MenuItem& t = ui.menus.items[static_cast<std::size_t>(menu)][0];
    t.status = item_status::kItem;
    t.text = std::move(text);
    t.hot_key = hot_key;
    if (menu >= 1) ui.menus.bar_menu_count = static_cast<std::int16_t>(menu);
  }
  // `i` starts at 1, since entry 0 is the title, and items must be added in rising order because
  // the last call sets the item count. The text width keeps the longest so far: in menu 2 it is 24
  // from "First Time Configuration", and the empty separator leaves it so.
  void item(int menu, int i, std::uint8_t status, std::string text, char hot_key = ' ') {
    MenuItem& entry = ui.menus.items[static_cast<std::size_t>(menu)][static_cast<std::size_t>(i)];
    entry.status = status;
    entry.hot_key = hot_key;
    MenuInfo& info = ui.menus.menus[static_cast<std::size_t>(menu)];
    info.item_count = static_cast<std::int16_t>(i);
    // The length has to be read before the text is moved into the entry below.
    info.text_width = std::max<std::int16_t>(info.text_width, static_cast<std::int16_t>(text.size()));
    entry.text = std::move(text);
  }
};

// Folds the choice, the status and the number of open windows into one string, so that a single
// comparison covers them. The window count matters when the menu is told to stay open after a
// choice.
std::string run_menu_from(MenuFixture& f, std::int16_t start, std::int16_t keep_open) {
  std::int16_t choice = start;
  run_menu(f.ui, choice, menu_hot_key::kHighlights, keep_open, f.colours);
  return "choice " + std::to_string(choice) + " status " + std::to_string(f.ui.ui_status) + " windows " +
         std::to_string(f.kit.open_count());
}

// Box of menu 1 at rows 2-5 from column 3; of menu 2 rows 2-7 from column 20 (its items:
// 1 chosen, 2 a separator, 3 disabled, 4 chosen); of menu 3 from column 31.
TEST(Clicks, OnTheMenusAreTheKeysTheyStandFor) {
  // The keys reach another title by going right and round the end, even for one on the left. With
  // menu 3 highlighted, a click on menu 1 at column 5 is one Right; from menu 3 with its box open,
  // a click on menu 2 is two. In the box of menu 2, one Down leads from item 1 on row 3 to item 4
  // on row 6, as the separator and the disabled item are skipped.
  const ClickCase cases[] = {
      {"a title opens its box", {}, {click(1, 21)}, {kRight, kEnter}, {kEnter}},
      {"the highlighted title", {}, {click(1, 3)}, {kEnter}, {kEnter}},
      {"a title left of the highlighted one", {kRight, kRight}, {click(1, 5)}, {kRight, kEnter}, {kEnter}},
      {"the bar beside the titles is no key's", {}, {click(1, 60), click(1, 18)}, {}, {kEsc}},
      {"an item in the open box is chosen", {kEnter}, {click(4, 8)}, {kDown, kEnter}, {}},
      {"the highlighted item", {kEnter}, {click(3, 4)}, {kEnter}, {}},
      {"an item past a separator and a disabled one", {kRight, kEnter}, {click(6, 25)}, {kDown, kEnter}, {}},
      {"a separator or a disabled item is no key's", {kRight, kEnter}, {click(4, 25), click(5, 25)}, {}, {kEnter}},
      {"the box's frame is no key's", {kEnter}, {click(2, 5), click(5, 5)}, {}, {kEnter}},
      {"outside the box closes it as Esc", {kEnter}, {click(20, 60)}, {kEsc}, {kEsc}},
      {"its own title closes it as Esc", {kEnter}, {click(1, 5)}, {kEsc}, {kEsc}},
      {"another title switches to its box", {kEnter}, {click(1, 32)}, {kRight, kRight}, {kEnter}},
      {"a title to the left switches back round", {kRight, kRight, kEnter}, {click(1, 20)}, {kRight, kRight},
       {kEnter}},
      {"other buttons and the wheel are no key's", {kEnter},
       {Input(MouseEvent{MouseButton::Right, platform::MouseAction::Press, 4, 8}), wheel(MouseButton::WheelDown, 4, 8)},
       {}, {kEnter}},
  };
  for (const ClickCase& c : cases) {
    // Both ways of ending are tried, since a chosen item may close the boxes or leave them open,
    // and the click must match its keys in either.
    for (std::int16_t keep_open : {menu_after_choice::kClose, menu_after_choice::kKeepOpen}) {
      expect_click_as_keys<MenuFixture>(
          c, [](MenuFixture&) {}, [keep_open](MenuFixture& f) { return run_menu_from(f, 0, keep_open); });
    }
  }
}

// A bar inside a frame: its titles are one row lower.
TEST(Clicks, OnAFramedBarFindTheTitlesOnItsTextRow) {
  // The frame takes row 1, so titles are clicked on row 2 and the first item of the open box on
  // row 4 instead of 3. That item is already highlighted, hence the second Enter with no Down
  // before it.
  const ClickCase c{"framed bar", {}, {click(2, 21), click(4, 25)}, {kRight, kEnter, kEnter}, {}};
  expect_click_as_keys<MenuFixture>(
      c, [](MenuFixture& f) { f.colours.bar_frame = winkit::frame::kSingleLine; },
      [](MenuFixture& f) { return run_menu_from(f, 0, menu_after_choice::kClose); });
}

// --- the field editor: the box at (5, 10) framed, the field on row 6 from column 11 ---

struct FieldRun {
  std::string value;
  // Goes in as the way the edit starts and is replaced by what edit_field_scrolled reports back.
  std::int16_t start;
  std::size_t view_width = kWidestBoxedView;
};

// Works on copies of the value and the start, because the same FieldRun serves the keyed run and
// the mouse run. The returned text joins the edited value, the edited flag and the status.
std::string edit_scrolled(testing::TuiFixture& f, const FieldRun& run) {
  std::string value = run.value;
  std::int16_t edited = run.start;
  const FieldBox box{.row = 5,
                     .column = 10,
                     .title = "Name",
                     .colour = 0x1F,
                     .frame_style = winkit::frame::kSingleLine,
                     .view_width = run.view_width};
  edit_field_scrolled(f.ui, box, value, edited);
  return "value [" + value + "] edited " + std::to_string(edited) + " status " + std::to_string(f.ui.ui_status);
}

// Most cases type X after the click, which turns the cursor's position into part of the value: a
// click that lands one column off puts the X in another place, and the results differ.
TEST(Clicks, InTheEditBoxMoveTheCursorAsLeftAndRightWould) {
  const std::string letters = "abcdefgh";
  const std::string twenty = "abcdefghijklmnopqrst";
  // The cursor starts on the last letter, h at column 18. A click on column 13 is therefore five
  // Lefts, and one on column 12 six.
  const FieldRun at_end{letters, field_start::kCursorAtEnd};
  // The cursor starts at column 11 and a typed character replaces the old text, unless a cursor
  // key came first. So a click on the cursor must count as no key at all, while one on column 16
  // is five Rights and ends the replacing.
  const FieldRun replacing{letters, field_start::kReplace};
  // With a view of 10, the letters k to t are on screen, and column 11 shows k, the letter at
  // index 10. From t at index 19 that makes nine Lefts; counting from the start of the text
  // instead of the view would give 19.
  const FieldRun scrolled{twenty, field_start::kCursorAtEnd, 10};
  const struct {
    ClickCase c;
    FieldRun run;
  } cases[] = {
      {{"left of the cursor", {}, {click(6, 13)}, {kLeft, kLeft, kLeft, kLeft, kLeft}, {key_of('X'), kEnter}},
       at_end},
      {{"right of the cursor, touching the field", {}, {click(6, 16)}, {kRight, kRight, kRight, kRight, kRight},
       {key_of('X'), kEnter}},
       replacing},
      {{"on the cursor: no key, so typing still replaces", {}, {click(6, 11)}, {}, {key_of('X'), kEnter}},
       replacing},
      {{"past the text in the field, emptied", {Key::character(platform::ascii::CtrlY)}, {click(6, 17)},
        std::vector<Key>(6, kRight), {key_of('X'), kEnter}},
       at_end},
      {{"in a scrolled view", {}, {click(6, 11)}, std::vector<Key>(9, kLeft), {key_of('X'), kEnter}}, scrolled},
      {{"twice", {}, {click(6, 12), click(6, 18)}, {kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kRight, kRight,
                                                  kRight, kRight, kRight, kRight},
        {key_of('X'), kEnter}},
       at_end},
      {{"beside the field, on the frame, above it", {}, {click(6, 10), click(6, 19), click(5, 13), click(7, 13)},
        {}, {key_of('X'), kEnter}},
       at_end},
      {{"the wheel is no key's", {}, {wheel(MouseButton::WheelUp, 6, 13)}, {}, {kEnter}}, at_end},
  };
  for (const auto& entry : cases) {
    // The lambda holds `entry` by reference, which is sound because both runs finish before
    // expect_click_as_keys returns.
    expect_click_as_keys<testing::TuiFixture>(
        entry.c, [](testing::TuiFixture&) {},
        [&entry](testing::TuiFixture& f) { return edit_scrolled(f, entry.run); });
  }
}

// --- the choice box at (10, 10): the words on row 12 at columns 12 and 19 ---

TEST(Clicks, OnAWordChooseItAsMovingToItAndEnter) {
  // A word answers over its full five columns, 12 to 16 and 19 to 23, so column 16 hits the
  // padding after "Yes" and column 17 hits nothing. On the word already highlighted, the Left has
  // no effect and Enter confirms.
  const ClickCase cases[] = {
      {"the right word", {}, {click(12, 20)}, {kRight, kEnter}, {}},
      {"the left word", {kRight}, {click(12, 16)}, {kLeft, kEnter}, {}},
      {"the word highlighted", {}, {click(12, 12)}, {kLeft, kEnter}, {}},
      {"between the words, the prompt, the frame", {}, {click(12, 17), click(11, 14), click(10, 12)}, {}, {kEnter}},
  };
  for (const ClickCase& c : cases) {
    expect_click_as_keys<testing::TuiFixture>(c, [](testing::TuiFixture&) {}, [](testing::TuiFixture& f) {
      // 1 starts on the left word, Yes. It is set inside the operation so that the second run does
      // not begin with the first one's answer.
      std::int16_t value = 1;
      choose_word(f.ui, 10, 10, word_pair::kNoYes, "Is this Correct?", value, 0x1F, 0x4E,
                  winkit::frame::kSingleLine, winkit::shadow::kNone);
      return "value " + std::to_string(value) + " status " + std::to_string(f.ui.ui_status);
    });
  }
}

// --- the help viewer: a page of 30 lines, 10 shown, at rows 5-14 from column 10 in a
// window from (4, 9); "ESC - Cancel" on row 16 from column 12 ---

std::string le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// Builds a one-page help file in the fixture's directory and points the help settings at it. The
// page kind is the caller's choice, so the scrolling and the static cases show the same text.
void write_help_file(testing::TuiFixture& f, std::int16_t kind) {
  constexpr unsigned kWidth = 60;
  std::string characters;
  for (int i = 1; i <= 30; ++i) {
    std::string line = "Line " + std::to_string(i);
    // Lines are stored without separators, so each must be padded to the page width or the
    // following ones would shift. Thirty lines of 60 give 1800 characters.
    line.resize(kWidth, ' ');
    characters += line;
  }
  // The count covers the whole page: 30 * 60 = 1800, written low byte first as 0x08, 0x07.
  const std::string attributes = std::string{'\x08', '\x1F'} + le16(30 * kWidth);
  HelpPageHeader header;
  header.layout = join_layout(HelpLayout{.frame_style = 1, .kind = kind, .key_line = 1});
  header.colour = 0x1F;
  header.text_row = 5;
  header.text_column = 10;
  header.visible_rows = 10;
  header.width = kWidth;
  header.line_count = 30;
  // The lengths are taken from the finished strings, so the header agrees with the data behind it.
  // At 4 and 1800 bytes both fit in 16 bits.
  header.attribute_length = static_cast<std::uint16_t>(attributes.size());
  header.character_length = static_cast<std::uint16_t>(characters.size());
  const auto head = encode_page_header(header);
  // The order is fixed: three 16-bit values, 6 bytes in all, then the page header, the attributes
  // and the characters.
  f.dir.write("Bingo.Hlp", le16(0) + le16(6) + le16(0) + std::string(head.begin(), head.end()) + attributes +
                               characters);
  f.ui.help.use_kit_window = 1;
  f.ui.help.per_topic_files = 0;
  // The file name and the directory are padded with blanks; the directory comes to 3 + 49 = 52
  // characters.
  f.ui.help.help_file_name = "Bingo.Hlp   ";
  f.ui.help.help_directory = "C:\\" + std::string(49, ' ');
}

TEST(Clicks, InTheHelpViewerScrollWithTheWheelAndCancel) {
  // One turn of the wheel stands for three cursor keys, so two down and one up leave the page
  // three lines down. At the end of the page the three Downs must leave the same view as the
  // wheel. "ESC - Cancel" has 12 characters, columns 12 to 23, which makes columns 11 and 24 the
  // nearest misses.
  const ClickCase scrolling[] = {
      {"the wheel down", {}, {wheel(MouseButton::WheelDown)}, {kDown, kDown, kDown}, {kEsc}},
      {"down and back up", {}, {wheel(MouseButton::WheelDown), wheel(MouseButton::WheelDown),
                                wheel(MouseButton::WheelUp)},
       {kDown, kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp}, {kEsc}},
      {"at the end of the page", {scan_key(scan::End)}, {wheel(MouseButton::WheelDown)}, {kDown, kDown, kDown},
       {kEsc}},
      {"ESC - Cancel closes", {kDown}, {click(16, 12)}, {kEsc}, {}},
      {"its last letter", {}, {click(16, 23)}, {kEsc}, {}},
      {"beside it, and in the text, nothing", {}, {click(16, 11), click(16, 24), click(8, 20)}, {}, {kEsc}},
  };
  for (const ClickCase& c : scrolling) {
    expect_click_as_keys<testing::TuiFixture>(
        c, [](testing::TuiFixture& f) { write_help_file(f, page_kind::kScrollable); },
        [](testing::TuiFixture& f) { return std::to_string(show_help(f.ui, 0, f.ui.help)); });
  }
  // On a static page the wheel is compared with three Downs as well, and the click on the key line
  // must still close it afterwards.
  const ClickCase still{"ESC - Cancel closes a static page", {}, {wheel(MouseButton::WheelDown), click(16, 15)},
                        {kDown, kDown, kDown, kEsc}, {}};
  expect_click_as_keys<testing::TuiFixture>(
      still, [](testing::TuiFixture& f) { write_help_file(f, page_kind::kStatic); },
      [](testing::TuiFixture& f) { return std::to_string(show_help(f.ui, 0, f.ui.help)); });
}

}  // namespace
}  // namespace bingo::tui
