// The editor with the mouse: its screens and windows close on a click where a key closes
// them, and a whole session clicked through writes the same bytes as the same session
// typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/config_lock.h"
#include "cfgedit/info_screens.h"
#include "cfgedit/message_windows.h"
#include "cfgedit/program.h"
#include "platform/terminal/mouse.h"

namespace bingo::cfgedit {
namespace {

using namespace std::chrono_literals;
using platform::MouseButton;
using platform::MouseEvent;
using testing::EditorFixture;
using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kRight;
using testing::key_of;

const platform::Key kLeft = platform::Key::extended(platform::scan::Left);

MouseEvent wheel_down(int row, int column) {
  return MouseEvent{MouseButton::WheelDown, platform::MouseAction::Press, row, column};
}

TEST(EditorClicks, CloseTheIntroductionAndSupportAndAreNotPassedOn) {
  struct Screen {
    const char* name;
    void (*show)(winkit::WindowKit&, platform::Console&);
  };
  const Screen screens[] = {{"Introduction", show_introduction}, {"Support", show_support}};
  for (const Screen& screen : screens) {
    // Inside the window and far from it alike; the wheel and other buttons close nothing.
    for (const MouseEvent& where : {MouseEvent::click(10, 30), MouseEvent::click(25, 80)}) {
      EditorFixture f;
      const platform::VideoMemory before = f.video();
      f.console.feed(wheel_down(10, 30));
      f.console.feed(MouseEvent{MouseButton::Right, platform::MouseAction::Press, 10, 30});
      f.console.feed_click(where.row, where.column);
      screen.show(f.kit, f.console);
      EXPECT_EQ(f.video(), before) << screen.name;
      EXPECT_EQ(f.kit.open_count(), 0) << screen.name;
      EXPECT_FALSE(f.console.key_waiting()) << screen.name << ": only the release is left, and it is no key";
    }
  }
}

TEST(EditorClicks, EndTheMessageWindowsAsAKeyDoes) {
  // The timed windows: a click ends the pause early and stays for whatever reads next.
  EditorFixture timed;
  timed.console.feed(wheel_down(11, 30));
  timed.console.feed_click(11, 30);
  show_illegal_entry(timed.kit, timed.console);
  ASSERT_EQ(timed.console.pauses().size(), 1u);
  EXPECT_TRUE(timed.console.pauses()[0].ended_by_key);
  EXPECT_TRUE(timed.console.key_waiting()) << "the click is left for the next reader";
  EXPECT_EQ(timed.kit.open_count(), 0);

  // The window that waits: a click closes it, a release or the wheel does not.
  EditorFixture failure;
  const platform::VideoMemory before = failure.video();
  failure.console.feed(MouseEvent{MouseButton::Left, platform::MouseAction::Release, 11, 30});
  failure.console.feed(wheel_down(11, 30));
  failure.console.feed_click(3, 3);
  show_file_failure(failure.kit, failure.console, "Bingo.CFG", "Access denied");
  EXPECT_EQ(failure.video(), before);
  EXPECT_FALSE(failure.console.key_waiting());
}

// Waiting for the nightly run: a click is taken like any key but Esc, and the wait goes on.
TEST(EditorClicks, DoNotGiveUpTheWaitForTheNight) {
  EditorFixture f;
  platform::DirectoryLock night;
  ASSERT_EQ(night.take(f.dir.str(), platform::DirectoryLock::Mode::Exclusive, 0ms),
            platform::DirectoryLock::Result::Taken);
  f.console.feed_at(1s, MouseEvent::click(11, 30));
  f.console.feed_at(3s, kEsc);
  platform::DirectoryLock mine;
  WindowWait wait(f.editor);
  EXPECT_EQ(take_config_lock(f.dir.str(), mine, wait), ConfigLock::GaveUp);
  EXPECT_GE(f.console.now(), 3000ms) << "the click gave up the wait";
  EXPECT_EQ(f.console.keys_left(), 0u);
}

// The form's box: the field on row 23 from column 15; "Is this Correct?" with Yes on
// row 24 at column 16 and No at column 23. The bar's titles at columns 3, 20 and 31; the
// boxes' items from row 3.
struct Session {
  const char* what;
  std::vector<platform::Input> steps;
};

void feed(EditorFixture& f, const std::vector<platform::Input>& steps) {
  for (const platform::Input& step : steps) {
    if (const auto* event = std::get_if<MouseEvent>(&step)) {
      f.console.feed_click(event->row, event->column);
    } else {
      f.console.feed(std::get<platform::Key>(step));
    }
  }
}

std::vector<platform::Input> the_rest_of_the_form() {
  std::vector<platform::Input> keys;
  for (int line = 2; line <= 17; ++line) keys.emplace_back(kEnter);
  return keys;
}

TEST(EditorClicks, ASessionClickedThroughWritesWhatTheKeysWrite) {
  std::vector<platform::Input> keys = {kRight, kEnter, kEnter};  // Configure, First Time Configuration
  for (int i = 0; i < 16; ++i) keys.emplace_back(kLeft);         // from behind "C:\PCB\PCBOARD.SYS" to column 3
  keys.emplace_back(key_of('X'));
  keys.emplace_back(kEnter);
  for (const platform::Input& key : the_rest_of_the_form()) keys.push_back(key);
  keys.emplace_back(kLeft);  // Yes
  keys.emplace_back(kEnter);
  keys.emplace_back(kEnter);  // one file
  keys.emplace_back(kRight);  // the box of Quit, from the box of Configure the menus reopen at
  keys.emplace_back(kEnter);  // Save and Exit

  std::vector<platform::Input> clicks = {MouseEvent::click(1, 22), MouseEvent::click(3, 30), MouseEvent::click(23, 17),
                                         key_of('X'), kEnter};
  for (const platform::Input& key : the_rest_of_the_form()) clicks.push_back(key);
  clicks.emplace_back(MouseEvent::click(24, 18));  // Yes
  clicks.emplace_back(kEnter);
  clicks.emplace_back(MouseEvent::click(1, 31));  // Quit
  clicks.emplace_back(MouseEvent::click(3, 35));  // Save and Exit

  EditorFixture by_keys;
  EditorFixture by_mouse;
  feed(by_keys, keys);
  feed(by_mouse, clicks);
  EXPECT_EQ(run_cfgedit(by_keys.editor, {}), 0);
  EXPECT_EQ(run_cfgedit(by_mouse.editor, {}), 0);
  ASSERT_TRUE(by_keys.dir.exists("Bingo.CFG"));
  EXPECT_EQ(by_keys.dir.read("Bingo.CFG").substr(0, 20), "C:XPCB\\PCBOARD.SYS\r\n");
  EXPECT_EQ(by_mouse.dir.read("Bingo.CFG"), by_keys.dir.read("Bingo.CFG"));
  EXPECT_EQ(by_mouse.video(), by_keys.video());
  EXPECT_FALSE(by_mouse.console.key_waiting());
}

}  // namespace
}  // namespace bingo::cfgedit
