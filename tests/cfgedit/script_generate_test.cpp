// cfgedit --generate against the screen's generation: the same answers, given on the
// command line or typed into the prompts, write the same files byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cfgedit/generation.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/script_fixture.h"
#include "gamefiles/config_file.h"

namespace bingo::cfgedit {
namespace {

using testing::kCtrlY;
using testing::kEnter;
using testing::ScriptFixture;
using testing::ScriptRun;

std::string source_bytes(std::string_view com_port) {
  gamefiles::Config config = gamefiles::Config::defaults();
  config.bbs_name = "The Board";
  config.com_port = std::string(com_port);
  return gamefiles::write_config(config);
}

std::vector<std::string> node_files(int count) {
  if (count == 1) return {"Bingo.CFG"};
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(gamefiles::node_config_name(n));
  return names;
}

TEST(ScriptGenerate, WritesTheFilesTheScreensGenerationWrites) {
  const struct {
    const char* source;                 // the file the values come from
    const char* com_port;               // its line 14
    int count;
    std::vector<const char*> answers;   // each prompt in turn: typed over, or nullptr for Enter
    std::vector<std::string> args;      // the same answers as options
  } cases[] = {
      // Ports asked for nodes 2 and 3; node 3 keeps node 2's path.
      {"Bingo.CFG", "1", 3, {"c:\\pcb\\node2\\pcboard.sys", "2", nullptr, "1"},
       {"--node", "2=c:\\pcb\\node2\\pcboard.sys,2", "--node", "3=,1"}},
      // Port 0 in the form: only the paths are asked.
      {"Bingo.CFG", "0", 3, {"c:\\pcb\\node2\\pcboard.sys", "c:\\pcb\\node3\\pcboard.sys"},
       {"--node", "2=c:\\pcb\\node2\\pcboard.sys", "--node", "3=c:\\pcb\\node3\\pcboard.sys"}},
      // Port answered 0 for node 2: node 3's port is not asked.
      {"Bingo.CFG", "2", 3, {"c:\\n2\\pcboard.sys", "0", "c:\\n3\\pcboard.sys"},
       {"--node", "2=c:\\n2\\pcboard.sys,0", "--node", "3=c:\\n3\\pcboard.sys"}},
      // No answers: every node gets node 1's values.
      {"Bingo.CFG", "1", 3, {nullptr, nullptr, nullptr, nullptr}, {}},
      // Blanks around an answer do not reach the file; the node's path is upper-cased.
      {"Bingo1.CFG", "1", 3, {"  c:\\pcb\\n2.sys  ", " 2 ", nullptr, nullptr},
       {"--node", "2=  c:\\pcb\\n2.sys  , 2 "}},
      {"Bingo.CFG", "1", 1, {}, {}},
      {"Bingo1.CFG", "0", 2, {"C:\\PCB\\NODE2\\PCBOARD.SYS"}, {"--node", "2=C:\\PCB\\NODE2\\PCBOARD.SYS"}},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.count) + " files, port " + c.com_port;
    ScriptFixture screen;
    screen.dir.write(c.source, source_bytes(c.com_port));
    load_for_edit(screen.editor);
    ASSERT_TRUE(screen.editor.config_loaded);
    screen.editor.file_count = static_cast<std::int16_t>(c.count);
    for (const char* answer : c.answers) {
      if (answer != nullptr) {
        screen.console.feed(kCtrlY);
        screen.console.feed_text(answer);
      }
      screen.console.feed(kEnter);
    }
    ASSERT_TRUE(generate_config_files(screen.editor)) << label;
    EXPECT_EQ(screen.console.keys_left(), 0u) << label << ": a prompt was not asked";

    ScriptFixture script;
    script.dir.write(c.source, source_bytes(c.com_port));
    std::vector<std::string> args = {"--generate", std::to_string(c.count)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ScriptRun run = script.script(args);
    EXPECT_EQ(run.status, 0) << label << ": " << run.err;
    EXPECT_EQ(run.err, "") << label;
    for (const std::string& name : node_files(c.count)) {
      ASSERT_TRUE(screen.dir.exists(name)) << label << " " << name;
      EXPECT_EQ(script.dir.read(name), screen.dir.read(name)) << label << " " << name;
    }
    EXPECT_EQ(script.dir.exists("Bingo.CFG"), screen.dir.exists("Bingo.CFG")) << label;
    EXPECT_EQ(script.dir.exists(gamefiles::node_config_name(c.count + 1)), false) << label;
  }
}

TEST(ScriptGenerate, NodeAnswersReachTheirFiles) {
  ScriptFixture f;
  f.dir.write("Bingo.CFG", source_bytes("1"));
  const ScriptRun run =
      f.script({"--generate", "3", "--node", "2=c:\\pcb\\node2\\pcboard.sys,2", "--node", "3=c:\\pcb\\node3\\pcboard.sys"});
  ASSERT_EQ(run.status, 0) << run.err;
  const struct {
    const char* name;
    const char* path;
    const char* port;
  } files[] = {{"Bingo1.CFG", "C:\\PCB\\PCBOARD.SYS", "1"},
               {"Bingo2.CFG", "C:\\PCB\\NODE2\\PCBOARD.SYS", "2"},
               {"Bingo3.CFG", "C:\\PCB\\NODE3\\PCBOARD.SYS", "2"}};
  for (const auto& file : files) {
    const gamefiles::Config config = gamefiles::read_config(f.dir.read(file.name));
    EXPECT_EQ(config.pcboard_sys_path, file.path) << file.name;
    EXPECT_EQ(config.com_port, file.port) << file.name;
    EXPECT_EQ(config.bbs_name, "The Board") << file.name;
  }
  // The single-node file the values came from stays beside them.
  EXPECT_EQ(f.dir.read("Bingo.CFG"), source_bytes("1"));
}

// An answer no prompt would take writes no file at all.
TEST(ScriptGenerate, AnAnswerNoPromptTakesWritesNothing) {
  const struct {
    const char* com_port;
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {"0", {"--node", "2=c:\\n2.sys,1"},
       "cfgedit: node 2, com port: \"1\": not asked -- the com port in use is 0 (line 14), and every later node gets 0\n"},
      {"1", {"--node", "2=c:\\n2.sys,0", "--node", "3=c:\\n3.sys,1"}, "cfgedit: node 3, com port: \"1\": not asked"},
      {"1", {"--node", "2=" + std::string(45, 'x')},
       "cfgedit: node 2, PCBOARD.SYS path: \"" + std::string(45, 'x') + "\": longer than the prompt's 44 characters\n"},
      {"1", {"--node", "3=c:\\n3.sys," + std::string(32, '1')},
       "cfgedit: node 3, com port: \"" + std::string(32, '1') + "\": longer than the prompt's 31 characters\n"},
      {"1", {"--node", "2=c:\\\xE2\x82\xAC.sys"}, "cfgedit: node 2, PCBOARD.SYS path: character 4 has no place in code page 437\n"},
  };
  for (const auto& c : cases) {
    ScriptFixture f;
    f.dir.write("Bingo.CFG", source_bytes(c.com_port));
    std::vector<std::string> args = {"--generate", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ScriptRun run = f.script(args);
    EXPECT_EQ(run.status, kExitRefused) << c.said;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cfgedit: nothing was written\n"), std::string::npos) << run.err;
    for (const std::string& name : node_files(3)) EXPECT_FALSE(f.dir.exists(name)) << c.said << " " << name;
  }
  ScriptFixture none;
  const ScriptRun run = none.script({"--generate", "2"});
  EXPECT_EQ(run.status, kExitRefused);
  EXPECT_EQ(run.err, "cfgedit: Can't find Bingo.CFG or Bingo1.cfg -- Run First Time Configuration, or cfgedit --set\n");
}

// A file that cannot be written is named with the reason; the files before it stay
// written and no later one is begun, as on the screen.
TEST(ScriptGenerate, AFileThatCannotBeWrittenIsNamedAndStopsTheRun) {
  const struct {
    const char* in_the_way;
    const char* said;
  } cases[] = {
      {"Bingo2.CFG", "cfgedit: written before it: Bingo1.CFG\n"},
      {"Bingo3.CFG", "cfgedit: written before it: Bingo1.CFG to Bingo2.CFG\n"},
  };
  for (const auto& c : cases) {
    ScriptFixture f;
    f.dir.write("Bingo.CFG", source_bytes("0"));
    std::filesystem::create_directories(f.dir.path() / c.in_the_way);
    const ScriptRun run = f.script({"--generate", "3"});
    EXPECT_EQ(run.status, kExitRefused) << c.in_the_way;
    EXPECT_EQ(run.err.rfind(std::string("cfgedit: Can't write ") + c.in_the_way + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_TRUE(f.dir.exists("Bingo1.CFG")) << c.in_the_way;
    EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / c.in_the_way));
  }
  ScriptFixture g;
  std::filesystem::create_directories(g.dir.path() / "Bingo.CFG");
  const ScriptRun set = g.script({"--set", "7=9", "Bingo1.CFG"});
  EXPECT_EQ(set.status, 0) << set.err;
  std::filesystem::create_directories(g.dir.path() / "Bingo5.CFG");
  const ScriptRun refused = g.script({"--set", "7=9", "Bingo5.CFG"});
  EXPECT_EQ(refused.status, kExitRefused);
  // A directory of that name is no file that is not there: nothing is even tried.
  EXPECT_EQ(refused.err.rfind("cfgedit: Did not write Bingo5.CFG: ", 0), 0u) << refused.err;
}

}  // namespace
}  // namespace bingo::cfgedit
