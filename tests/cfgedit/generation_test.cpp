#include "cfgedit/generation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/text_values.h"
#include "platform/files/directory_lock.h"

namespace bingo::cfgedit {
namespace {

using testing::EditorFixture;
using testing::kCtrlY;
using testing::kEnter;
using testing::kEsc;

struct GenerationFixture : EditorFixture {
  GenerationFixture(int count, std::string_view com_port) {
    editor.config = gamefiles::Config::defaults();
    editor.config.bbs_name = "The Board";
    editor.config.com_port = std::string(com_port);
    editor.file_count = static_cast<std::int16_t>(count);
  }
  void retype(std::string_view text) {
    console.feed(kCtrlY);
    console.type_line(text);
  }
  gamefiles::Config file(const std::string& name) const { return gamefiles::read_config(dir.read(name)); }
  // The value in the prompt box at a key wait: row 11 from column 18 up to the frame.
  std::string prompt_value(std::size_t shot) const {
    std::string text = console.shots.at(shot).video.text_at(11, 18, 62);
    const auto frame = text.find_first_of("\xB3\xBA");
    return trimmed(text.substr(0, frame));
  }
  // The top row of the prompt box, where its title stands.
  std::string prompt_top(std::size_t shot) const { return console.shots.at(shot).video.text_at(10, 17, 64); }
  bool titled(std::size_t shot, std::string_view title) const {
    return prompt_top(shot).find(title) != std::string::npos;
  }
};

// A nightly run holds the game directory: the editor says so and waits, and writes once
// the night is over; Esc gives up and writes nothing.
TEST(Generation, WaitsForANightThatHoldsTheDirectory) {
  {
    GenerationFixture f(1, "0");
    platform::DirectoryLock night;
    ASSERT_EQ(night.take(f.dir.str(), platform::DirectoryLock::Mode::Exclusive, std::chrono::milliseconds(0)),
              platform::DirectoryLock::Result::Taken);
    f.console.feed_at(std::chrono::seconds(3), kEsc);
    f.console.feed(kEnter);  // takes the "not written" window away
    EXPECT_FALSE(generate_config_files(f.editor));
    EXPECT_FALSE(f.dir.exists("Bingo.CFG"));
    bool told = false;
    for (const auto& shot : f.console.shots) {
      told = told || shot.video.row_text(11).find("The nightly run is using this directory.") != std::string::npos;
    }
    EXPECT_TRUE(told);
  }
  {
    GenerationFixture f(1, "0");
    auto night = std::make_unique<platform::DirectoryLock>();
    ASSERT_EQ(night->take(f.dir.str(), platform::DirectoryLock::Mode::Exclusive, std::chrono::milliseconds(0)),
              platform::DirectoryLock::Result::Taken);
    std::thread ends([&night] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      night->release();
    });
    EXPECT_TRUE(generate_config_files(f.editor));
    ends.join();
    EXPECT_EQ(f.dir.read("Bingo.CFG"), gamefiles::write_config(f.editor.config));
  }
}

// A directory that cannot be locked (here: gone) is not waited for as if a night held it:
// the window says why, and nothing is written.
TEST(Generation, ADirectoryThatCannotBeLockedIsToldAtOnce) {
  GenerationFixture f(1, "0");
  std::filesystem::remove_all(f.dir.path());
  f.console.feed(kEnter);  // takes the "not written" window away
  EXPECT_FALSE(generate_config_files(f.editor));
  bool told = false;
  bool waited = false;
  for (const auto& shot : f.console.shots) {
    told = told || (shot.video.row_text(11).find("Did not write Bingo.CFG") != std::string::npos &&
                    shot.video.row_text(12).find("cfgedit cannot lock ") != std::string::npos &&
                    shot.video.row_text(12).find(": No such file or directory") != std::string::npos);
    waited = waited || shot.video.row_text(11).find("The nightly run is using this directory.") != std::string::npos;
  }
  EXPECT_TRUE(told);
  EXPECT_FALSE(waited);
}

TEST(Generation, OneFileIsBingoCfgWithoutAPrompt) {
  GenerationFixture f(1, "1");
  f.editor.config.max_sell = "  500   ";  // as the form holds it
  ASSERT_TRUE(generate_config_files(f.editor));
  EXPECT_EQ(f.console.key_waits(), 0);
  EXPECT_EQ(f.file("Bingo.CFG").max_sell, "500");
  EXPECT_EQ(f.dir.read("Bingo.CFG"), gamefiles::write_config(f.editor.config));
  EXPECT_FALSE(f.dir.exists("Bingo1.CFG"));
  EXPECT_EQ(f.attr_at(1, 1), 0x1F);
}

// A path wider than the screen (a hand-edited file) is asked in a box that stays on the
// screen and scrolls, and comes back whole.
TEST(Generation, AWidePathIsAskedInsideTheScreenAndKeptWhole) {
  GenerationFixture f(2, "0");
  const std::string path = "C:\\" + std::string(96, 'P');
  f.editor.config.pcboard_sys_path = path;
  f.console.feed(kEnter);
  ASSERT_TRUE(generate_config_files(f.editor));
  EXPECT_EQ(f.file("Bingo2.CFG").pcboard_sys_path, path);
  ASSERT_EQ(f.console.key_waits(), 1);
  const platform::VideoMemory& box = f.console.shots.at(0).video;
  EXPECT_EQ(box.get(11, 1).ch, 0xB3);
  EXPECT_EQ(box.get(11, 80).ch, 0xB3);
  EXPECT_EQ(box.text_at(11, 2, 78), path.substr(0, 78));  // untouched: from its start
}

TEST(Generation, NodeFilesAskEachLaterNodesPathAndPort) {
  GenerationFixture f(3, "1");
  f.retype("  c:\\pcb\\node2\\pcboard.sys ");
  f.console.feed(kEnter);  // port 1 kept for node 2
  f.retype("c:\\pcb\\node3\\pcboard.sys");
  f.retype(" 2 ");
  ASSERT_TRUE(generate_config_files(f.editor));

  const gamefiles::Config one = f.file("Bingo1.CFG");
  const gamefiles::Config two = f.file("Bingo2.CFG");
  const gamefiles::Config three = f.file("Bingo3.CFG");
  EXPECT_EQ(one.pcboard_sys_path, "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(one.com_port, "1");
  EXPECT_EQ(two.pcboard_sys_path, "C:\\PCB\\NODE2\\PCBOARD.SYS");
  EXPECT_EQ(two.com_port, "1");
  EXPECT_EQ(three.pcboard_sys_path, "C:\\PCB\\NODE3\\PCBOARD.SYS");
  EXPECT_EQ(three.com_port, "2");
  // Every other line is the form's.
  for (const gamefiles::Config* node : {&two, &three}) {
    gamefiles::Config expected = one;
    expected.pcboard_sys_path = node->pcboard_sys_path;
    expected.com_port = node->com_port;
    EXPECT_EQ(*node, expected);
  }
  EXPECT_FALSE(f.dir.exists("Bingo.CFG"));
  EXPECT_FALSE(f.dir.exists("Bingo4.CFG"));
  // The configuration holds the last file's values.
  EXPECT_EQ(f.editor.config.pcboard_sys_path, "C:\\PCB\\NODE3\\PCBOARD.SYS");
  EXPECT_EQ(f.editor.config.com_port, "2");

  // Each prompt starts from the value of the file before; the titles name the node.
  const auto& shots = f.console.shots;
  ASSERT_GE(shots.size(), 4u);
  EXPECT_TRUE(f.titled(0, "Location of the PCBoard.Sys for CFG number 2"));
  EXPECT_EQ(f.prompt_value(0), "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(shots[0].video.get(11, 18).attr, 0x71);
  const std::size_t port2 = 1 + 27 + 1;  // after Ctrl+Y, the typed path and Enter
  EXPECT_TRUE(f.titled(port2, "Which Com Port for CFG number 2"));
  EXPECT_EQ(f.prompt_value(port2), "1");
  EXPECT_EQ(shots[port2].video.get(11, 18).attr, 0x74);
  const std::size_t path3 = port2 + 1;
  EXPECT_TRUE(f.titled(path3, "Location of the PCBoard.Sys for CFG number 3"));
  EXPECT_EQ(f.prompt_value(path3), "C:\\PCB\\NODE2\\PCBOARD.SYS");
  const std::size_t port3 = path3 + 1 + 24 + 1;
  EXPECT_TRUE(f.titled(port3, "Which Com Port for CFG number 3"));
  EXPECT_EQ(f.prompt_value(port3), "1");
}

TEST(Generation, PortIsAskedOnlyWhileItIsNotZero) {
  const struct {
    const char* form_port;
    const char* node2_port;  // nullptr: not asked
    int prompts;
    const char* last_port;
  } cases[] = {
      {"0", nullptr, 2, "0"},
      {"1", "0", 3, "0"},    // answered 0 for node 2: node 3 is not asked
      {"2", "COM", 3, "COM"},  // no number, value 0
      {"COM", nullptr, 2, "COM"},
  };
  for (const auto& c : cases) {
    GenerationFixture f(3, c.form_port);
    f.console.feed(kEnter);                       // path of node 2
    if (c.node2_port) f.retype(c.node2_port);      // its port
    f.console.feed(kEnter);                       // path of node 3
    ASSERT_TRUE(generate_config_files(f.editor));
    EXPECT_EQ(f.console.keys_left(), 0u) << c.form_port;
    int prompts = 0;
    for (std::size_t i = 0; i < f.console.shots.size(); ++i) {
      if (i == 0 || f.prompt_top(i) != f.prompt_top(i - 1)) ++prompts;
    }
    EXPECT_EQ(prompts, c.prompts) << c.form_port;
    EXPECT_EQ(f.file("Bingo1.CFG").com_port, c.form_port);
    EXPECT_EQ(f.file("Bingo3.CFG").com_port, c.last_port);
  }
}

TEST(Generation, EscInAPromptKeepsTheValueBefore) {
  GenerationFixture f(2, "1");
  f.console.feed_text("x");
  f.console.feed(kEsc);  // path of node 2
  f.console.feed_text("2");
  f.console.feed(kEsc);  // port of node 2
  ASSERT_TRUE(generate_config_files(f.editor));
  EXPECT_EQ(f.file("Bingo2.CFG").pcboard_sys_path, "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(f.file("Bingo2.CFG").com_port, "1");
}

TEST(Generation, OneStartModeServesEveryPromptOfTheRun) {
  GenerationFixture f(3, "1");
  f.console.feed(kEnter);            // node 2 path, untouched: the start mode stays
  f.console.type_line("2");          // node 2 port: the first key replaces the value
  f.console.type_line("X");          // node 3 path: now typed behind the text
  f.console.feed(kEnter);            // node 3 port
  ASSERT_TRUE(generate_config_files(f.editor));
  EXPECT_EQ(f.file("Bingo2.CFG").com_port, "2");
  EXPECT_EQ(f.file("Bingo3.CFG").pcboard_sys_path, "C:\\PCB\\PCBOARD.SYSX");
}

TEST(Generation, SingleFileLaterStandsBesideTheNodeFilesAndIsTheOneLoaded) {
  GenerationFixture f(3, "0");
  f.console.feed(kEnter);
  f.console.feed(kEnter);
  ASSERT_TRUE(generate_config_files(f.editor));
  f.editor.file_count = 1;
  f.editor.config.bbs_name = "Single Node";
  ASSERT_TRUE(generate_config_files(f.editor));
  for (const char* name : {"Bingo.CFG", "Bingo1.CFG", "Bingo2.CFG", "Bingo3.CFG"}) EXPECT_TRUE(f.dir.exists(name)) << name;
  EXPECT_EQ(f.file("Bingo1.CFG").bbs_name, "The Board");

  f.editor.config = gamefiles::Config{};
  load_for_edit(f.editor);
  EXPECT_TRUE(f.editor.config_loaded);
  EXPECT_EQ(f.editor.config.bbs_name, "Single Node");
}

TEST(Generation, AFileThatCannotBeWrittenIsNamedAndStopsTheRun) {
  GenerationFixture f(3, "0");
  // A directory in the way of node 2's file.
  std::filesystem::create_directories(f.dir.path() / "Bingo2.CFG");
  f.dir.write("Bingo2.CFG/keep", "x");
  f.console.feed(kEnter);                 // path of node 2
  f.console.feed(testing::key_of('k'));  // closes the message
  EXPECT_FALSE(generate_config_files(f.editor));
  EXPECT_EQ(f.console.keys_left(), 0u);
  EXPECT_TRUE(f.dir.exists("Bingo1.CFG"));
  EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / "Bingo2.CFG"));
  EXPECT_FALSE(f.dir.exists("Bingo3.CFG"));
  const platform::VideoMemory& message = f.console.shots.back().video;
  EXPECT_NE(message.row_text(11).find("Can't write Bingo2.CFG"), std::string::npos);
  EXPECT_NE(message.row_text(12).find_first_not_of(std::string(" \xBA")), std::string::npos);
  EXPECT_EQ(f.kit.open_count(), 0);
  EXPECT_EQ(f.attr_at(1, 1), 0x1F);
}

}  // namespace
}  // namespace bingo::cfgedit
