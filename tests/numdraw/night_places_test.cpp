#include <gtest/gtest.h>

#include "night_fixture.h"
#include "numdraw/keeping/night_places.h"
#include "support/failing_files.h"

namespace bingo::numdraw {
namespace {

using testing::config_with_bulletins;
using testing::NightCase;

const std::string kCallingStats = " 3  5  3  1  0  50  12  0  2  0 \r\n";

// Lines 17 and 18 that DOS reads as one file: the night would write two host files that
// the board's DOS side cannot tell apart, so it stops before it writes anything, whether
// the files are there yet or not. Line 17 is read in upper case, line 18 as it stands.
TEST(NightPlaces, TwoBulletinsOfOneDosNameAreRefusedThereYetOrNot) {
  struct Case {
    const char* what;
    const char* line17;
    const char* line18;
    std::vector<std::string> there;  // made before the night
    const char* message;
  };
  const Case kCases[] = {
      {"neither there", "BLT.TXT", "blt.txt", {},
       "Message: The bulletin of configuration line 17, BLT.TXT, would be written over the bulletin of line 18: "
       "nothing was written."},
      {"both there, one spelling each", "BLT.TXT", "blt.txt", {"BLT.TXT", "blt.txt"},
       "Message: The bulletin of configuration line 17, BLT.TXT, would be written over the bulletin of line 18: "
       "nothing was written."},
      {"one there", "BLT.TXT", "blt.txt", {"blt.txt"},
       "Message: The bulletin of configuration line 17, BLT.TXT, would be written over the bulletin of line 18: "
       "nothing was written."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    NightCase night;
    std::vector<std::pair<std::string, std::string>> extra;
    for (const std::string& name : c.there) extra.emplace_back(name, "old bulletin\r\n");
    night.setup(config_with_bulletins(c.line17, c.line18), kCallingStats, 3, extra);
    EXPECT_EQ(night.run(), std::vector<std::string>{});
    EXPECT_EQ(night.status, exit_status::kFileTrouble);
    EXPECT_TRUE(night.f.transcript_has(c.message));
  }
}

TEST(NightPlaces, TwoBulletinsOfTwoNamesAreWritten) {
  NightCase night;
  night.setup(config_with_bulletins("BLT.TXT", "bltg.txt"), kCallingStats, 3);
  night.run();
  EXPECT_EQ(night.status, exit_status::kRan);
  EXPECT_TRUE(night.f.dir.exists("BLT.TXT"));
  EXPECT_TRUE(night.f.dir.exists("bltg.txt"));
}

// A game directory that cannot be listed may hide a second spelling of a game file: that
// is no directory without one, and the night stops there.
TEST(NightPlaces, AGameDirectoryThatCannotBeListedStopsTheNight) {
  testing::NightFixture f;
  f.dir.write("Bingo.CFG", config_with_bulletins("No Bulletins", "No Bulletins"));
  f.night->settings.config_name = "BINGO.CFG";
  StepResult result = StepResult::GoOn;
  {
    bingo::testing::NoFreeDescriptor crowded;
    result = check_night_places(*f.night);
  }
  EXPECT_EQ(result, StepResult::EndNight);
  EXPECT_EQ(f.night->exit_status, exit_status::kFileTrouble);
  EXPECT_TRUE(f.transcript_has("Message: The game directory " + f.host.files.host_directory() +
                               " cannot be listed: too many open files (see ulimit -n); nothing was written."));
}

}  // namespace
}  // namespace bingo::numdraw
