/*
 * These tests drive the field editor with scripted keys and check what it leaves behind: the
 * value, the edited flag, ui_status and the screen. A test queues its keys on the fixture's
 * console first, because the edit call returns only once it has read a key that ends it. The
 * console keeps a snapshot per key wait in screens, so screens[0] shows the field before the first
 * key and screens[n] the effect of the nth. edit_line is the plain edit, while edit_field and
 * edit_field_scrolled add a box and a title.
 */
#include "tui/field_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tui/tui_fixture.h"

namespace bingo::tui {
namespace {

using platform::Key;
using testing::kEnter;
using testing::kEsc;
using testing::key_of;
using testing::scan_key;
namespace scan = platform::scan;
namespace frame = winkit::frame;
namespace opening = winkit::opening;
namespace shadow = winkit::shadow;

// Control letters arrive as their place in the alphabet: Ctrl+U is 21 and Ctrl+Y is 25. Backspace
// is the ASCII code 8.
const Key kBackspace = Key::character(8);
const Key kCtrlU = Key::character(21);
const Key kCtrlY = Key::character(25);

// One run of edit_line. The keys must include the Enter or Esc that ends the edit, and expected
// must be as long as value, padded with spaces, because the test also compares the two lengths.
struct EditCase {
  const char* name;
  std::string value;
  // The edited flag on entry decides where the cursor starts and whether the first typed character
  // wipes the field: with 0 it starts at the first position and '7' turns "5  " into "7  ", with 1
  // it starts after the text and gives "57 ".
  std::int16_t edited_in;
  bool insert;
  std::vector<Key> keys;
  std::string expected;
  // ui_status after the edit: 0 for Enter, 27 (the Esc character) when the edit was abandoned.
  std::int16_t status;
  std::int16_t edited_out;
  // GoogleTest finds this by argument lookup and prints the case name in its messages instead of a
  // dump of the struct's bytes.
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class EditLineKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineKeys, LeaveTheValueAndStatus) {
  const EditCase& c = GetParam();
  testing::TuiFixture f;
  // The console starts in overtype mode, so only cases that need insert mode toggle it, and this
  // must happen before the edit reads its keys.
  if (c.insert) f.console.toggle_insert();
  for (const Key& key : c.keys) f.console.feed(key);
  std::string value = c.value;
  // The parameter is const while the editor changes both value and flag in place, so the test
  // works on copies and keeps c.value for the length check below.
  std::int16_t edited = c.edited_in;
  edit_line(f.ui, 5, 10, 0x1F, value, edited);
  EXPECT_EQ(value, c.expected);
  EXPECT_EQ(f.ui.ui_status, c.status);
  EXPECT_EQ(edited, c.edited_out);
  // The field has a fixed width: deleting fills up with spaces at the end and typing never makes
  // the string longer.
  EXPECT_EQ(value.size(), c.value.size());
  EXPECT_EQ(f.kit.open_count(), 0);
  // A leftover key would mean that the edit ended sooner than the case intends.
  EXPECT_EQ(f.console.keys_left(), 0u);
}

// Two traces show how cursor and text interact. "ABC" with edited 1 starts on the C; Backspace
// removes the B, giving "AC " with the cursor on the C, and X overtypes it: "AX ". "ABC" with
// edited 0 starts on the A; Delete gives "BC " and X overtypes the B: "XC ". That X does not wipe
// the field, because Delete was already the first key. The flag comes back as 0 only where nothing
// was changed or moved, as with Enter at once or Backspace at the first position.
INSTANTIATE_TEST_SUITE_P(
    FieldEditor, EditLineKeys,
    ::testing::Values(
        EditCase{"FirstKeyReplacesWhenUntouched", "5  ", 0, false, {key_of('7'), kEnter}, "7  ", 0, 1},
        EditCase{"EditedStartsAfterTheText", "5  ", 1, false, {key_of('7'), kEnter}, "57 ", 0, 1},
        EditCase{"EnterAtOnceKeepsValueAndEdited", "5  ", 0, false, {kEnter}, "5  ", 0, 0},
        EditCase{"FullFieldRefusesOvertype", "ABC", 1, false, {key_of('X'), kEnter}, "ABC", 0, 1},
        EditCase{"FullFieldRefusesInsert", "ABC", 1, true, {scan_key(scan::Home), key_of('X'), kEnter}, "ABC", 0, 1},
        // The cursor stands on the last position of a full field, so Backspace takes the
        // character before it.
        EditCase{"BackspaceOnFullFieldMakesRoom", "ABC", 1, false, {kBackspace, key_of('X'), kEnter}, "AX ", 0, 1},
        EditCase{"DeleteOnFullFieldMakesRoom", "ABC", 0, false, {scan_key(scan::Delete), key_of('X'), kEnter},
                 "XC ", 0, 1},
        EditCase{"InsertShiftsRightThenRefuses", "AB ", 1, true,
                 {scan_key(scan::Home), key_of('X'), key_of('Y'), kEnter}, "XAB", 0, 1},
        EditCase{"InsertInTheMiddle", "AB  ", 1, true,
                 {scan_key(scan::Home), scan_key(scan::Right), key_of('X'), kEnter}, "AXB ", 0, 1},
        EditCase{"ArrowThenTypingDoesNotClear", "56 ", 0, false, {scan_key(scan::Left), key_of('7'), kEnter},
                 "76 ", 0, 1},
        EditCase{"CtrlYThenEscLeavesTheValue", "ABC", 1, false, {kCtrlY, kEsc}, "ABC", 27, 1},
        EditCase{"CtrlYThenEnterBlanks", "ABC", 1, false, {kCtrlY, kEnter}, "   ", 0, 1},
        EditCase{"EscAfterTypingLeavesTheValue", "5  ", 1, false, {key_of('7'), kEsc}, "5  ", 27, 1},
        EditCase{"CtrlURestoresTheValueOnEntry", "ABC", 1, false, {kBackspace, kCtrlU, kEnter}, "ABC", 0, 1},
        EditCase{"CtrlUPutsTheCursorBackAfterTheText", "AB  ", 1, false,
                 {scan_key(scan::Home), kCtrlU, key_of('X'), kEnter}, "ABX ", 0, 1},
        EditCase{"BackspaceAtFirstPositionDoesNothing", "AB ", 0, false, {kBackspace, kEnter}, "AB ", 0, 0},
        EditCase{"BackspacePullsTheRestLeft", "ABCD", 1, false,
                 {scan_key(scan::Home), scan_key(scan::Right), scan_key(scan::Right), kBackspace, kEnter}, "ACD ", 0,
                 1},
        EditCase{"DeleteUnderTheCursor", "ABCD", 1, false,
                 {scan_key(scan::Home), scan_key(scan::Right), scan_key(scan::Delete), kEnter}, "ACD ", 0, 1},
        EditCase{"EndGoesAfterTheText", "A   ", 0, false, {scan_key(scan::End), key_of('X'), kEnter}, "AX  ", 0, 1},
        EditCase{"LastPositionTypesInPlace", "AB ", 1, false, {key_of('X'), key_of('Y'), kEnter}, "ABX", 0, 1},
        EditCase{"UnusedExtendedKeyIsIgnoredOutsideAForm", "5  ", 1, false, {scan_key(scan::Up), kEnter}, "5  ", 0, 1},
        EditCase{"TabAndControlCharactersAreTyped", "    ", 0, false, {key_of('\t'), key_of('\x01'), kEnter},
                 std::string("\t\x01  "), 0, 1},
        EditCase{"NulBecomesSpace", std::string("A\0B", 3), 1, false, {kEnter}, "A B", 0, 1}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A scan code and whether it ends the edit of a form field. The same code is expected in ui_status
// when it does.
struct NavigationCase {
  std::uint8_t scan;
  bool ends;
  friend void PrintTo(const NavigationCase& c, std::ostream* os) { *os << "scan " << int{c.scan}; }
};

class FormNavigation : public ::testing::TestWithParam<NavigationCase> {};

// In a form, keys that move within the field keep editing; any other extended key ends the
// edit, keeps what was typed and names itself in ui_status.
TEST_P(FormNavigation, EndsTheEditOrNot) {
  const NavigationCase& c = GetParam();
  testing::TuiFixture f;
  // The '7' goes in first so that there is something typed to keep: edited is 1, so it lands
  // behind the 5 and "5   " becomes "57  ".
  f.console.feed_keys({key_of('7'), scan_key(c.scan)});
  // Keys that stay in the field need an Enter to finish the edit. For a key that ends the edit, an
  // Enter would stay in the queue and fail the keys_left check.
  if (!c.ends) f.console.feed(kEnter);
  std::string value = "5   ";
  std::int16_t edited = 1;
  edit_field(f.ui, 5, 10, "", value, edited, 0x1F, frame::kNone, shadow::kNone, opening::kAtOnce);
  EXPECT_EQ(f.ui.ui_status, c.ends ? c.scan : 0);
  // edit_field has to clear form_mode on the way out for both kinds of ending, or the next plain
  // edit would behave like a form field.
  EXPECT_EQ(f.ui.form_mode, 0);
  EXPECT_EQ(f.kit.open_count(), 0);
  EXPECT_EQ(f.console.keys_left(), 0u);
  if (c.ends) {
    EXPECT_EQ(value, "57  ");
  }
}

INSTANTIATE_TEST_SUITE_P(FieldEditor, FormNavigation,
                         ::testing::Values(NavigationCase{scan::Up, true}, NavigationCase{scan::Down, true},
                                           NavigationCase{scan::PgUp, true}, NavigationCase{scan::PgDn, true},
                                           NavigationCase{scan::F2, true}, NavigationCase{scan::Left, false},
                                           NavigationCase{scan::Right, false}, NavigationCase{scan::Home, false},
                                           NavigationCase{scan::End, false}, NavigationCase{scan::Insert, false},
                                           NavigationCase{scan::Delete, false}),
                         [](const ::testing::TestParamInfo<NavigationCase>& info) {
                           // GoogleTest needs unique test names made of letters, digits and
                           // underscores, so the scan code in decimal serves as the name.
                           return "Scan" + std::to_string(info.param.scan);
                         });

// The flag is tested by its effect: a form edit runs first, then a plain edit on the same Ui gets
// a navigation key.
TEST(FieldEditor, FormModeIsSetOnlyWhileTheFieldIsEdited) {
  testing::TuiFixture f;
  f.console.feed(kEnter);
  std::string value = "AB";
  std::int16_t edited = 0;
  edit_field(f.ui, 5, 10, "", value, edited, 0x1F, frame::kNone, shadow::kNone, opening::kAtOnce);
  EXPECT_EQ(f.ui.form_mode, 0);
  // A plain edit_line afterwards no longer ends on navigation keys.
  f.console.feed_keys({scan_key(scan::Up), kEnter});
  // Were form mode still on, Up would end this edit with its own scan code in ui_status. Ignoring
  // it leaves the Enter to end the edit with 0.
  edit_line(f.ui, 5, 10, 0x1F, value, edited);
  EXPECT_EQ(f.ui.ui_status, 0);
}

TEST(FieldEditor, ShowsTheFieldAndPlacesTheCursorInTheInsertShape) {
  testing::TuiFixture f;
  // Dots around the field make its edges visible: the text check below reads one cell to the left
  // and one to the right of the four field columns, and both must still be dots.
  f.video().fill(platform::Cell{'.', 0x07});
  const platform::VideoMemory before = f.video();
  f.console.feed_keys({scan_key(scan::Insert), scan_key(scan::Home), kEnter});
  std::string value = "AB  ";
  std::int16_t edited = 1;
  edit_line(f.ui, 5, 10, 0x1F, value, edited);

  // One snapshot per key wait: before Insert, before Home and before Enter. The assertion stops
  // the test here, since the indexing below needs all three.
  ASSERT_EQ(f.console.screens.size(), 3u);
  const platform::VideoMemory& first = f.console.screens[0];
  EXPECT_EQ(first.text_at(5, 9, 6), ".AB  .");
  for (int column = 10; column <= 13; ++column) EXPECT_EQ(first.get(5, column).attr, 0x1F);
  EXPECT_EQ(first.cursor_row(), 5);
  EXPECT_EQ(first.cursor_column(), 12);  // after the last non-space character
  EXPECT_TRUE(first.cursor_visible());
  // Overtype mode shows the block cursor; pressing Insert changes it to the underline without
  // moving it.
  EXPECT_EQ(first.cursor_shape(), platform::kBlockCursor);
  const platform::VideoMemory& after_insert = f.console.screens[1];
  EXPECT_EQ(after_insert.cursor_shape(), platform::kUnderlineCursor);
  EXPECT_EQ(after_insert.cursor_column(), 12);
  EXPECT_EQ(f.console.screens[2].cursor_column(), 10);  // Home

  // The window is gone and the screen beneath is back; only the cursor differs.
  platform::VideoMemory now = f.video();
  EXPECT_EQ(now.cells(), before.cells());
}

// "ABC" at column 20 fills columns 20 to 22. The place after the text would be column 23, outside
// the field, so the cursor is held at 22 both at the start and after End.
TEST(FieldEditor, CursorStaysOnTheLastPositionOfAFullField) {
  testing::TuiFixture f;
  f.console.feed_keys({scan_key(scan::End), kEnter});
  std::string value = "ABC";
  std::int16_t edited = 1;
  edit_line(f.ui, 3, 20, 0x1F, value, edited);
  ASSERT_EQ(f.console.screens.size(), 2u);
  EXPECT_EQ(f.console.screens[0].cursor_column(), 22);
  EXPECT_EQ(f.console.screens[1].cursor_column(), 22);
}

// The title has 8 characters and the value 3, so the field grows to 8 positions and the box to 8 +
// 2 = 10 columns, 10 to 19.
TEST(FieldEditor, FramedFieldCarriesItsTitleAndTheTitleWidensIt) {
  testing::TuiFixture f;
  f.console.feed(kEnter);
  std::string value = "123";
  std::int16_t edited = 0;
  edit_field(f.ui, 5, 10, "Max Sell", value, edited, 0x1F, frame::kSingleLine, shadow::kNone, opening::kAtOnce);
  // The caller gets the value back at the widened length, unlike edit_line, which keeps the length
  // it was given.
  EXPECT_EQ(value, "123     ");
  EXPECT_EQ(f.ui.ui_status, 0);
  EXPECT_EQ(f.ui.form_mode, 0);
  EXPECT_EQ(f.kit.open_count(), 0);

  ASSERT_EQ(f.console.screens.size(), 1u);
  const platform::VideoMemory& during = f.console.screens[0];
  // A box of 3 rows and 10 columns at (5, 10) with the title centred on its top border.
  EXPECT_EQ(during.get(5, 10).ch, 0xDA);
  EXPECT_EQ(during.text_at(5, 11, 8), "Max Sell");
  EXPECT_EQ(during.get(5, 19).ch, 0xBF);
  EXPECT_EQ(during.get(6, 10).ch, 0xB3);
  EXPECT_EQ(during.text_at(6, 11, 8), "123     ");
  EXPECT_EQ(during.get(6, 19).ch, 0xB3);
  EXPECT_EQ(during.get(7, 10).ch, 0xC0);
  EXPECT_EQ(during.get(7, 19).ch, 0xD9);
  // With shadow::kNone the column to the right of the box stays blank.
  EXPECT_EQ(during.get(5, 20).ch, ' ');
  // The text starts one row and one column inside the frame, and with edited 0 the cursor stands
  // on its first position: row 5 + 1, column 10 + 1.
  EXPECT_EQ(during.cursor_row(), 6);
  EXPECT_EQ(during.cursor_column(), 11);
}

TEST(FieldEditor, FramedFieldFollowsTheBoxWhereTheKitMovedIt) {
  testing::TuiFixture f;
  f.console.feed(kEnter);
  std::string value = "ABCDE";
  std::int16_t edited = 0;
  // A box 7 columns wide at column 78 does not fit: the kit puts it at column 73.
  edit_field(f.ui, 5, 78, "", value, edited, 0x1F, frame::kSingleLine, shadow::kNone, opening::kAtOnce);
  ASSERT_EQ(f.console.screens.size(), 1u);
  // The frame takes column 73, so text and cursor must start at 74. An editor that reckoned from
  // the requested column 78 would write outside the box.
  EXPECT_EQ(f.console.screens[0].text_at(6, 74, 5), "ABCDE");
  EXPECT_EQ(f.console.screens[0].cursor_column(), 74);
}

// A field wider than its view: the box is the view plus its frame, the text scrolls just
// far enough to keep the cursor in sight, and the whole value comes back.
TEST(FieldEditor, AWideFieldScrollsInItsView) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  const std::string fifteen(15, 'x');
  const auto rights = [](int n) { return std::vector<Key>(static_cast<std::size_t>(n), scan_key(scan::Right)); };
  // Twelve steps right put the cursor at index 12 and the view at 3 to 12. Ten steps left bring it
  // to index 2, one before the view, which then scrolls by just one: it starts at 'c', with the
  // cursor in its first column.
  std::vector<Key> there_and_back = rights(12);
  for (int i = 0; i < 10; ++i) there_and_back.push_back(scan_key(scan::Left));
  // The view covers columns 11 to 20 inside the frame. In the typing case the cursor starts at
  // index 15 and stands at 17 after 'y' and 'z', so the view shows indexes 8 to 17: seven x, "yz"
  // and a space.
  const struct {
    const char* what;
    std::string value;
    std::int16_t edited;
    std::vector<Key> keys;  // before the Enter that ends the edit
    std::string shown;      // the view as the last key wait found it
    int cursor_column;
    std::string result;
  } cases[] = {
      {"untouched: from the start", letters, 0, {}, "abcdefghij", 11, letters},
      {"edited: the end in sight", letters, 1, {}, "uvwxyz0123", 20, letters},
      {"Home", letters, 1, {scan_key(scan::Home)}, "abcdefghij", 11, letters},
      {"right past the view", letters, 0, rights(12), "defghijklm", 20, letters},
      {"back left of the view", letters, 0, there_and_back, "cdefghijkl", 11, letters},
      {"typing at the end", fifteen + std::string(15, ' '), 1, {key_of('y'), key_of('z')},
       "xxxxxxxyz ", 20, fifteen + "yz" + std::string(13, ' ')},
  };
  for (const auto& c : cases) {
    testing::TuiFixture f;
    for (const Key& key : c.keys) f.console.feed(key);
    f.console.feed(kEnter);
    std::string value = c.value;
    std::int16_t edited = c.edited;
    // The value has 30 positions and the view 10, so the box is 10 + 2 = 12 columns wide, whatever
    // the value's length.
    const FieldBox box{.row = 5, .column = 10, .title = "Name", .colour = 0x1F, .frame_style = frame::kSingleLine,
                       .view_width = 10};
    edit_field_scrolled(f.ui, box, value, edited);
    EXPECT_EQ(value, c.result) << c.what;
    EXPECT_EQ(f.ui.ui_status, 0) << c.what;
    EXPECT_EQ(f.kit.open_count(), 0) << c.what;
    ASSERT_FALSE(f.console.screens.empty()) << c.what;
    // The last snapshot was taken while waiting for the Enter, so it shows the effect of the
    // case's own keys.
    const platform::VideoMemory& during = f.console.screens.back();
    EXPECT_EQ(during.text_at(6, 11, 10), c.shown) << c.what;
    EXPECT_EQ(during.cursor_row(), 6) << c.what;
    EXPECT_EQ(during.cursor_column(), c.cursor_column) << c.what;
    // The box: columns 10 to 21; nothing of the value beyond its right side.
    EXPECT_EQ(during.get(6, 10).ch, 0xB3) << c.what;
    EXPECT_EQ(during.get(6, 21).ch, 0xB3) << c.what;
    EXPECT_EQ(during.get(6, 22).ch, ' ') << c.what;
  }
}

// A field its view holds whole is edited exactly as edit_field edits it, screen by screen.
TEST(FieldEditor, AFieldThatFitsItsViewIsEditedAsEver) {
  // The keys touch both ends of the text: Home and Q overtype the A, End and Backspace take away
  // the C, so "ABC" goes to "QB" with padding.
  const std::vector<Key> keys = {scan_key(scan::Home), key_of('Q'), scan_key(scan::End), kBackspace, kEnter};
  testing::TuiFixture plain;
  testing::TuiFixture scrolled;
  for (const Key& key : keys) {
    plain.console.feed(key);
    scrolled.console.feed(key);
  }
  std::string plain_value = "ABC";
  std::string scrolled_value = "ABC";
  std::int16_t plain_edited = 1;
  std::int16_t scrolled_edited = 1;
  edit_field(plain.ui, 22, 14, "Max Sell", plain_value, plain_edited, 0x71, frame::kSingleLine, shadow::kNone, opening::kAtOnce);
  // view_width is left at its default, so nothing has to scroll and both calls should draw the
  // same box.
  const FieldBox box{
      .row = 22, .column = 14, .title = "Max Sell", .colour = 0x71, .frame_style = frame::kSingleLine};
  edit_field_scrolled(scrolled.ui, box, scrolled_value, scrolled_edited);
  EXPECT_EQ(scrolled_value, plain_value);
  EXPECT_EQ(scrolled_edited, plain_edited);
  EXPECT_EQ(scrolled.ui.ui_status, plain.ui.ui_status);
  // The counts must agree before the loop indexes both lists by the same i.
  ASSERT_EQ(scrolled.console.screens.size(), plain.console.screens.size());
  for (std::size_t i = 0; i < plain.console.screens.size(); ++i) {
    EXPECT_TRUE(scrolled.console.screens[i] == plain.console.screens[i]) << "key wait " << i;
  }
}

// An empty value, a value of 81 characters and a title of 81 characters are refused. No keys are
// queued, so an edit that started anyway would stop at its first key wait.
TEST(FieldEditor, RefusedFieldsShowNothing) {
  struct Refused {
    std::string title;
    std::string value;
    // Chooses the entry point: true goes through edit_field with its box and title, false calls
    // edit_line directly.
    bool through_field;
  };
  const Refused cases[] = {
      {"", std::string(81, 'x'), false},
      {"", "", false},
      {"", "", true},
      {"", std::string(81, 'x'), true},
      {std::string(81, 'T'), "abc", true},
  };
  for (const Refused& c : cases) {
    testing::TuiFixture f;
    const platform::VideoMemory before = f.video();
    std::string value = c.value;
    std::int16_t edited = 0;
    if (c.through_field) {
      edit_field(f.ui, 5, 10, c.title, value, edited, 0x1F, frame::kSingleLine, shadow::kNone, opening::kAtOnce);
    } else {
      edit_line(f.ui, 5, 10, 0x1F, value, edited);
    }
    // A refusal shows as -1 in ui_status, with the value, the form mode and the screen left as
    // they were.
    EXPECT_EQ(f.ui.ui_status, -1) << c.value.size() << " " << c.title.size();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(f.ui.form_mode, 0);
    EXPECT_TRUE(f.console.screens.empty());
    EXPECT_EQ(f.video(), before);
  }
}

TEST(FieldEditor, F1ShowsTheFormsHelpTopic) {
  testing::TuiFixture f;
  f.use_per_topic_help();
  f.write_help_page(7, "SEVEN");
  // The page for topic 3 is there to catch a wrong choice: F1 must open the topic set in
  // help_topic, which is 7.
  f.write_help_page(3, "THREE");
  f.ui.help.help_topic = 7;
  // The Esc belongs to the help window. The edit goes on after it, so the Z still lands behind
  // "AB" and Enter ends the edit with status 0.
  f.console.feed_keys({scan_key(scan::F1), kEsc, key_of('Z'), kEnter});
  std::string value = "AB ";
  std::int16_t edited = 1;
  edit_line(f.ui, 20, 10, 0x1F, value, edited);
  EXPECT_EQ(value, "ABZ");
  EXPECT_EQ(f.ui.ui_status, 0);
  EXPECT_EQ(f.kit.open_count(), 0);
  // The four waits are the field before F1, the open help page, the field after Esc and the field
  // after Z. The last two checks look at the second and the third.
  ASSERT_EQ(f.console.screens.size(), 4u);
  EXPECT_EQ(f.console.screens[1].text_at(10, 10, 5), "SEVEN");
  EXPECT_EQ(f.console.screens[2].text_at(10, 10, 5), std::string(5, ' '));
}

// Without a help file F1 must neither end the edit nor wait for a key of its own: the Z that
// follows has to reach the field, and the failed help call must not leave its error in ui_status.
TEST(FieldEditor, F1WithoutAHelpFileKeepsEditing) {
  testing::TuiFixture f;
  f.console.feed_keys({scan_key(scan::F1), key_of('Z'), kEnter});
  std::string value = "AB ";
  std::int16_t edited = 1;
  edit_line(f.ui, 20, 10, 0x1F, value, edited);
  EXPECT_EQ(value, "ABZ");
  EXPECT_EQ(f.ui.ui_status, 0);
}

}  // namespace
}  // namespace bingo::tui
