#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numdraw/command_line.h"
#include "numdraw/night/night.h"
#include "numdraw/start_up.h"

namespace bingo::numdraw {
namespace {

using platform::RecoveryMode;

// The options as the command line gives them, and the run they make: the mode, an undo's
// check, what the start-up does with an interrupted night, whether the run is a check, and
// the pause (EVENT is not given, so a run that pauses pauses 2 s).
TEST(RunModeOfTheCommandLine, EachCombinationOfOptionsMakesOneRun) {
  struct Case {
    std::vector<const char*> options;
    RunMode mode;
    bool undo_check;
    RecoveryMode interrupted;
    bool check;
    std::int16_t pause;
  };
  const Case cases[] = {
      {{}, RunMode::Night, false, RecoveryMode::Finish, false, 2},
      {{"--check"}, RunMode::Check, false, RecoveryMode::Finish, true, 0},
      {{"--recover"}, RunMode::Recover, false, RecoveryMode::Finish, false, 0},
      {{"--discard-interrupted"}, RunMode::Discard, false, RecoveryMode::Discard, false, 2},
      // A check throws nothing away: the discard is left out.
      {{"--check", "--discard-interrupted"}, RunMode::Check, false, RecoveryMode::Finish, true, 0},
      {{"--recover", "--discard-interrupted"}, RunMode::Recover, false, RecoveryMode::Discard, false, 0},
      // An undo tells in lines and sets its own pause; the command tail's stands until then.
      {{"--undo"}, RunMode::Undo, false, RecoveryMode::Finish, false, 2},
      {{"--undo", "--check"}, RunMode::Undo, true, RecoveryMode::Finish, true, 0},
      {{"--check", "--undo"}, RunMode::Undo, true, RecoveryMode::Finish, true, 0},
      {{"--undo", "--discard-interrupted"}, RunMode::Undo, false, RecoveryMode::Discard, false, 2},
      {{"--undo", "--check", "--discard-interrupted"}, RunMode::Undo, true, RecoveryMode::Finish, true, 0},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"numdraw"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back("bingo.cfg");
    std::string what;
    for (const char* option : c.options) what += std::string(option) + " ";
    SCOPED_TRACE(what);
    NightSettings settings;
    take_command_line(settings, parse_program_options(static_cast<int>(argv.size()), argv.data()));
    EXPECT_EQ(settings.mode, c.mode);
    EXPECT_EQ(settings.undo_check, c.undo_check);
    EXPECT_EQ(settings.interrupted_night, c.interrupted);
    EXPECT_EQ(is_check(settings), c.check);
    EXPECT_EQ(settings.pause_seconds, c.pause);
    EXPECT_EQ(settings.config_name, "BINGO.CFG");
  }
}

}  // namespace
}  // namespace bingo::numdraw
