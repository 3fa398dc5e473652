#include "cfgedit/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/text_values.h"

namespace bingo::cfgedit {
namespace {

using namespace std::chrono_literals;
using testing::EditorFixture;
using testing::kEnter;
using testing::kEsc;

TEST(StartUp, FillsTheHelpSettingsAndLoadsTheMenus) {
  EditorFixture f;
  ASSERT_TRUE(start_up(f.editor, {}));
  const tui::HelpSettings& help = f.editor.ui.help;
  EXPECT_EQ(help.use_kit_window, 1);
  EXPECT_EQ(help.per_topic_files, 0);
  EXPECT_EQ(help.help_file_name, "Bingo.Hlp   ");
  EXPECT_EQ(help.topic_extension, ".SUP");
  // The scratch directory is the root of drive C: one backslash.
  EXPECT_EQ(help.help_directory, "C:\\" + std::string(49, ' '));
  EXPECT_EQ(f.editor.ui.menus.bar_menu_count, 3);
  EXPECT_EQ(f.editor.ui.menus.items[2][1].text, "First Time Configuration");
  // Bright white on blue, cleared.
  EXPECT_EQ(f.attr_at(1, 1), 0x1F);
  EXPECT_EQ(f.attr_at(25, 80), 0x1F);
  EXPECT_EQ(f.text_at(12, 1, 80), std::string(80, ' '));
}

TEST(StartUp, NamesTheStartDirectoryWithItsDrive) {
  const struct {
    const char* current;  // below the scratch root, the root of drive C
    const char* expected;
  } cases[] = {
      {"Games", "C:\\Games\\"},
      {"Games/Bingo", "C:\\Games\\Bingo\\"},
      // Longer than the field: kept whole, since a cut one would lead nowhere.
      {"a-directory-with-a-rather-long-name/and-another-level-below-it",
       "C:\\a-directory-with-a-rather-long-name\\and-another-level-below-it\\"},
  };
  for (const auto& c : cases) {
    EditorFixture f(true, c.current);
    ASSERT_TRUE(start_up(f.editor, {}));
    EXPECT_EQ(trimmed(f.editor.ui.help.help_directory), c.expected);
    EXPECT_GE(f.editor.ui.help.help_directory.size(), 52u);
  }
}

TEST(StartUp, MenuFileMissingEndsWithTheMessage) {
  EditorFixture f(false);
  EXPECT_EQ(run_cfgedit(f.editor, {}), kExitMenuLoadingError);
  EXPECT_EQ(f.text_at(1, 1, 18), "Menu loading error");
  EXPECT_EQ(f.attr_at(1, 1), 0x1F);
  EXPECT_EQ(f.video().cursor_row(), 2);
  EXPECT_EQ(f.video().cursor_column(), 1);
  EXPECT_EQ(f.console.key_waits(), 0);
}

// The current directory, the program's directory ("C:\\build\\") and the installed one
// ("C:\\share\\"), each with or without a menu file, and a place no drive leads to.
struct SearchCase {
  const char* name;
  bool here;
  bool beside_program;
  bool installed;
  const char* help_directory;  // "" when no menu loads
  std::size_t places_looked;
};

StartOptions three_places() {
  StartOptions options;
  options.places.push_back({PlaceKind::Program, "/opt/build", "C:\\build\\"});
  options.places.push_back({PlaceKind::Configured, "/nowhere", ""});
  options.places.push_back({PlaceKind::Installed, "/usr/share/bingo", "C:\\share\\"});
  return options;
}

TEST(StartUp, TheFirstPlaceHoldingAMenuFileServesWithItsHelpDirectory) {
  const SearchCase cases[] = {
      {"only here", true, false, false, "C:\\", 1},
      {"here wins over both", true, true, true, "C:\\", 1},
      {"beside the program wins over installed", false, true, true, "C:\\build\\", 2},
      {"installed alone, past a place no drive holds", false, false, true, "C:\\share\\", 4},
      {"nowhere", false, false, false, "", 4},
  };
  for (const SearchCase& c : cases) {
    EditorFixture f(c.here);
    for (const auto& [wanted, directory] : {std::pair{c.beside_program, "build"}, {c.installed, "share"}}) {
      std::filesystem::create_directories(f.dir.path() / directory);
      if (wanted) f.dir.write(std::string(directory) + "/bingo.MNU", testing::test_menu_file());
    }
    MenuSearch search;
    const bool loaded = start_up(f.editor, three_places(), &search);
    EXPECT_EQ(loaded, *c.help_directory != 0) << c.name;
    EXPECT_EQ(search.places_looked, c.places_looked) << c.name;
    EXPECT_EQ(search.found, loaded) << c.name;
    if (loaded) {
      EXPECT_EQ(f.editor.ui.menus.bar_menu_count, 3) << c.name;
      EXPECT_EQ(trimmed(f.editor.ui.help.help_directory), c.help_directory) << c.name;
    } else {
      EXPECT_EQ(f.text_at(1, 1, 18), "Menu loading error") << c.name;
      EXPECT_EQ(search.status, -2) << c.name;  // DOS "file not found"
    }
  }
}

TEST(StartUp, AMenuFileThatDoesNotLoadEndsTheSearchThere) {
  EditorFixture f(false);
  std::filesystem::create_directories(f.dir.path() / "build");
  std::filesystem::create_directories(f.dir.path() / "share");
  f.dir.write("build/bingo.MNU", "not a menu file");
  f.dir.write("share/bingo.MNU", testing::test_menu_file());
  MenuSearch search;
  EXPECT_EQ(run_cfgedit(f.editor, three_places(), &search), kExitMenuLoadingError);
  EXPECT_EQ(f.text_at(1, 1, 18), "Menu loading error");
  EXPECT_EQ(search.places_looked, 2u);
  EXPECT_TRUE(search.found);
  EXPECT_NE(search.status, 0);
}

TEST(MainLoop, EscOnTheMenuBarEndsAtOnceLeavingTheScreen) {
  EditorFixture f;
  ASSERT_TRUE(start_up(f.editor, {}));
  const platform::VideoMemory before = f.video();
  f.console.feed(kEsc);
  run_main_loop(f.editor);
  EXPECT_EQ(f.editor.choice, 0);
  EXPECT_EQ(f.video().cells(), before.cells());
  EXPECT_EQ(f.video().row_text(1).find("GoodBye"), std::string::npos);
}

TEST(MainLoop, QuitMenuSaysGoodByeInGreyOnBlack) {
  for (std::int16_t code : {301, 302}) {
    EditorFixture f;
    std::int16_t from = 0;
    f.pick(from, code);
    EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
    EXPECT_EQ(f.editor.choice, code);
    EXPECT_EQ(f.text_at(1, 1, 12), "GoodBye.... ");
    EXPECT_EQ(f.attr_at(1, 1), 0x07);
    EXPECT_EQ(f.attr_at(25, 80), 0x07);
    EXPECT_EQ(f.video().cursor_row(), 2);
    EXPECT_EQ(f.video().cursor_column(), 1);
    EXPECT_EQ(f.console.keys_left(), 0u);
  }
}

TEST(MainLoop, InformationScreensReturnToTheMenuAtTheirChoice) {
  EditorFixture f;
  std::int16_t from = 0;
  f.pick(from, 101);
  f.console.feed(testing::key_of('q'));  // closes the Introduction
  f.pick(from, 102);
  f.console.feed(testing::scan_key(platform::scan::F1));  // closes Support
  f.pick(from, 302);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_EQ(f.console.keys_left(), 0u);
  EXPECT_TRUE(f.console.ever_showed(2, 34, "Introduction"));
  EXPECT_TRUE(f.console.ever_showed(7, 18, "You can get Support for the Bingo Door from:"));
  EXPECT_EQ(f.text_at(1, 1, 11), "GoodBye....");
}

TEST(MainLoop, AbandonedFormWritesNothingAndTheNextOneIsWritten) {
  EditorFixture f;
  std::int16_t from = 0;
  f.pick(from, 201);
  f.console.feed(kEsc);  // in the first field
  f.pick(from, 302);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_TRUE(f.editor.form_abandoned);
  EXPECT_FALSE(f.dir.exists("Bingo.CFG"));

  EditorFixture g;
  std::int16_t at = 0;
  g.pick(at, 201);
  g.console.feed(kEsc);
  g.pick(at, 201);
  g.accept_form();
  g.pick(at, 301);
  EXPECT_EQ(run_cfgedit(g.editor, {}), 0);
  EXPECT_FALSE(g.editor.form_abandoned);
  EXPECT_EQ(g.dir.read("Bingo.CFG"), testing::default_config_bytes());
}

TEST(EditConfiguration, LoadsBingoCfgBeforeBingo1Cfg) {
  const struct {
    bool single;
    bool node;
    const char* loaded_bbs;  // nullptr: nothing loaded
  } cases[] = {{true, true, "Single"}, {false, true, "Node One"}, {true, false, "Single"}};
  for (const auto& c : cases) {
    EditorFixture f;
    // The DOS names are matched without regard to case.
    if (c.single) f.dir.write("BINGO.CFG", testing::config_bytes({"C:\\PCB\\PCBOARD.SYS", "Single"}));
    if (c.node) f.dir.write("bingo1.cfg", testing::config_bytes({"C:\\PCB\\PCBOARD.SYS", "Node One"}));
    std::int16_t from = 0;
    f.pick(from, 202);
    f.console.feed(kEsc);  // leaves the form at its first field
    f.pick(from, 302);
    EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
    EXPECT_TRUE(f.editor.config_loaded);
    EXPECT_EQ(trimmed(f.editor.config.bbs_name), c.loaded_bbs);
    EXPECT_TRUE(f.console.ever_showed(1, 27, "Bingo Configuration Editor"));
  }
}

TEST(EditConfiguration, NeitherFileShowsTheMessageAndNoForm) {
  EditorFixture f;
  std::int16_t from = 0;
  f.pick(from, 202);
  // Queued already: the message ends at once and leaves this key for the menu.
  f.console.feed(kEsc);
  f.console.feed(kEsc);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_FALSE(f.editor.config_loaded);
  EXPECT_EQ(f.console.keys_left(), 0u);
  EXPECT_FALSE(f.console.ever_showed(1, 27, "Bingo Configuration Editor"));
  ASSERT_EQ(f.console.pauses_of(3000ms), 1);
  bool shown = false;
  for (const auto& shot : f.console.shots) {
    if (!shot.at_pause) continue;
    // Centred in the window of rows 10 to 13, columns 10 to 69.
    shown = shot.video.text_at(11, 23, 34) == "Can't find Bingo.CFG or Bingo1.cfg" &&
            shot.video.text_at(12, 26, 28) == "Run First Time Configuration";
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(f.kit.window_sound, 0);
  EXPECT_NE(std::find(f.console.sounds().begin(), f.console.sounds().end(), platform::Sound::RisingSweep),
            f.console.sounds().end());
  // A refusal a sysop looking away still hears: the terminal's bell, once.
  EXPECT_EQ(std::count(f.console.sounds().begin(), f.console.sounds().end(), platform::Sound::Beep), 1);
}

TEST(EditConfiguration, MessageStandsThreeSecondsWithoutAKey) {
  EditorFixture f;
  ASSERT_TRUE(start_up(f.editor, {}));
  f.editor.choice = 202;  // the menu opens in Configure's box at Edit Configuration
  f.console.feed(kEnter);
  // The message's pause runs out before these arrive.
  f.console.feed_at(10s, kEsc);
  f.console.feed_at(11s, kEsc);
  run_main_loop(f.editor);
  ASSERT_EQ(f.console.pauses().size(), 1u);
  EXPECT_EQ(f.console.pauses()[0].waited, 3000ms);
  EXPECT_FALSE(f.console.pauses()[0].ended_by_key);
}

TEST(EditConfiguration, WithNoFileButOneLoadedBeforeTheFormShowsTheValuesInMemory) {
  EditorFixture f;
  // What an earlier "Edit Configuration" of this run left.
  f.editor.config = gamefiles::read_config(testing::config_bytes({"C:\\NODE\\PCBOARD.SYS", "Kept"}));
  f.editor.config_loaded = true;
  std::int16_t from = 0;
  f.pick(from, 202);
  f.console.feed(kEsc);  // leaves the form; it also ended the message at once
  f.pick(from, 302);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_EQ(f.console.pauses_of(3000ms), 1);
  EXPECT_TRUE(f.console.ever_showed(1, 27, "Bingo Configuration Editor"));
  EXPECT_TRUE(f.console.ever_showed(23, 15, "C:\\NODE\\PCBOARD.SYS"));
  EXPECT_EQ(trimmed(f.editor.config.bbs_name), "Kept");
}

TEST(EditConfiguration, FirstTimeConfigurationAfterALoadStartsFromTheLoadedValues) {
  EditorFixture f;
  const std::string loaded = testing::config_bytes({"C:\\NODE\\PCBOARD.SYS", "My Board", "Ann", "Lee", "123", "500",
                                                   "7", "60", "2", "4", "5", "20", "Y", "1", "YES", "12",
                                                   "No Bulletins", "No Bulletins"});
  f.dir.write("Bingo.CFG", loaded);
  std::int16_t from = 0;
  f.pick(from, 202);
  f.console.feed(kEsc);
  f.pick(from, 201);
  f.accept_form();
  f.pick(from, 301);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_EQ(f.dir.read("Bingo.CFG"), loaded);
}

}  // namespace
}  // namespace bingo::cfgedit
