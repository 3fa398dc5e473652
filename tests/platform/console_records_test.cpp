// The Windows console's input records as PC keys and mouse events, and video memory's
// cells as console cells: the numbers are those wincon.h gives the records.

#include "platform/terminal/console_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace bingo::platform {
namespace {

TEST(ConsoleRecords, KeysAreThePcKeysTheBiosGives) {
  // An empty key means that the record yields no key press at all.
  struct Case {
    const char* what;
    ConsoleKeyRecord record;
    std::optional<Key> key;
  };
  // A record holds the virtual key code, the character and the state of the control keys. Where a
  // character came with the key, it gives the PC key as its code page byte, so é becomes 0x82.
  // With character 0 the virtual key code picks an extended key, as 0x25 gives Left. Tab and
  // Shift+Tab carry the same code and character, and the shift state alone tells them apart.
  const Case cases[] = {
      {"a letter", {0x41, u'a', 0}, Key::character('a')},
      {"Enter", {0x0D, u'\r', 0}, Key::character(ascii::Enter)},
      {"Ctrl+Enter's line feed", {0x0D, u'\n', 0x0008}, Key::character(ascii::Enter)},
      {"Backspace", {0x08, u'\b', 0}, Key::character(ascii::Backspace)},
      {"Ctrl+Backspace's DEL", {0x08, 0x7F, 0x0008}, Key::character(ascii::Backspace)},
      {"Esc", {0x1B, 0x1B, 0}, Key::character(ascii::Esc)},
      {"Ctrl+Y", {0x59, 0x19, 0x0008}, Key::character(ascii::CtrlY)},
      {"Tab", {0x09, u'\t', 0}, Key::character(ascii::Tab)},
      {"Shift+Tab", {0x09, u'\t', console_key_state::kShift}, Key::extended(15)},
      {"an accented letter of the code page", {0xDE, u'é', 0}, Key::character(0x82)},
      {"a box line typed", {0, u'═', 0}, Key::character(0xCD)},
      {"a character the code page lacks", {0, u'€', 0}, std::nullopt},
      {"Up", {0x26, 0, 0}, Key::extended(scan::Up)},
      {"Down", {0x28, 0, 0}, Key::extended(scan::Down)},
      {"Left", {0x25, 0, 0}, Key::extended(scan::Left)},
      {"Right", {0x27, 0, 0}, Key::extended(scan::Right)},
      {"Home", {0x24, 0, 0}, Key::extended(scan::Home)},
      {"End", {0x23, 0, 0}, Key::extended(scan::End)},
      {"PgUp", {0x21, 0, 0}, Key::extended(scan::PgUp)},
      {"PgDn", {0x22, 0, 0}, Key::extended(scan::PgDn)},
      {"Insert", {0x2D, 0, 0}, Key::extended(scan::Insert)},
      {"Delete", {0x2E, 0, 0}, Key::extended(scan::Delete)},
      {"F1", {0x70, 0, 0}, Key::extended(scan::F1)},
      {"F10", {0x79, 0, 0}, Key::extended(scan::F10)},
      {"F11", {0x7A, 0, 0}, Key::extended(scan::F11)},
      {"F12", {0x7B, 0, 0}, Key::extended(scan::F12)},
      {"a keypad digit with Num Lock on", {0x64, u'4', 0x0020}, Key::character('4')},
      {"Shift alone", {0x10, 0, console_key_state::kShift}, std::nullopt},
      {"Ctrl alone", {0x11, 0, 0x0008}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc_key_from_console(c.record), c.key);
  }
}

// The console reports which buttons are held after each change; the PC's mouse events
// are the changes, at the cell counted from 1.
TEST(ConsoleRecords, MouseReportsBecomePressesReleasesMotionsAndTurnsOfTheWheel) {
  struct Step {
    ConsoleMouseRecord record;
    std::optional<MouseEvent> event;
  };
  // A record gives column, row, buttons and event flags, with cells counted from 0, while the
  // expected event has the row first and counts from 1: column 9, row 4 becomes 5, 10. One call
  // yields at most one event, so when Right and Middle go up together the same report is passed
  // twice, Right coming out first and Middle second. For the wheel the high word is a signed
  // distance: 0x0078 is 120, a turn up, and 0xFF88 is -120, a turn down.
  const std::vector<Step> steps = {
      {{9, 4, 0x0001, 0}, MouseEvent{MouseButton::Left, MouseAction::Press, 5, 10}},
      {{11, 4, 0x0001, 0x0001}, MouseEvent{MouseButton::Left, MouseAction::Motion, 5, 12}},
      {{11, 4, 0x0000, 0}, MouseEvent{MouseButton::Left, MouseAction::Release, 5, 12}},
      {{11, 4, 0x0001, 0}, MouseEvent{MouseButton::Left, MouseAction::Press, 5, 12}},
      {{11, 4, 0x0001, 0x0002}, std::nullopt},  // the double click's second report
      {{11, 4, 0x0000, 0}, MouseEvent{MouseButton::Left, MouseAction::Release, 5, 12}},
      {{0, 0, 0x0002, 0}, MouseEvent{MouseButton::Right, MouseAction::Press, 1, 1}},
      {{0, 0, 0x0006, 0}, MouseEvent{MouseButton::Middle, MouseAction::Press, 1, 1}},
      {{0, 0, 0x0000, 0}, MouseEvent{MouseButton::Right, MouseAction::Release, 1, 1}},
      {{0, 0, 0x0000, 0}, MouseEvent{MouseButton::Middle, MouseAction::Release, 1, 1}},
      {{0, 0, 0x0000, 0}, std::nullopt},  // nothing changed
      {{79, 24, 0x0000, 0x0001}, MouseEvent{MouseButton::None, MouseAction::Motion, 25, 80}},
      {{3, 2, 0x00780000, 0x0004}, MouseEvent{MouseButton::WheelUp, MouseAction::Press, 3, 4}},
      {{3, 2, 0xFF880000, 0x0004}, MouseEvent{MouseButton::WheelDown, MouseAction::Press, 3, 4}},
      {{3, 2, 0x00780000, 0x0008}, MouseEvent{MouseButton::WheelRight, MouseAction::Press, 3, 4}},
  };
  // Carries the buttons known to be down from one report to the next. It must live outside the
  // loop, since a press or release is the difference between this value and the new report; the
  // steps therefore work only in their order.
  std::uint32_t held = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("report " + std::to_string(i + 1));
    EXPECT_EQ(pc_mouse_from_console(steps[i].record, held), steps[i].event);
  }
  // The wheel reports come last with bits set in the high word, so this also shows that the
  // distance is not kept as held buttons.
  EXPECT_EQ(held, 0u);
}

