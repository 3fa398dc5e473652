#include "cfgedit/config_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/generation.h"
#include "cfgedit/text_values.h"
#include "gamefiles/config_file.h"

namespace bingo::cfgedit {
namespace {

using namespace std::chrono_literals;
using testing::EditorFixture;
using testing::kCtrlY;
using testing::kEnter;
using testing::kEsc;

// The form on a fresh editor; the keys are queued before it runs.
struct FormFixture : EditorFixture {
  void enters(int count) {
    for (int i = 0; i < count; ++i) console.feed(kEnter);
  }
  // Clears the field and types a new value, ended with Enter.
  void retype(std::string_view text) {
    console.feed(kCtrlY);
    console.type_line(text);
  }
  void run() { run_config_form(editor); }
  std::string line(int n) const { return trimmed(editor.config.line(n)); }
  // The last screen the form showed before it ended (it clears the screen on leaving).
  const platform::VideoMemory& last_shot() const { return console.shots.back().video; }
};

TEST(ConfigForm, EveryDefaultAcceptedGivesTheDefaultFile) {
  FormFixture f;
  f.accept_form();
  f.run();
  EXPECT_FALSE(f.editor.form_abandoned);
  EXPECT_EQ(f.editor.file_count, 1);
  ASSERT_TRUE(generate_config_files(f.editor));
  EXPECT_EQ(f.dir.read("Bingo.CFG"), testing::default_config_bytes());
  EXPECT_FALSE(f.dir.exists("Bingo1.CFG"));
  EXPECT_EQ(f.console.pauses_of(2000ms), 0);
  // Bright white on blue, cleared, when it is done.
  EXPECT_EQ(f.attr_at(1, 1), 0x1F);
  EXPECT_EQ(f.text_at(1, 1, 80), std::string(80, ' '));
}

TEST(ConfigForm, ShowsItsListAndTheAcceptedValues) {
  FormFixture f;
  f.enters(17);
  f.console.feed(kEsc);  // at the confirmation
  f.run();
  ASSERT_FALSE(f.console.shots.empty());
  const platform::VideoMemory& first = f.console.shots.front().video;
  EXPECT_EQ(first.text_at(1, 27, 26), "Bingo Configuration Editor");
  EXPECT_EQ(first.text_at(3, 5, 9), "Line  1: ");
  EXPECT_EQ(first.text_at(12, 5, 10), "Line  10: ");
  EXPECT_EQ(first.text_at(20, 5, 10), "Line  18: ");
  EXPECT_EQ(first.text_at(22, 64, 17), "Press F1 for Help");
  EXPECT_EQ(first.text_at(24, 64, 11), "ESC to Exit");
  EXPECT_EQ(first.get(3, 5).attr, 0x70);
  // The first field's box: row 22 from column 14, the value on its middle row.
  EXPECT_EQ(first.text_at(23, 15, 25), "C:\\PCB\\PCBOARD.SYS       ");
  EXPECT_EQ(first.get(23, 15).attr, 0x71);
  EXPECT_NE(first.text_at(22, 14, 27).find("Location of PCBoard.sys"), std::string::npos);
  // At the confirmation every accepted value stands in red on grey at column 14.
  const platform::VideoMemory& at_question = f.last_shot();
  EXPECT_EQ(at_question.text_at(3, 14, 18), "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(at_question.get(3, 14).attr, 0x74);
  EXPECT_EQ(at_question.text_at(8, 14, 3), "999");
  EXPECT_EQ(at_question.text_at(19, 14, 12), "No Bulletins");
  EXPECT_EQ(at_question.text_at(20, 14, 12), "No Bulletins");
  EXPECT_NE(at_question.text_at(23, 14, 20).find("Is this Correct?"), std::string::npos);
  EXPECT_TRUE(f.editor.form_abandoned);
}

TEST(ConfigForm, EachFieldKeepsOrRefusesWhatIsTyped) {
  const struct {
    int line;
    const char* typed;
    bool accepted;
    const char* stored;  // the value afterwards, without its blanks
  } cases[] = {
      {1, "c:\\pcb\\node1\\pcboard.sys", true, "C:\\PCB\\NODE1\\PCBOARD.SYS"},
      {2, "Jo's, Board", true, "Jo's, Board"},
      {5, "", true, ""},
      {6, "49", false, "49"},
      {6, "50", true, "50"},
      {6, "999", true, "999"},
      {6, "1000", false, "1000"},
      {7, "0", false, "0"},
      {7, "11", false, "11"},
      {7, "1", true, "1"},
      {7, "10", true, "10"},
      {7, "07", true, "07"},
      {7, "2.5", true, "2.5"},
      {7, "10.5", false, "10.5"},
      {8, "1", false, "1"},
      {8, "100", true, "100"},
      {9, "31", false, "31"},
      {11, "8", false, "8"},
      {12, "51", false, "51"},
      {13, "y", true, "Y"},
      {13, "maybe", false, "MAYBE"},
      {14, "COM", true, "COM"},
      {14, "3", false, "3"},
      {15, "yes", true, "YES"},
      {15, "YESS", false, "YESS"},
      {15, "", false, ""},
      {16, "xyz", true, "xyz"},
      {16, "23", false, "23"},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.enters(c.line - 1);
    f.retype(c.typed);
    f.console.feed(kEsc);  // the next field, or the same one again after a refusal
    f.run();
    const std::string label = std::to_string(c.line) + " \"" + c.typed + "\"";
    EXPECT_EQ(f.console.pauses_of(2000ms), c.accepted ? 0 : 1) << label;
    EXPECT_EQ(f.line(c.line), c.stored) << label;
    EXPECT_TRUE(f.editor.form_abandoned) << label;
    if (!c.accepted) {
      // The same field again, starting from the value as its rule left it.
      EXPECT_EQ(trimmed(testing::boxed_text(f.last_shot(), 23, 15)), c.stored) << label;
    }
  }
}

TEST(ConfigForm, IllegalEntryStandsTwoSecondsAndLeavesTheKey) {
  FormFixture f;
  f.enters(6);
  f.retype("0");  // Max Buy refused
  f.console.feed_at(5s, testing::key_of('4'));  // typed after the message has gone
  f.console.feed_at(5s, kEnter);
  f.console.feed_at(5s, kEsc);
  f.run();
  ASSERT_EQ(f.console.pauses().size(), 1u);
  EXPECT_EQ(f.console.pauses()[0].waited, 2000ms);
  const auto& message = f.console.shots.at(f.console.shots.size() - 4);
  ASSERT_TRUE(message.at_pause);
  EXPECT_EQ(message.video.text_at(11, 23, 34), "Illegal Entry -- Press F1 for Help");
  EXPECT_EQ(f.line(7), "4");
  EXPECT_EQ(f.kit.window_sound, 0);

  // A key pressed while the message stands ends it and goes to the field.
  FormFixture g;
  g.enters(6);
  g.retype("11");
  g.console.feed(testing::key_of('3'));
  g.console.feed(kEnter);
  g.console.feed(kEsc);
  g.run();
  ASSERT_EQ(g.console.pauses().size(), 1u);
  EXPECT_TRUE(g.console.pauses()[0].ended_by_key);
  EXPECT_EQ(g.line(7), "3");
}

// The bell is what a terminal gives of the refusal's tone sweep: once per refusal, and
// never for a value that passes.
TEST(ConfigForm, EachRefusalRingsTheBellOnce) {
  const struct {
    const char* max_buy;  // typed into Max Buy, then Esc
    long bells;
  } cases[] = {{"0", 1}, {"11", 1}, {"5", 0}};
  for (const auto& c : cases) {
    FormFixture f;
    f.enters(6);
    f.retype(c.max_buy);
    f.console.feed(kEsc);
    f.run();
    const auto& sounds = f.console.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), platform::Sound::Beep), c.bells) << c.max_buy;
  }
}

