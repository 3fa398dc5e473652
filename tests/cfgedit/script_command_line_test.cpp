// The command line of --show, --set and --generate: what each takes, and the complaint
// (status 2) for what it does not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfgedit/command_line.h"

namespace bingo::cfgedit {
namespace {

// Hands argument lists to parse_command_line and checks the CommandLine that comes back, with no
// file read or written. parsed() builds the array of C strings the parser takes, without a program
// name in front. The argument list is a temporary that is gone by the time a stored result is
// looked at, so a CommandLine has to own its text. Accepted lists are checked field by field,
// refused ones by the Wrong action and the exact complaint.
CommandLine parsed(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  // The reference matters: a copy of arg would die at the end of each turn and leave its pointer
  // dangling.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return parse_command_line(argv);
}

TEST(ScriptCommandLine, ShowAndSetTakeTheirValuesAndAFile) {
  const CommandLine show = parsed({"--show", "Bingo2.CFG"});
  EXPECT_EQ(show.action, CommandAction::Show);
  EXPECT_EQ(show.file, "Bingo2.CFG");
  // A missing name is an empty string, not a complaint; picking the file is left to the command.
  EXPECT_EQ(parsed({"--show"}).file, "");

  // The first '=' ends the line number, so "2=Jo's = Board" keeps its second one in the value.
  // "17=" is a setting with an empty value, and the last argument, having no N=, is the file.
  const CommandLine set = parsed({"--set", "7=9", "2=Jo's = Board", "17=", "Bingo1.CFG"});
  ASSERT_EQ(set.action, CommandAction::Set) << set.complaint;
  // Stops the test here, since the lines below index three settings.
  ASSERT_EQ(set.settings.size(), 3u);
  EXPECT_EQ(set.settings[0].line, 7);
  EXPECT_EQ(set.settings[0].value, "9");
  EXPECT_EQ(set.settings[1].line, 2);
  EXPECT_EQ(set.settings[1].value, "Jo's = Board");
  EXPECT_EQ(set.settings[2].line, 17);
  EXPECT_EQ(set.settings[2].value, "");
  EXPECT_EQ(set.file, "Bingo1.CFG");
}

TEST(ScriptCommandLine, GenerateTakesTheCountAsTheFormDoesAndEachNode) {
  const CommandLine generate = parsed({"--generate", "4", "--node", "2=c:\\pcb\\node2\\pcboard.sys,2", "--node",
                                       "4=c:\\pcb\\node4\\pcboard.sys", "--node", "3=,0"});
  ASSERT_EQ(generate.action, CommandAction::Generate) << generate.complaint;
  EXPECT_EQ(generate.file_count, 4);
  ASSERT_EQ(generate.nodes.size(), 3u);
  EXPECT_EQ(generate.nodes[0].node, 2);
  EXPECT_EQ(generate.nodes[0].path, "c:\\pcb\\node2\\pcboard.sys");
  // has_port tells a port left out from one that was given; node 4 has no comma and so no port.
  EXPECT_TRUE(generate.nodes[0].has_port);
  EXPECT_EQ(generate.nodes[0].port, "2");
  EXPECT_FALSE(generate.nodes[1].has_port);
  // "3=,0" is accepted with nothing before the comma: the path is empty and the port still counts.
  EXPECT_EQ(generate.nodes[2].path, "");
  EXPECT_EQ(generate.nodes[2].port, "0");
  // The form's count: rounded halves to even, 1 to 99.
  EXPECT_EQ(parsed({"--generate", "2.5"}).file_count, 2);
  // With 2.5 giving 2, this rules out both simpler rules: rounding halves up would make 2.5 a 3,
  // and cutting off would make 3.5 a 3.
  EXPECT_EQ(parsed({"--generate", "3.5"}).file_count, 4);
  EXPECT_EQ(parsed({"--generate", "99"}).file_count, 99);
}

TEST(ScriptCommandLine, ComplainsAboutWhatNoCommandTakes) {
  // Position matters for --set. A lone Bingo.CFG is last and passes as the file, so the settings
  // are missing; followed by 7=9 it stands where a setting belongs and is refused itself. "x=1"
  // has no number before the '=' and also passes as the file, while "0=x" has one and fails on the
  // range.
  const struct {
    std::vector<std::string> args;
    const char* complaint;
  } cases[] = {
      {{"--show", "a", "b"}, "--show takes at most one file ('b')"},
      {{"--show", "../Bingo.CFG"}, "not a file of the current directory: '../Bingo.CFG'"},
      {{"--show", "C:Bingo.CFG"}, "not a file of the current directory: 'C:Bingo.CFG'"},
      {{"--set"}, "--set needs at least one N=VALUE"},
      {{"--set", "Bingo.CFG"}, "--set needs at least one N=VALUE"},
      {{"--set", "Bingo.CFG", "7=9"}, "--set takes N=VALUE, not 'Bingo.CFG'"},
      {{"--set", "0=x"}, "no line 0 in the configuration (1 to 18): '0=x'"},
      {{"--set", "19=x"}, "no line 19 in the configuration (1 to 18): '19=x'"},
      {{"--set", "x=1"}, "--set needs at least one N=VALUE"},
      {{"--set", "7=1", "7=2"}, "line 7 is given twice"},
      {{"--set", "7=1", "/tmp/Bingo.CFG"}, "not a file of the current directory: '/tmp/Bingo.CFG'"},
      {{"--generate"}, "--generate needs the number of files (1 to 99)"},
      {{"--generate", "0"}, "not a number of files from 1 to 99: '0'"},
      {{"--generate", "100"}, "not a number of files from 1 to 99: '100'"},
      {{"--generate", ""}, "not a number of files from 1 to 99: ''"},
      {{"--generate", "3", "x"}, "--generate takes --node K=PATH[,PORT], not 'x'"},
      {{"--generate", "3", "--node"}, "--node needs K=PATH[,PORT]"},
      {{"--generate", "3", "--node", "c:\\x"}, "not K=PATH[,PORT]: 'c:\\x'"},
      {{"--generate", "3", "--node", "1=c:\\x"},
       "no node 1 asked among 3 files (--node is for nodes 2 to the number of files)"},
      {{"--generate", "3", "--node", "4=c:\\x"},
       "no node 4 asked among 3 files (--node is for nodes 2 to the number of files)"},
      {{"--generate", "3", "--node", "2=a", "--node", "2=b"}, "node 2 is given twice"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parsed(c.args);
    EXPECT_EQ(line.action, CommandAction::Wrong) << c.complaint;
    EXPECT_EQ(line.complaint, c.complaint);
  }
}

TEST(ScriptCommandLine, HelpNamesTheScriptOptions) {
  const std::string help = help_text();
  for (const char* word : {"--show [FILE]", "--set N=VALUE [N=VALUE ...] [FILE]",
                           "--generate COUNT [--node K=PATH[,PORT] ...]", "code page 437"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // The usage text is a string of its own, so an option added to the help has to be added there
  // too.
  EXPECT_NE(usage_text().find("cfgedit --set N=VALUE"), std::string::npos);
}

}  // namespace
}  // namespace bingo::cfgedit
