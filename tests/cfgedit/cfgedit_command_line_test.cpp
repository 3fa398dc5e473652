/*
 * Checks how the editor's command line is read and what its help text holds. A table of argument
 * lists goes through parse_command_line, which must give back an action and, for a refused
 * argument, the exact complaint. The help text is then searched for its options and settings and
 * measured line by line.
 */
#include "cfgedit/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace bingo::cfgedit {
namespace {

TEST(CfgeditCommandLine, TheFirstArgumentDecides) {
  const struct {
    std::vector<const char*> args;
    CommandAction action;
    const char* complaint;
  } cases[] = {
      {{}, CommandAction::Run, ""},
      {{"-h"}, CommandAction::Help, ""},
      {{"--help"}, CommandAction::Help, ""},
      {{"-V"}, CommandAction::Version, ""},
      {{"--version"}, CommandAction::Version, ""},
      {{"--help", "--bogus"}, CommandAction::Help, ""},
      {{"-V", "-h"}, CommandAction::Version, ""},
      {{"--bogus"}, CommandAction::Wrong, "unknown option '--bogus'"},
      {{"-v"}, CommandAction::Wrong, "unknown option '-v'"},
      {{"--bogus", "--help"}, CommandAction::Wrong, "unknown option '--bogus'"},
      // The editor takes no file: a name is refused rather than ignored.
      {{"Bingo.CFG"}, CommandAction::Wrong, "no arguments are taken ('Bingo.CFG')"},
      {{"-"}, CommandAction::Wrong, "no arguments are taken ('-')"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse_command_line(c.args);
    // front() on an empty list is undefined, so the case without arguments needs a label of its
    // own.
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.complaint, c.complaint) << shown;
  }
}

TEST(CfgeditCommandLine, HelpListsTheOptionsAndTheSettings) {
  const std::string help = help_text();
  // A search backwards from position 0 can match only there, so the help must open with the usage
  // text.
  EXPECT_EQ(help.rfind(usage_text(), 0), 0u);
  for (const char* word : {"-h, --help", "-V, --version", "BINGO_DRIVE_A", "BINGO_DRIVE_Z", "BINGO_RUN_AS",
                           "BINGO_MOUSE", "TERM", "COLORTERM", "LANG", "LC_ALL", "LC_CTYPE", "bingo.MNU", "cfgedit(1)"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // Every line fits an 80-column terminal.
  std::size_t start = 0;
  // start moves to the character after each newline, so end - start is the line's length without
  // its newline.
  for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start = end + 1)) {
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace bingo::cfgedit