TEST(ConfigForm, TheBulletinLinesFollowTheirRule) {
  const struct {
    const char* typed;
    const char* text_line;
    bool ansi_asked;
  } cases[] = {
      {"", "No Bulletins", false},
      {"news.txt", "No Bulletins", false},
      {"No Bulletins", "No Bulletins", false},
      {"c:\\pcb\\gen\\bingo.txt", "C:\\PCB\\GEN\\BINGO.TXT", true},
      {"  c:\\bull.txt", "No Bulletins", false},  // a first character that is a blank
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.enters(16);
    f.retype(c.typed);
    if (c.ansi_asked) f.console.feed(kEnter);
    f.console.feed(kEsc);  // at the confirmation
    f.run();
    EXPECT_EQ(f.line(17), c.text_line) << c.typed;
    // Line 18 opens holding the path of line 17; accepted as it is, it is that path.
    EXPECT_EQ(f.line(18), c.text_line) << c.typed;
    const platform::VideoMemory& question = f.last_shot();
    EXPECT_NE(question.text_at(23, 14, 20).find("Is this Correct?"), std::string::npos) << c.typed;
    EXPECT_EQ(f.console.key_waits(), 16 + 2 + static_cast<int>(std::string(c.typed).size()) + (c.ansi_asked ? 1 : 0) + 1)
        << c.typed;
    if (c.ansi_asked) {
      const platform::VideoMemory& ansi_box = f.console.shots.at(f.console.shots.size() - 2).video;
      EXPECT_NE(ansi_box.text_at(22, 14, 47).find("Bulletin (ANSI Version)"), std::string::npos);
      EXPECT_EQ(trimmed(ansi_box.text_at(23, 15, 45)), c.text_line);
    }
  }
}