// A blinking cell keeps its colours; the console cannot blink it, and its top attribute bit
// would brighten the background instead.
TEST(ConsoleRecords, CellsKeepThePcColoursAndShowTheCodePagesGlyph) {
  // The attribute's low four bits are the text colour, the next three the background and the top
  // bit blinking. Clearing that bit turns 0xCF into 0x4F and 0x88 into 0x08, while 0x1F passes
  // through as it is. Byte 0x00 is drawn as a blank, not as a NUL character.
  EXPECT_EQ(console_cell(Cell{0xC9, 0x1F}), (ConsoleCell{u'╔', 0x1F}));
  EXPECT_EQ(console_cell(Cell{0x00, 0x70}), (ConsoleCell{u' ', 0x70}));
  EXPECT_EQ(console_cell(Cell{0x01, 0x4E}), (ConsoleCell{u'☺', 0x4E}));
  EXPECT_EQ(console_cell(Cell{'A', 0xCF}), (ConsoleCell{u'A', 0x4F}));
  EXPECT_EQ(console_cell(Cell{0xB0, 0x88}), (ConsoleCell{u'░', 0x08}));
  // The console takes its cursor's size as the percentage of the cell that is filled, so the
  // underline is a quarter of the cell and the block is all of it.
  EXPECT_EQ(console_cursor_percent(kUnderlineCursor), 25);
  EXPECT_EQ(console_cursor_percent(kBlockCursor), 100);
}

}  // namespace
}  // namespace bingo::platform
