#include "cfgedit/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/text_values.h"
#include "platform/files/dos_files.h"
#include "support/failing_files.h"
#include "tui/menu_file_format.h"

namespace bingo::cfgedit {
namespace {

using namespace std::chrono_literals;
using testing::EditorFixture;
using testing::kEnter;
using testing::kEsc;

// The menu choices as run_menu returns them: menu x 100 + item.
namespace choice {
constexpr std::int16_t kIntroduction = 101;
constexpr std::int16_t kSupport = 102;
constexpr std::int16_t kFirstTimeConfiguration = 201;
constexpr std::int16_t kEditConfiguration = 202;
constexpr std::int16_t kSaveAndExit = 301;
constexpr std::int16_t kExitAndAbort = 302;
}  // namespace choice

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

// A menu file that is there but cannot be read ends the search there too, with the
// host's cause for the list below "Menu loading error": the installed one further on is
// not loaded in its place.
TEST(StartUp, AMenuFileThatCannotBeReadEndsTheSearchWithItsCause) {
  using bingo::testing::Unreadable;
  const struct {
    Unreadable way;
    std::int16_t status;
  } kCases[] = {
      {Unreadable::Directory, -platform::dos_error::kAccessDenied},
      {Unreadable::LinkLoop, -platform::dos_error::kLinkLoop},
      {Unreadable::FailingReads, -platform::dos_error::kInputOutput},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(bingo::testing::name_of(c.way));
    EditorFixture f(false);
    std::filesystem::create_directories(f.dir.path() / "build");
    std::filesystem::create_directories(f.dir.path() / "share");
    bingo::testing::make_unreadable(f.dir.path() / "build" / "bingo.MNU", c.way);
    f.dir.write("share/bingo.MNU", testing::test_menu_file());
    MenuSearch search;
    EXPECT_EQ(run_cfgedit(f.editor, three_places(), &search), kExitMenuLoadingError);
    EXPECT_EQ(f.text_at(1, 1, 18), "Menu loading error");
    EXPECT_EQ(search.places_looked, 2u);
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.status, c.status);
  }
}

// The game directory's own menu file is the door's to damage: one that does not load gives
// way to the next copy, and the search says which served and why; with no other copy its
// failure stands as before.
TEST(StartUp, TheGameDirectorysMenuFileThatDoesNotLoadGivesWayToTheNextCopy) {
  using bingo::testing::Unreadable;
  const struct {
    const char* what;
    std::optional<Unreadable> way;  // none: damaged bytes
    std::int16_t status;
  } kCases[] = {
      {"damaged", std::nullopt, tui::kDamagedMenuFile},
      {"a directory", Unreadable::Directory, -platform::dos_error::kAccessDenied},
      {"a link loop", Unreadable::LinkLoop, -platform::dos_error::kLinkLoop},
      {"failing reads", Unreadable::FailingReads, -platform::dos_error::kInputOutput},
  };
  for (const auto& c : kCases) {
    for (const bool other_copy : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (other_copy ? ", a copy beside the program" : ", no other copy"));
      EditorFixture f(false);
      if (c.way) bingo::testing::make_unreadable(f.dir.path() / "bingo.MNU", *c.way);
      else f.dir.write("bingo.MNU", "not a menu file");
      std::filesystem::create_directories(f.dir.path() / "build");
      if (other_copy) f.dir.write("build/bingo.MNU", testing::test_menu_file());
      MenuSearch search;
      const bool loaded = start_up(f.editor, three_places(), &search);
      EXPECT_EQ(loaded, other_copy);
      EXPECT_TRUE(search.found);
      EXPECT_EQ(search.menu_passed_over, other_copy);
      if (other_copy) {
        EXPECT_EQ(search.menu_status, c.status);
        EXPECT_EQ(search.menu_place, 1u);
        EXPECT_EQ(f.editor.ui.menus.bar_menu_count, 3);
        EXPECT_EQ(trimmed(f.editor.ui.help.help_directory), "C:\\build\\");
      } else {
        EXPECT_EQ(search.places_looked, 1u);
        EXPECT_EQ(search.status, c.status);
        EXPECT_EQ(f.text_at(1, 1, 18), "Menu loading error");
      }
    }
  }
}

