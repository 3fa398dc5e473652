/*
 * Runs a scripted console and a screen writer with no terminal behind them and checks the state
 * they leave. Keys are queued first and then read back, and pauses are measured on the console's
 * own clock, so their exact lengths can be compared. The output tests write through TextOutput and
 * inspect the VideoMemory it was given.
 */
#include "platform/terminal/headless_console.h"

#include <gtest/gtest.h>

#include "platform/terminal/text_output.h"

namespace bingo::platform {
namespace {

using namespace std::chrono_literals;

TEST(HeadlessConsole, ScriptedKeysComeInOrderAndInsertToggles) {
  HeadlessConsole console;
  console.feed_text("a");
  console.feed(Key::extended(scan::Insert));
  console.feed(Key::extended(scan::Insert));
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.wait_key(), Key::character('a'));
  // Insert switches when its key is read, not when it is fed: both presses are already queued
  // here.
  EXPECT_FALSE(console.insert_on());
  EXPECT_EQ(console.wait_key(), Key::extended(scan::Insert));
  EXPECT_TRUE(console.insert_on());
  EXPECT_EQ(console.wait_key(), Key::extended(scan::Insert));
  EXPECT_FALSE(console.insert_on());
  // The script has run out, so the wait ends in an exception instead of blocking the test run.
  EXPECT_THROW(console.wait_key(), HeadlessStop);
}

TEST(HeadlessConsole, PauseIsRecordedAndEndedEarlyByAKeyThatStaysUnread) {
  HeadlessConsole console;
  EXPECT_FALSE(console.pause(2000ms));
  // The delay counts from the present clock: 2000 ms have passed, so this key is due at 2500 ms.
  console.feed_at(500ms, Key::character(' '));
  EXPECT_FALSE(console.key_waiting());
  EXPECT_TRUE(console.pause(2000ms));
  EXPECT_TRUE(console.key_waiting());
  ASSERT_EQ(console.pauses().size(), 2u);
  EXPECT_EQ(console.pauses()[0], (HeadlessConsole::Pause{2000ms, 2000ms, false}));
  EXPECT_EQ(console.pauses()[1], (HeadlessConsole::Pause{2000ms, 500ms, true}));
  EXPECT_EQ(console.now(), 2500ms);
  EXPECT_EQ(console.wait_key(), Key::character(' '));
}

TEST(TextOutput, WritesAtTheCursorWrapsAndScrollsPastTheLastRow) {
  VideoMemory video;
  TextOutput out(video);
  out.set_attribute(0x1F);
  out.clear_screen();
  out.locate(25, 79);
  out.write("AB");  // B lands in column 80, the cursor goes to the next row: a scroll
  EXPECT_EQ(video.get(24, 79), (Cell{'A', 0x1F}));
  EXPECT_EQ(video.get(24, 80), (Cell{'B', 0x1F}));
  EXPECT_EQ(video.cursor_row(), 25);
  EXPECT_EQ(video.cursor_column(), 1);
  out.write("C");
  out.new_line();
  EXPECT_EQ(video.get(23, 80), (Cell{'B', 0x1F}));
  EXPECT_EQ(video.get(24, 1), (Cell{'C', 0x1F}));
  EXPECT_EQ(video.get(25, 1), (Cell{' ', 0x1F}));
}

TEST(VideoMemory, CellsOffTheScreenAreNeitherWrittenNorRead) {
  VideoMemory video;
  video.put(0, 1, Cell{'X', 1});
  video.put(26, 1, Cell{'X', 1});
  video.put(1, 81, Cell{'X', 1});
  // 25 rows of 80 make indexes 0 to 1999, so 2000 is the first one outside.
  video.put_index(2000, Cell{'X', 1});
  for (const Cell& cell : video.cells()) EXPECT_EQ(cell, Cell{});
  EXPECT_EQ(video.get(30, 90), Cell{});
}

}  // namespace
}  // namespace bingo::platform
