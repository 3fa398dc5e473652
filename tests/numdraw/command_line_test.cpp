/*
 * Checks how numdraw reads its arguments, by two separate routes. On one, command_tail or
 * normalised_tail makes a single upper-case DOS tail, and config_file_name and parse_event_option
 * then read the name and the pause length from it. On the other, parse_program_options sorts argv
 * into flags, the unknown option and the remaining words, which keep their case. The tests are
 * tables of inputs and expected results and touch no files.
 */
#include "numdraw/command_line.h"

#include <gtest/gtest.h>

namespace bingo::numdraw {
namespace {

// Blanks before the name are dropped, those after it stay. The pause is 0 for an empty tail or
// when the rest of the tail, blanks aside, is exactly EVENT; otherwise it is 2, so "EVENTS" and
// "EVENT NOW" both pause.
TEST(CommandLine, TailNameAndPauses) {
  struct Case {
    const char* raw;
    const char* tail;
    const char* config;
    std::int16_t pause;
  };
  const Case cases[] = {
      {"", "", "", 0},
      {"   ", "", "", 0},
      {"Bingo.Cfg", "BINGO.CFG", "BINGO.CFG", 2},
      {"bingo.cfg event", "BINGO.CFG EVENT", "BINGO.CFG", 0},
      {"  Bingo.cfg Event", "BINGO.CFG EVENT", "BINGO.CFG", 0},
      {"BINGO.CFG     EVENT   ", "BINGO.CFG     EVENT   ", "BINGO.CFG", 0},
      {"BINGO.CFG EVENT NOW", "BINGO.CFG EVENT NOW", "BINGO.CFG", 2},
      {"BINGO.CFG EVENTS", "BINGO.CFG EVENTS", "BINGO.CFG", 2},
      {"BINGO.CFG ", "BINGO.CFG ", "BINGO.CFG", 2},
      {"bingo2.cfg event", "BINGO2.CFG EVENT", "BINGO2.CFG", 0},
  };
  for (const auto& c : cases) {
    // The name and the pause are read from the normalised tail, not the raw text, which is why
    // EVENT is matched in whatever case it was typed.
    std::string tail = normalised_tail(c.raw);
    EXPECT_EQ(tail, c.tail) << c.raw;
    EXPECT_EQ(config_file_name(tail), c.config) << c.raw;
    EXPECT_EQ(parse_event_option(tail), c.pause) << c.raw;
  }
}

TEST(CommandLine, ArgumentsAreJoinedAsADosTail) {
  const char* argv[] = {"numdraw", "bingo.cfg", "event"};
  EXPECT_EQ(command_tail(3, argv), "BINGO.CFG EVENT");
  const char* only[] = {"numdraw"};
  EXPECT_EQ(command_tail(1, only), "");
  // 0x84 is a small a with diaeresis, whose capital in CP437 is 0x8E, so the test fails if more
  // than a to z is raised. The escape ends at the n, which is no hex digit.
  const char* high[] = {"numdraw", "b\x84ngo.cfg"};  // CP437 letters stay as they are
  EXPECT_EQ(command_tail(2, high), "B\x84NGO.CFG");
}

TEST(CommandLine, OptionsStandAnywhereUntilTwoDashes) {
  struct Case {
    std::vector<const char*> args;
    bool help, version, quiet, check;
    // Empty when every option is known. An unknown one does not stop the parse: "-x -q" still sets
    // quiet.
    const char* unknown;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {{"Bingo.CFG", "EVENT"}, false, false, false, false, "", {"Bingo.CFG", "EVENT"}},
      {{"-q", "Bingo.CFG", "EVENT"}, false, false, true, false, "", {"Bingo.CFG", "EVENT"}},
      {{"--quiet", "--check", "Bingo.CFG"}, false, false, true, true, "", {"Bingo.CFG"}},
      {{"-h"}, true, false, false, false, "", {}},
      {{"--version"}, false, true, false, false, "", {}},
      {{"-V"}, false, true, false, false, "", {}},
      {{"--bogus", "Bingo.CFG"}, false, false, false, false, "--bogus", {"Bingo.CFG"}},
      {{"-x", "-q", "Bingo.CFG"}, false, false, true, false, "-x", {"Bingo.CFG"}},
      // After the file's name or EVENT, as a crontab line may put them.
      {{"Bingo.CFG", "EVENT", "-q"}, false, false, true, false, "", {"Bingo.CFG", "EVENT"}},
      {{"Bingo.CFG", "-q", "EVENT"}, false, false, true, false, "", {"Bingo.CFG", "EVENT"}},
      {{"Bingo.CFG", "EVENT", "--bogus"}, false, false, false, false, "--bogus", {"Bingo.CFG", "EVENT"}},
      // After "--" a word starting with "-" is no option; a lone "-" never is.
      {{"--", "-odd.cfg", "EVENT"}, false, false, false, false, "", {"-odd.cfg", "EVENT"}},
      {{"-q", "--", "Bingo.CFG", "-q"}, false, false, true, false, "", {"Bingo.CFG", "-q"}},
      {{"-", "EVENT"}, false, false, false, false, "", {"-", "EVENT"}},
  };
  for (const auto& c : cases) {
    // The program's name goes first because the parser takes argv[0] as no argument.
    std::vector<const char*> argv = {"numdraw"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProgramOptions options = parse_program_options(static_cast<int>(argv.size()), argv.data());
    const std::string what = c.args.empty() ? "" : c.args.front();
    EXPECT_EQ(options.help, c.help) << what;
    EXPECT_EQ(options.version, c.version) << what;
    EXPECT_EQ(options.quiet, c.quiet) << what;
    EXPECT_EQ(options.check, c.check) << what;
    EXPECT_EQ(options.unknown, c.unknown) << what;
    EXPECT_EQ(options.words, c.words) << what;
  }
}

TEST(CommandLine, UndoIsAnOptionLikeTheOthers) {
  const char* undo[] = {"numdraw", "-q", "--undo", "--check", "Bingo.CFG"};
  // The count has to match the array, which has no closing null as main's argv does.
  const ProgramOptions options = parse_program_options(5, undo);
  EXPECT_TRUE(options.undo);
  EXPECT_TRUE(options.check);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.words, std::vector<std::string>{"Bingo.CFG"});
  const char* night[] = {"numdraw", "Bingo.CFG", "--undo"};
  EXPECT_TRUE(parse_program_options(3, night).undo) << "after the file's name too";
}

}  // namespace
}  // namespace bingo::numdraw
