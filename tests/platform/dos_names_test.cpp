/*
 * Checks the name rules that need no disk: when two names are the same to DOS, which of several
 * host spellings is chosen, and which names mean a device. The tables pair each rule with near
 * misses, since a rule that is too wide would match the wrong file or refuse an ordinary one.
 */
#include "platform/files/dos_names.h"

#include <gtest/gtest.h>

namespace bingo::platform {
namespace {

TEST(DosNamesMatch, FoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool match;
  };
  const Case cases[] = {
      {"Bingo.000", "BINGO.000", true},
      {"Bingo.000", "bingo.000", true},
      {"Winners", "WINNERS", true},
      {"Bingo.000", "Bingo.00", false},
      {"Bingo.000", "Bingo_000", false},
      {"[x]", "{X}", false},             // 5Bh/7Bh differ by 20h but are not letters
      {"\x81" "a", "\xA1" "A", false},   // bytes above 7Fh are compared as they are
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_names_match(c.a, c.b), c.match) << c.a << " / " << c.b;
}

TEST(ChooseDosMatch, ExactSpellingWinsThenSmallestBytes) {
  const std::vector<std::string> host = {"bingo.000", "BINGO.000", "Bingo.000", "Other"};
  EXPECT_EQ(choose_dos_match("Bingo.000", host), "Bingo.000");
  EXPECT_EQ(choose_dos_match("bingo.000", host), "bingo.000");
  // All three spellings match and none is exact. At the second byte I (49h) sorts before i (69h),
  // so BINGO.000 is chosen.
  EXPECT_EQ(choose_dos_match("BiNgO.000", host), "BINGO.000");
  EXPECT_EQ(choose_dos_match("bingo.001", host), std::nullopt);
}

TEST(DosDeviceNames, AnyExtensionAndCase) {
  struct Case {
    const char* name;
    bool device;
  };
  // What follows a dot or colon is ignored, but the part before it must fit whole: LPT1 is a
  // device, LPT10 and PRN2 are not.
  const Case cases[] = {
      {"LPT1", true},    {"Lpt1:Bin", true}, {"lpt2.txt", true}, {"PRN", true},    {"con", true},
      {"NUL", true},     {"Aux.Dat", true},  {"COM1", true},     {"COM9", true},   {"CLOCK$", true},
      {"LPT0", false},   {"LPT10", false},   {"COM", false},     {"CONFIG", false}, {"Bingo.000", false},
      {"NULL", false},   {"PRN2", false},    {"Winners", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_dos_device_name(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace bingo::platform
