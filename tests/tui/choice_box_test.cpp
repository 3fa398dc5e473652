/*
 * Runs choose_word against scripted keys and checks what it leaves behind: the value written back,
 * ui_status, the number of open windows and the screens the console saved. Keys are queued on the
 * fixture's console first, then Box::run puts up the box and the checks follow, so feeding must
 * come before run. The console's saved screens show the box as it stood when a key was read, which
 * is how the words, the highlight and the frame can be examined after the window has closed. Two
 * parameterised suites cover the word pairs and the key handling; plain tests cover highlight,
 * width, restoring the screen and refusal of a bad pair.
 */
#include "tui/choice_box.h"

#include <gtest/gtest.h>

#include <cctype>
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

// The two attributes must differ, since HighlightFollowsTheSelection tells the selected word from
// the other by attribute alone.
constexpr std::int16_t kColour = 0x1F;
constexpr std::int16_t kHighlight = 0x4E;

// The box at (10, 10) with frame style 1: prompt on row 11, the words on row 12 at
// columns 12 (left, value 1) and 19 (right, value 0).
struct Box {
  // A new Box brings a new fixture, so queued keys, saved screens and ui_status do not carry over
  // from one case to the next.
  testing::TuiFixture f;
  std::int16_t value = 0;

  // choose_word takes its starting word from `value` and writes the answer to the same variable,
  // so the input is copied in first. Passing 257, the value an Esc leaves, starts the box as it
  // would be after an earlier cancel.
  void run(std::int16_t pair, std::int16_t value_in, std::string_view prompt = "Is this Correct?") {
    value = value_in;
    choose_word(f.ui, 10, 10, pair, prompt, value, kColour, kHighlight, winkit::frame::kSingleLine,
                winkit::shadow::kNone);
  }
};

struct PairCase {
  std::int16_t pair;
  const char* left_word;   // the second word of the pair, value 1
  const char* right_word;  // the first word, value 0
  char letter_for_1;
  char letter_for_0;  // 0 when the initial is taken by the left word
  // googletest finds this through argument-dependent lookup and uses it to describe the parameter
  // in failures; without it the struct would be dumped as raw bytes.
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << "pair " << c.pair; }
};

class WordPairs : public ::testing::TestWithParam<PairCase> {};

// A letter must give its word's value whichever word was highlighted before. For pair 0 that makes
// four letters (Y, y, N, n) from two starting values, so eight runs, each with its own Box.
TEST_P(WordPairs, ShowBothWordsAndAnswerTheirLetters) {
  const PairCase& c = GetParam();
  struct Typed {
    char letter;
    std::int16_t value;
  };
  std::vector<Typed> typed = {{c.letter_for_1, 1},
                              {static_cast<char>(std::tolower(static_cast<unsigned char>(c.letter_for_1))), 1}};
  // On and Off share their initial, and O answers On (1). Pair 2 therefore has two letters to try
  // instead of four.
  if (c.letter_for_0 != 0) {
    typed.push_back({c.letter_for_0, 0});
    typed.push_back({static_cast<char>(std::tolower(static_cast<unsigned char>(c.letter_for_0))), 0});
  }
  for (std::int16_t start : {0, 1}) {
    for (const Typed& t : typed) {
      Box box;
      box.f.console.feed(key_of(t.letter));
      box.run(c.pair, start);
      EXPECT_EQ(box.value, t.value) << "pair " << c.pair << " letter " << t.letter << " from " << start;
      EXPECT_EQ(box.f.ui.ui_status, 0);
      EXPECT_EQ(box.f.kit.open_count(), 0);
      // One saved screen means one key was read: the letter closed the box without an Enter.
      ASSERT_EQ(box.f.console.screens.size(), 1u);
      const platform::VideoMemory& shown = box.f.console.screens[0];
      // Five cells are compared so that the blanks after a short word count too: "No   " must fill
      // columns 19 to 23.
      EXPECT_EQ(shown.text_at(12, 12, 5), c.left_word);
      EXPECT_EQ(shown.text_at(12, 19, 5), c.right_word);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ChoiceBox, WordPairs,
                         ::testing::Values(PairCase{0, "Yes  ", "No   ", 'Y', 'N'},
                                           PairCase{1, "True ", "False", 'T', 'F'},
                                           PairCase{2, "On   ", "Off  ", 'O', 0},
                                           PairCase{3, "Good ", "Bad  ", 'G', 'B'},
                                           PairCase{4, "Up   ", "Down ", 'U', 'D'},
                                           PairCase{5, "In   ", "Out  ", 'I', 'O'},
                                           PairCase{6, "High ", "Low  ", 'H', 'L'},
                                           PairCase{7, "Over ", "Under", 'O', 'U'},
                                           PairCase{8, "Left ", "Right", 'L', 'R'},
                                           PairCase{9, "Front", "Back ", 'F', 'B'},
                                           PairCase{10, "Large", "Small", 'L', 'S'},
                                           PairCase{11, "Open ", "Close", 'O', 'C'},
                                           PairCase{12, "Row  ", "Col  ", 'R', 'C'},
                                           PairCase{13, "Set  ", "Reset", 'S', 'R'}),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                           // googletest test names must be unique and made of letters, digits and
                           // underscores, so the pair number is used and not the words.
                           return "Pair" + std::to_string(info.param.pair);
                         });

// `name` becomes the test's name as well as its description, so it has to be unique and free of
// blanks and punctuation.
struct KeysCase {
  const char* name;
  std::int16_t value_in;
  std::vector<Key> keys;
  std::int16_t value_out;
  friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }
};

class ChoiceKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ChoiceKeys, MoveTheHighlightAndConfirm) {
  const KeysCase& c = GetParam();
  Box box;
  for (const Key& key : c.keys) box.f.console.feed(key);
  box.run(word_pair::kNoYes, c.value_in);
  EXPECT_EQ(box.value, c.value_out);
  // 257 is the value left by Esc, and it comes with ui_status 27; an answer of 0 or 1 comes with
  // status 0.
  EXPECT_EQ(box.f.ui.ui_status, c.value_out == 257 ? 27 : 0);
  EXPECT_EQ(box.f.kit.open_count(), 0);
  // An empty queue shows that the box ended on the last key of the case and not before it. In
  // OtherKeysDoNothing, X and F1 are thus read and ignored, and Enter is what closes the box.
  EXPECT_EQ(box.f.console.keys_left(), 0u);
}

// The value 1 belongs to the left word, so moving right lowers the value: from 1 (Yes), Right and
// Enter give 0 (No). Space switches between the words, so two of them return to the start, while a
// second Right stays where it is.
INSTANTIATE_TEST_SUITE_P(
    ChoiceBox, ChoiceKeys,
    ::testing::Values(KeysCase{"EnterTakesOne", 1, {kEnter}, 1}, KeysCase{"EnterTakesZero", 0, {kEnter}, 0},
                      KeysCase{"EarlierEscStartsLeft", 257, {kEnter}, 1},
                      KeysCase{"SpaceTwiceKeepsOne", 1, {key_of(' '), key_of(' '), kEnter}, 1},
                      KeysCase{"SpaceTwiceKeepsZero", 0, {key_of(' '), key_of(' '), kEnter}, 0},
                      KeysCase{"SpaceSwitches", 1, {key_of(' '), kEnter}, 0},
                      KeysCase{"RightGoesToTheFirstWord", 1, {scan_key(scan::Right), kEnter}, 0},
                      KeysCase{"EndGoesRight", 1, {scan_key(scan::End), kEnter}, 0},
                      KeysCase{"LeftGoesToTheSecondWord", 0, {scan_key(scan::Left), kEnter}, 1},
                      KeysCase{"HomeGoesLeft", 0, {scan_key(scan::Home), kEnter}, 1},
                      KeysCase{"KeypadFourGoesLeft", 0, {key_of('4'), kEnter}, 1},
                      KeysCase{"KeypadSevenGoesLeft", 0, {key_of('7'), kEnter}, 1},
                      KeysCase{"KeypadSixGoesRight", 1, {key_of('6'), kEnter}, 0},
                      KeysCase{"KeypadOneGoesRight", 1, {key_of('1'), kEnter}, 0},
                      KeysCase{"RightTwiceStaysRight", 1, {scan_key(scan::Right), scan_key(scan::Right), kEnter}, 0},
                      KeysCase{"OtherKeysDoNothing", 1, {key_of('X'), scan_key(scan::F1), kEnter}, 1},
                      // Ordinary characters whose codes equal the cursor keys' scan codes
                      // (K is 75, M is 77), and an extended key whose scan code is a letter
                      // of the pair (78 is N), stay apart.
                      KeysCase{"LetterKIsNotLeft", 0, {key_of('K'), kEnter}, 0},
                      KeysCase{"LetterMIsNotRight", 1, {key_of('M'), kEnter}, 1},
                      KeysCase{"ScanCodeIsNotALetter", 1, {scan_key(78), kEnter}, 1},
                      KeysCase{"LetterAnswersAtOnce", 1, {key_of('n')}, 0},
                      KeysCase{"EscFromTheLeft", 1, {kEsc}, 257},
                      KeysCase{"EscFromTheRight", 0, {scan_key(scan::Right), kEsc}, 257}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST(ChoiceBox, HighlightFollowsTheSelection) {
  Box box;
  // Two keys give two saved screens: the first as it was before Right, with Yes highlighted, the
  // second before Enter, with No highlighted.
  box.f.console.feed_keys({scan_key(scan::Right), kEnter});
  box.run(word_pair::kNoYes, 1);
  ASSERT_EQ(box.f.console.screens.size(), 2u);
  const platform::VideoMemory& first = box.f.console.screens[0];
  const platform::VideoMemory& second = box.f.console.screens[1];
  // The highlight covers the full five columns of a word. For "Yes", i = 3 and i = 4 check the
  // padding blanks.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(first.get(12, 12 + i).attr, kHighlight);
    EXPECT_EQ(first.get(12, 19 + i).attr, kColour);
    EXPECT_EQ(second.get(12, 12 + i).attr, kColour);
    EXPECT_EQ(second.get(12, 19 + i).attr, kHighlight);
  }
  EXPECT_EQ(first.text_at(11, 12, 16), "Is this Correct?");
  EXPECT_EQ(first.get(11, 12).attr, kColour);
}

// Prompts of 16 and 30 characters give a window four columns wider than the prompt, 20 and 34.
// Those of 15 and 0 characters both give 25, so the box for 15 characters is wider than the one
// for 16; the cases hold both sides of that step.
TEST(ChoiceBox, WindowWidthFollowsThePrompt) {
  struct WidthCase {
    std::string prompt;
    int width;
  };
  const WidthCase cases[] = {{"Is this Correct?", 20}, {std::string(15, 'p'), 25}, {"", 25},
                             {std::string(30, 'p'), 34}};
  for (const WidthCase& c : cases) {
    Box box;
    box.f.console.feed(kEnter);
    box.run(word_pair::kNoYes, 1, c.prompt);
    ASSERT_EQ(box.f.console.screens.size(), 1u);
    const platform::VideoMemory& shown = box.f.console.screens[0];
    // The width counts both frame columns: starting at column 10, a width of 20 puts the right
    // edge at column 29.
    const int right = 10 + c.width - 1;
    // 0xDA, 0xBF and 0xD9 are the single-line corners of code page 437. The bottom one is on row
    // 13, below the frame top, the prompt and the words.
    EXPECT_EQ(shown.get(10, 10).ch, 0xDA) << c.prompt;
    EXPECT_EQ(shown.get(10, right).ch, 0xBF) << c.prompt;
    EXPECT_EQ(shown.get(13, right).ch, 0xD9) << c.prompt;
    // A blank just past the corner shows that the window is no wider than expected; this works
    // because the box is drawn without a shadow.
    EXPECT_EQ(shown.get(10, right + 1).ch, ' ') << c.prompt;
  }
}

TEST(ChoiceBox, ClosingRestoresTheScreenBeneath) {
  Box box;
  // A pattern other than blanks is needed here: on an empty screen, a box that cleared its area on
  // closing would look the same as one that restored it.
  box.f.video().fill(platform::Cell{'#', 0x02});
  const platform::VideoMemory before = box.f.video();
  box.f.console.feed(key_of('Y'));
  box.run(word_pair::kNoYes, 0);
  EXPECT_EQ(box.f.video().cells(), before.cells());
}

TEST(ChoiceBox, PairOutsideTheTableIsRefused) {
  // The pairs run from 0 to 13, so -1 and 14 are the nearest values outside on either side.
  for (std::int16_t pair : {-1, 14, 300}) {
    Box box;
    const platform::VideoMemory before = box.f.video();
    // No key is queued, because a refused pair has to return before reading one.
    box.run(pair, 1);
    EXPECT_EQ(box.value, 257);
    // The value is 257 as after Esc, so a caller can tell refusal from cancelling by the status:
    // -1 here, 27 there.
    EXPECT_EQ(box.f.ui.ui_status, -1);
    EXPECT_EQ(box.f.video(), before);
  }
}

}  // namespace
}  // namespace bingo::tui
