// A configuration file that is there but cannot be read is never taken for one that is
// not there: --set, --show, --generate and "Edit Configuration" each refuse, name the
// file and the host's cause, and write nothing; nor do they pass over an unreadable
// Bingo.CFG for Bingo1.CFG.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/script_fixture.h"
#include "gamefiles/config_file.h"
#include "support/failing_files.h"

namespace bingo::cfgedit {
namespace {

namespace fs = std::filesystem;
using bingo::testing::NoFreeDescriptor;
using bingo::testing::Unreadable;

// How Bingo.CFG cannot be read, and the words that say why.
struct Cause {
  const char* name;
  std::optional<Unreadable> way;  // nothing: a good file, read with no descriptor to spare
  const char* title;
};

const Cause kCauses[] = {
    {"a directory", Unreadable::Directory, "Access denied"},
    {"a link to itself", Unreadable::LinkLoop, "Too many levels of symbolic links"},
    {"a failing read", Unreadable::FailingReads, "Input/output error"},
    {"no descriptor to spare", std::nullopt, "Too many open files"},
};

// Bingo.CFG made unreadable as the cause says, beside a good Bingo1.CFG (and the editor's
// menu file).
template <class Fixture>
void set_up(Fixture& f, const Cause& cause) {
  if (cause.way) {
    bingo::testing::make_unreadable(f.dir.path() / "Bingo.CFG", *cause.way);
  } else {
    f.dir.write("Bingo.CFG", testing::config_bytes({"C:\\PCB\\PCBOARD.SYS", "Night Owl BBS", "Pat"}));
  }
  f.dir.write("Bingo1.CFG", testing::config_bytes({"C:\\PCB\\NODE1\\PCBOARD.SYS", "Node One"}));
}

TEST(UnreadableConfig, TheCommandLineRefusesNamesTheCauseAndWritesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* said;  // on standard error; "%" stands for the cause's words
  } kCommands[] = {
      {{"--set", "3=Bob", "Bingo.CFG"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
      {{"--set", "3=Bob"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
      {{"--show", "Bingo.CFG"}, "cfgedit: Can't read Bingo.CFG: %\n"},
      {{"--show"}, "cfgedit: Can't read Bingo.CFG: %\n"},
      {{"--generate", "1"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
      {{"--generate", "3"}, "cfgedit: Did not write Bingo1.CFG to Bingo3.CFG: Can't read Bingo.CFG: %\n"},
  };
  for (const Cause& cause : kCauses) {
    for (const auto& command : kCommands) {
      std::string label = cause.name;
      for (const std::string& arg : command.args) label += " " + arg;
      SCOPED_TRACE(label);
      testing::ScriptFixture f;
      set_up(f, cause);
      const std::vector<std::string> before = bingo::testing::described_entries(f.dir.path());
      testing::ScriptRun run;
      if (cause.way) {
        run = f.script(command.args);
      } else {
        NoFreeDescriptor crowded;
        run = f.script(command.args);
      }
      std::string said = command.said;
      said.replace(said.find('%'), 1, cause.title);
      // With no descriptor free the directory cannot be listed either: the file is named
      // as it was asked for ("Bingo.Cfg" when none is named), not as it is spelled on disk.
      const bool named = std::find(command.args.begin(), command.args.end(), "Bingo.CFG") != command.args.end();
      if (!cause.way && !named) {
        const auto replace_all = [&](const std::string& from, const std::string& to) {
          for (std::size_t at; (at = said.find(from)) != std::string::npos;) said.replace(at, from.size(), to);
        };
        replace_all("Can't read Bingo.CFG", "Can't read Bingo.Cfg");
        if (command.args.front() == "--set") replace_all("write Bingo.CFG:", "write Bingo.Cfg:");
      }
      EXPECT_EQ(run.status, kExitRefused);
      EXPECT_EQ(run.err, said);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(bingo::testing::described_entries(f.dir.path()), before);
    }
  }
}

// On the screens, "Edit Configuration" says which file and why, loads nothing (so no form
// opens and no generation follows), and does not load Bingo1.CFG instead.
TEST(UnreadableConfig, EditConfigurationTellsTheCauseAndLoadsNothing) {
  for (const Cause& cause : kCauses) {
    SCOPED_TRACE(cause.name);
    testing::EditorFixture f;
    set_up(f, cause);
    f.console.feed(testing::kEnter);  // takes the window away
    if (cause.way) {
      load_for_edit(f.editor);
    } else {
      NoFreeDescriptor crowded;
      load_for_edit(f.editor);
    }
    EXPECT_FALSE(f.editor.config_loaded);
    EXPECT_EQ(f.editor.config.bbs_name, "");
    ASSERT_FALSE(f.console.shots.empty());
    const platform::VideoMemory& window = f.console.shots.back().video;
    const char* named = cause.way ? "Can't read Bingo.CFG" : "Can't read Bingo.Cfg";  // no descriptor to list with
    EXPECT_NE(window.row_text(11).find(named), std::string::npos) << window.row_text(11);
    EXPECT_NE(window.row_text(12).find(cause.title), std::string::npos) << window.row_text(12);
  }
}

}  // namespace
}  // namespace bingo::cfgedit