TEST(ConfigForm, AnsiBulletinLineMayNotBeginWithABlank) {
  for (const char* refused : {"", " c:\\ansi.bul"}) {
    SCOPED_TRACE(refused);
    FormFixture f;
    f.enters(16);
    f.retype("c:\\text.bul");
    f.retype(refused);  // Illegal Entry, then line 18 holds line 17's path again
    f.retype("c:\\ansi.bul");
    f.console.feed(kEsc);
    f.run();
    EXPECT_EQ(f.console.pauses_of(2000ms), 1);
    EXPECT_EQ(f.line(17), "C:\\TEXT.BUL");
    EXPECT_EQ(f.line(18), "C:\\ANSI.BUL");
  }
}

TEST(ConfigForm, AnAnsiPathOfItsOwnOpensAsItIsAndOnlyAnEmptyLineCopiesLine17) {
  const struct {
    const char* loaded;  // line 18 as read from the file
    const char* opened;  // what its box holds when it opens
  } cases[] = {
      {"C:\\PCB\\GEN\\BLT5G", "C:\\PCB\\GEN\\BLT5G"},
      {"", "C:\\PCB\\GEN\\BLT5"},
      {"No Bulletins", "C:\\PCB\\GEN\\BLT5"},
      {"NO BULLETINS", "C:\\PCB\\GEN\\BLT5"},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.editor.config = gamefiles::Config::defaults();
    f.editor.config.text_bulletin_path = "C:\\PCB\\GEN\\BLT5";
    f.editor.config.ansi_bulletin_path = c.loaded;
    f.editor.config_loaded = true;
    f.enters(18);            // Enter through the form, line 18 included
    f.console.feed(kEsc);    // at the confirmation
    f.run();
    const platform::VideoMemory& ansi_box = f.console.shots.at(f.console.shots.size() - 2).video;
    ASSERT_NE(ansi_box.text_at(22, 14, 47).find("Bulletin (ANSI Version)"), std::string::npos) << c.loaded;
    EXPECT_EQ(trimmed(ansi_box.text_at(23, 15, 45)), c.opened) << c.loaded;
    EXPECT_EQ(f.line(17), "C:\\PCB\\GEN\\BLT5") << c.loaded;
    EXPECT_EQ(f.line(18), c.opened) << c.loaded;
  }
}