// A help file of the game directory that cannot be opened gives way to the first copy of
// a place further on; one that opens, or none at all, stays the game directory's.
TEST(StartUp, TheGameDirectorysHelpFileThatCannotBeReadGivesWayToTheNextCopy) {
  const struct {
    const char* what;
    bool unreadable_here;
    bool copy_installed;
    const char* help_directory;
  } kCases[] = {
      {"unreadable here, installed", true, true, "C:\\share\\"},
      {"unreadable here, no other copy", true, false, "C:\\"},
      {"readable here", false, true, "C:\\"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EditorFixture f(true);
    if (c.unreadable_here) bingo::testing::make_unreadable(f.dir.path() / "Bingo.Hlp", bingo::testing::Unreadable::Directory);
    else f.dir.write("Bingo.Hlp", "help");
    std::filesystem::create_directories(f.dir.path() / "share");
    if (c.copy_installed) f.dir.write("share/Bingo.Hlp", "help");
    MenuSearch search;
    ASSERT_TRUE(start_up(f.editor, three_places(), &search));
    EXPECT_EQ(trimmed(f.editor.ui.help.help_directory), c.help_directory);
    EXPECT_EQ(search.help_passed_over, c.unreadable_here && c.copy_installed);
    if (search.help_passed_over) {
      EXPECT_EQ(search.help_place, 3u);
      EXPECT_EQ(search.help_status, -platform::dos_error::kAccessDenied);
    }
  }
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

// A key script through the menus: an item picked (from where the menus reopen after the
// last pick), a key, or the form accepted as it stands.
struct Step {
  std::int16_t choice = 0;
  std::optional<platform::Key> key;
  bool accept_form = false;
};
using Script = std::vector<Step>;

Step pick(std::int16_t item) { return {item, std::nullopt, false}; }
Step press(platform::Key key) { return {0, key, false}; }
const Step kAcceptForm{0, std::nullopt, true};

void play(EditorFixture& f, const Script& script) {
  std::int16_t from = 0;
  for (const Step& step : script) {
    if (step.key) {
      f.console.feed(*step.key);
    } else if (step.accept_form) {
      f.accept_form();
    } else {
      f.pick(from, step.choice);
    }
  }
}

using Files = std::vector<std::pair<std::string, std::string>>;

// One run of the editor over a script, in a game directory holding `files`: it must end
// with status 0 and have read every key.
void run_script(EditorFixture& f, const Files& files, const Script& script) {
  for (const auto& [name, bytes] : files) f.dir.write(name, bytes);
  play(f, script);
  EXPECT_EQ(run_cfgedit(f.editor, {}), 0);
  EXPECT_EQ(f.console.keys_left(), 0u);
}

// "GoodBye.... " in grey on black, the cursor on the row below it.
void expect_goodbye(EditorFixture& f) {
  EXPECT_EQ(f.text_at(1, 1, 12), "GoodBye.... ");
  EXPECT_EQ(f.attr_at(1, 1), 0x07);
  EXPECT_EQ(f.attr_at(25, 80), 0x07);
  EXPECT_EQ(f.video().cursor_row(), 2);
  EXPECT_EQ(f.video().cursor_column(), 1);
}

// The form's title, which shows while a form is open.
void expect_form_shown(EditorFixture& f, bool shown) {
  EXPECT_EQ(f.console.ever_showed(1, 27, "Bingo Configuration Editor"), shown);
}

TEST(MainLoop, TheQuitMenuSaysGoodByeInGreyOnBlack) {
  for (const std::int16_t item : {choice::kSaveAndExit, choice::kExitAndAbort}) {
    SCOPED_TRACE(item);
    EditorFixture f;
    run_script(f, {}, {pick(item)});
    EXPECT_EQ(f.editor.choice, item);
    expect_goodbye(f);
  }
}

TEST(MainLoop, InformationScreensReturnToTheMenuAtTheirChoice) {
  EditorFixture f;
  run_script(f, {},
             {pick(choice::kIntroduction), press(testing::key_of('q')),  // closes the Introduction
              pick(choice::kSupport), press(testing::scan_key(platform::scan::F1)),  // closes Support
              pick(choice::kExitAndAbort)});
  expect_goodbye(f);
  EXPECT_TRUE(f.console.ever_showed(2, 34, "Introduction"));
  EXPECT_TRUE(f.console.ever_showed(7, 18, "You can get Support for the Bingo Door from:"));
}

// What a first-time form leaves in Bingo.CFG: nothing when it was abandoned, else the values
// it was accepted with (the defaults, or those a load put into the form).
TEST(FirstTimeConfiguration, WritesTheFormItWasLeftWith) {
  const std::string loaded = testing::config_bytes({"C:\\NODE\\PCBOARD.SYS", "My Board", "Ann", "Lee", "123", "500",
                                                   "7", "60", "2", "4", "5", "20", "Y", "1", "YES", "12",
                                                   "No Bulletins", "No Bulletins"});
  const struct {
    const char* what;
    Files files;
    Script script;
    bool abandoned;
    std::optional<std::string> bingo_cfg;  // none: no Bingo.CFG
  } kCases[] = {
      {"abandoned, nothing written",
       {},
       {pick(choice::kFirstTimeConfiguration), press(kEsc),  // in the first field
        pick(choice::kExitAndAbort)},
       true,
       std::nullopt},
      {"the form after an abandoned one",
       {},
       {pick(choice::kFirstTimeConfiguration), press(kEsc), pick(choice::kFirstTimeConfiguration), kAcceptForm,
        pick(choice::kSaveAndExit)},
       false,
       testing::default_config_bytes()},
      {"after a load, from the loaded values",
       {{"Bingo.CFG", loaded}},
       {pick(choice::kEditConfiguration), press(kEsc), pick(choice::kFirstTimeConfiguration), kAcceptForm,
        pick(choice::kSaveAndExit)},
       false,
       loaded},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    run_script(f, c.files, c.script);
    expect_goodbye(f);
    EXPECT_EQ(f.editor.form_abandoned, c.abandoned);
    if (c.bingo_cfg) {
      EXPECT_EQ(f.dir.read("Bingo.CFG"), *c.bingo_cfg);
    } else {
      EXPECT_FALSE(f.dir.exists("Bingo.CFG"));
    }
  }
}

// Edit Configuration loads Bingo.CFG before Bingo1.cfg, matching the DOS names without
// regard to case, and opens the form on what it loaded.
TEST(EditConfiguration, LoadsBingoCfgBeforeBingo1Cfg) {
  const std::string single = testing::config_bytes({"C:\\PCB\\PCBOARD.SYS", "Single"});
  const std::string node = testing::config_bytes({"C:\\PCB\\PCBOARD.SYS", "Node One"});
  const struct {
    const char* what;
    Files files;
    const char* bbs_name;
  } kCases[] = {
      {"both", {{"BINGO.CFG", single}, {"bingo1.cfg", node}}, "Single"},
      {"Bingo1.cfg without Bingo.CFG", {{"bingo1.cfg", node}}, "Node One"},
      {"Bingo.CFG alone", {{"BINGO.CFG", single}}, "Single"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EditorFixture f;
    run_script(f, c.files,
               {pick(choice::kEditConfiguration), press(kEsc),  // leaves the form at its first field
                pick(choice::kExitAndAbort)});
    expect_goodbye(f);
    EXPECT_TRUE(f.editor.config_loaded);
    EXPECT_EQ(trimmed(f.editor.config.bbs_name), c.bbs_name);
    expect_form_shown(f, true);
  }
}

// Queued already, the first Esc ends the message at once; the second leaves the bar.
TEST(EditConfiguration, WithNeitherFileShowsTheMessageAndNoForm) {
  EditorFixture f;
  run_script(f, {}, {pick(choice::kEditConfiguration), press(kEsc), press(kEsc)});
  EXPECT_FALSE(f.editor.config_loaded);
  expect_form_shown(f, false);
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
  const auto& sounds = f.console.sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), platform::Sound::RisingSweep), sounds.end());
  // A refusal a sysop looking away still hears: the terminal's bell, once.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), platform::Sound::Beep), 1);
}

