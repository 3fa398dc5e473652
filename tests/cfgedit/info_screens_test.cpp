/*
 * Checks that the two information screens open over whatever is displayed, wait for one key and
 * put the old screen back. The key is fed before the call, because the screen does not return
 * until it has read one. The fixture's console keeps a copy of the video memory at the key wait,
 * and the text tests read that first shot, since the window is gone once the call returns.
 */
#include "cfgedit/info_screens.h"

#include <gtest/gtest.h>

#include "cfgedit/cfgedit_fixture.h"

namespace bingo::cfgedit {
namespace {

using testing::EditorFixture;

// A screen beneath with something on every cell, so a restore that misses a cell shows.
void paint_pattern(platform::VideoMemory& video) {
  // Cells next to each other differ in both character and attribute; row 1, column 1 gets 'C' with
  // attribute 8.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      video.put(row, column, platform::Cell{static_cast<std::uint8_t>('A' + (row + column) % 26),
                                            static_cast<std::uint8_t>((row * 7 + column) & 0x7F)});
    }
  }
}

struct Screen {
  const char* name;
  // A plain function pointer lets both screens run through the same loop over the keys.
  void (*show)(winkit::WindowKit&, platform::Console&);
};

TEST(InfoScreens, AnyKeyClosesThemAndIsNotPassedOn) {
  const Screen screens[] = {{"Introduction", show_introduction}, {"Support", show_support}};
  const platform::Key keys[] = {testing::key_of('x'), testing::kEsc, testing::kEnter,
                                testing::scan_key(platform::scan::F1), testing::kDown,
                                testing::scan_key(platform::scan::PgDn)};
  for (const Screen& screen : screens) {
    for (const platform::Key& key : keys) {
      EditorFixture f;
      paint_pattern(f.video());
      // A copy, not a reference, so it still holds the old cells after the screen has drawn over
      // them.
      const platform::VideoMemory before = f.video();
      f.console.feed(key);
      screen.show(f.kit, f.console);
      // No key left together with one key wait shows that the closing key was consumed and no
      // second one was asked for.
      EXPECT_EQ(f.console.keys_left(), 0u) << screen.name;
      EXPECT_EQ(f.console.key_waits(), 1) << screen.name;
      EXPECT_EQ(f.video(), before) << screen.name << " key " << int(key.ch) << "/" << int(key.scan);
      EXPECT_EQ(f.kit.open_count(), 0);
    }
  }
}

TEST(InfoScreens, IntroductionShowsItsTextInItsWindow) {
  EditorFixture f;
  f.console.feed(testing::kEnter);
  show_introduction(f.kit, f.console);
  // The title's column follows from the window: 60 columns less 12 letters leaves 24 on each side,
  // and 10 + 24 is 34.
  const platform::VideoMemory& shown = f.console.shots.at(0).video;
  // The window is rows 2 to 19, columns 10 to 69; the title centred in its top edge.
  EXPECT_EQ(shown.text_at(2, 34, 12), "Introduction");
  EXPECT_EQ(shown.text_at(4, 12, 55), "Welcome to Bingo!  When Bingo was first released it was");
  EXPECT_EQ(shown.text_at(7, 12, 56), "create Single or Multiple .CFG file(s) with appropiate  ");
  EXPECT_EQ(shown.text_at(10, 12, 6), "handy.");
  EXPECT_EQ(shown.text_at(15, 12, 56), "If you like and use Bingo please consider sending a cash");
  EXPECT_EQ(shown.text_at(16, 12, 40), "donation.  See Support for more details.");
  EXPECT_EQ(shown.get(4, 12).attr, 0x0F);
  // The signature line, centred on row 18 in cyan on black.
  const std::string row18 = shown.text_at(18, 11, 58);
  // The text's starting column depends on its length, so it is searched for. Index 0 of the string
  // is screen column 11, hence the 11 added below.
  const auto first = row18.find_first_not_of(' ');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(shown.get(18, 11 + static_cast<int>(first)).attr, 0x03);
  EXPECT_EQ(row18.find("Bingo Door"), std::string::npos);
}

TEST(InfoScreens, SupportShowsItsHeadingsInTheirColours) {
  EditorFixture f;
  f.console.feed(testing::kEnter);
  show_support(f.kit, f.console);
  const platform::VideoMemory& shown = f.console.shots.at(0).video;
  // The window is rows 3 to 20, columns 15 to 64; texts centred on its rows.
  const std::string heading = "Support";
  // Reads columns 16 to 63, just inside the frame, so that border characters cannot be taken for
  // text.
  const std::string row5 = shown.text_at(5, 16, 48);
  EXPECT_NE(row5.find(heading), std::string::npos);
  EXPECT_EQ(shown.get(5, 16 + static_cast<int>(row5.find(heading))).attr, 0x06);
  const std::string row7 = shown.text_at(7, 16, 48);
  EXPECT_NE(row7.find("You can get Support for the Bingo Door from:"), std::string::npos);
  struct Line {
    int row;
    std::uint8_t attr;
  };
  // These rows are checked for colour only: the first character that is not blank must carry the
  // attribute, whatever the text says.
  for (const Line line : {Line{9, 0x07}, Line{10, 0x07}, Line{11, 0x07}, Line{12, 0x07}, Line{14, 0x05},
                          Line{16, 0x04}}) {
    const std::string text = shown.text_at(line.row, 16, 48);
    const auto first = text.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos) << "row " << line.row;
    EXPECT_EQ(shown.get(line.row, 16 + static_cast<int>(first)).attr, line.attr) << "row " << line.row;
  }
}

}  // namespace
}  // namespace bingo::cfgedit