TEST(ConfigForm, TheAnsiPathTypedOnTheFirstPassOpensTheSecond) {
  FormFixture f;
  f.enters(16);
  f.retype("c:\\gen\\news");
  f.retype("c:\\gen\\newsg");
  f.console.feed(testing::key_of('n'));
  f.enters(18);
  f.console.feed(kEsc);
  f.run();
  EXPECT_EQ(f.line(17), "C:\\GEN\\NEWS");
  EXPECT_EQ(f.line(18), "C:\\GEN\\NEWSG");
}

TEST(ConfigForm, AShorterValueCoversTheLongerOneOfTheLastPass) {
  FormFixture f;
  f.enters(16);
  f.retype("c:\\pcboard\\gen\\bingo-news.ans");  // 30 characters, longer than the titles
  f.console.feed(kEnter);                          // line 18: the same path
  f.console.feed(testing::key_of('n'));
  f.enters(16);
  f.retype("");  // no bulletins this time: line 18 is not asked
  f.console.feed(kEsc);
  f.run();
  const platform::VideoMemory& question = f.last_shot();
  EXPECT_EQ(question.text_at(19, 14, 45), "No Bulletins" + std::string(33, ' '));
  EXPECT_EQ(question.text_at(20, 14, 45), "No Bulletins" + std::string(33, ' '));
}

// Lines of a damaged file, longer than a screen row: each is kept whole, scrolls in a box
// that stands inside the screen, and shows in the list only as far as its row goes.
TEST(ConfigForm, AValueWiderThanTheScreenIsKeptWholeAndDrawnOnlyInItsPlace) {
  FormFixture f;
  f.editor.config = gamefiles::Config::defaults();
  const std::string name = std::string(60, 'A') + std::string(40, 'B');
  f.editor.config.bbs_name = name;
  f.editor.config.max_buy = "5" + std::string(99, 'x');
  f.editor.config_loaded = true;
  f.enters(1);
  f.console.feed(kEnter);  // BBS Name: accepted as it is
  f.enters(4);
  f.retype("6");  // Max Buy
  f.console.feed(kEsc);
  f.run();
  EXPECT_EQ(f.line(2), name);
  EXPECT_EQ(f.line(7), "6");
  EXPECT_EQ(f.console.pauses_of(2000ms), 0);

  // The BBS name's box: the widest the screen holds, its frame on columns 1 and 80, the
  // end of the value in sight with the cursor on its last position.
  const auto& shots = f.console.shots;
  const platform::VideoMemory& box = shots.at(1).video;
  ASSERT_NE(box.text_at(22, 1, 80).find("BBS Name"), std::string::npos);
  EXPECT_EQ(box.get(23, 1).ch, 0xB3);
  EXPECT_EQ(box.get(23, 80).ch, 0xB3);
  EXPECT_EQ(box.text_at(23, 2, 78), name.substr(22));
  EXPECT_EQ(box.cursor_row(), 23);
  EXPECT_EQ(box.cursor_column(), 79);
  // In the list: cut at the row's end; the next label stands untouched.
  const platform::VideoMemory& later = shots.back().video;
  EXPECT_EQ(later.text_at(4, 14, 67), name.substr(0, 67));
  EXPECT_EQ(later.text_at(5, 1, 13), "    Line  3: ");
}