// A configuration an earlier Edit Configuration left in memory is shown when no file is
// there, after the message.
TEST(EditConfiguration, WithNoFileButOneLoadedBeforeShowsTheValuesInMemory) {
  EditorFixture f;
  f.editor.config = gamefiles::read_config(testing::config_bytes({"C:\\NODE\\PCBOARD.SYS", "Kept"}));
  f.editor.config_loaded = true;
  run_script(f, {},
             {pick(choice::kEditConfiguration), press(kEsc),  // leaves the form; it also ended the message
              pick(choice::kExitAndAbort)});
  expect_goodbye(f);
  EXPECT_EQ(trimmed(f.editor.config.bbs_name), "Kept");
  expect_form_shown(f, true);
  EXPECT_TRUE(f.console.ever_showed(23, 15, "C:\\NODE\\PCBOARD.SYS"));
  ASSERT_EQ(f.console.pauses_of(3000ms), 1);
}

TEST(EditConfiguration, MessageStandsThreeSecondsWithoutAKey) {
  EditorFixture f;
  ASSERT_TRUE(start_up(f.editor, {}));
  f.editor.choice = choice::kEditConfiguration;  // the menu opens in Configure's box at Edit Configuration
  f.console.feed(kEnter);
  // The message's pause runs out before these arrive.
  f.console.feed_at(10s, kEsc);
  f.console.feed_at(11s, kEsc);
  run_main_loop(f.editor);
  ASSERT_EQ(f.console.pauses().size(), 1u);
  EXPECT_EQ(f.console.pauses()[0].waited, 3000ms);
  EXPECT_FALSE(f.console.pauses()[0].ended_by_key);
}

}  // namespace
}  // namespace bingo::cfgedit