TEST(ConfigForm, NoAtTheConfirmationEditsEveryFieldAgain) {
  FormFixture f;
  f.enters(6);
  f.retype("7");  // Max Buy
  f.enters(10);   // lines 8 to 17
  f.console.feed(testing::key_of('n'));
  f.enters(6);
  f.console.feed(testing::key_of('9'));  // Max Buy again: replaces the 7
  f.console.feed(kEnter);
  f.enters(10);
  f.console.feed(testing::key_of('y'));
  f.console.type_line("");
  f.run();
  EXPECT_FALSE(f.editor.form_abandoned);
  EXPECT_EQ(f.line(7), "9");
  // The box of line 1 opens twice; in the second pass Max Buy opens holding the 7.
  const auto& shots = f.console.shots;
  auto is_box = [](const platform::VideoMemory& video, std::string_view title) {
    return video.text_at(22, 14, 30).find(title) != std::string::npos;
  };
  std::vector<std::size_t> first_field;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    if (is_box(shots[i].video, "Location of PCBoard.sys") && (i == 0 || !is_box(shots[i - 1].video, "Location of PCBoard.sys")))
      first_field.push_back(i);
  }
  ASSERT_EQ(first_field.size(), 2u);
  std::size_t i = first_field[1];
  while (i < shots.size() && !is_box(shots[i].video, "Max Buy")) ++i;
  ASSERT_LT(i, shots.size());
  EXPECT_EQ(shots[i].video.text_at(23, 15, 7), "7      ");
}

TEST(ConfigForm, EscKeepsTheValuesAcceptedBefore) {
  FormFixture f;
  f.enters(5);
  f.retype("500");
  f.console.feed(kEsc);
  f.run();
  EXPECT_TRUE(f.editor.form_abandoned);
  EXPECT_EQ(f.line(6), "500");
  EXPECT_EQ(f.line(7), "5");
  EXPECT_EQ(f.attr_at(10, 10), 0x1F);
  EXPECT_EQ(f.kit.open_count(), 0);
}

TEST(ConfigForm, FileCountIsAskedUntilItIsOneToNinetyNine) {
  const struct {
    std::vector<std::string> lines;
    int count;
  } cases[] = {
      {{""}, 1},          {{"1"}, 1},           {{"2.5"}, 2},      {{"3.5"}, 4},        {{"99"}, 99},
      {{"0", "2"}, 2},    {{"100", "3"}, 3},    {{"abc", ""}, 1},  {{"-5", "0.4", "7"}, 7},
      {{"99.6", "98.5"}, 98},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.enters(17);
    f.console.feed(kEnter);
    for (const std::string& line : c.lines) f.console.type_line(line);
    f.run();
    EXPECT_EQ(f.editor.file_count, c.count) << c.lines.front();
    EXPECT_EQ(f.console.pauses().size(), 0u) << "a refused count is asked again silently";
    EXPECT_EQ(f.console.keys_left(), 0u);
  }
}

TEST(ConfigForm, FileCountWindowEchoesWhatIsTyped) {
  FormFixture f;
  f.enters(18);
  f.console.feed_text("5");
  f.console.feed(platform::Key::character(platform::ascii::Backspace));
  f.console.feed_text("12");
  f.console.feed(kEnter);
  f.run();
  EXPECT_EQ(f.editor.file_count, 12);
  const auto& shots = f.console.shots;
  const platform::VideoMemory& asked = shots.at(shots.size() - 5).video;
  EXPECT_EQ(asked.text_at(22, 22, 36), "How many .CFG files to generate [1 ]");
  EXPECT_EQ(asked.get(22, 22).attr, 0x1F);
  EXPECT_EQ(asked.cursor_row(), 22);
  EXPECT_EQ(asked.cursor_column(), 55);
  EXPECT_EQ(shots.at(shots.size() - 4).video.text_at(22, 54, 4), "[5 ]");
  EXPECT_EQ(shots.at(shots.size() - 3).video.text_at(22, 54, 4), "[1 ]");
  EXPECT_EQ(shots.back().video.text_at(22, 54, 4), "[12]");
  EXPECT_EQ(shots.back().video.cursor_column(), 57);
}

}  // namespace
}  // namespace bingo::cfgedit
