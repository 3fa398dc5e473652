/*
 * Checks how a board's settings file is turned into settings, first as plain text and then as a
 * file on disk. parse_board_settings fills a map or returns a fault that names the line.
 * read_board_settings finds the file through the lookup it is given and hands back path, values
 * and problem together. with_board_settings then makes a second lookup that asks the environment
 * first and the file's values after it. BINGO_BOARD comes from lookups the tests build themselves,
 * so a board set up on the host does not decide which file is read.
 */
#include "platform/files/board_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

TEST(BoardSettings, LinesOfNamesAndValuesWithCommentsAndBlankLines) {
  const struct {
    const char* what;
    const char* bytes;
    const char* fault;  // "" when the file reads
    std::map<std::string, std::string> values;
  } kCases[] = {
      {"the example file", "# the board\nBINGO_DRIVE_C=/srv/bbs\n\n  ; also a comment\nBINGO_RUN_AS=bbsdoor\n", "",
       {{"BINGO_DRIVE_C", "/srv/bbs"}, {"BINGO_RUN_AS", "bbsdoor"}}},
      {"CR LF line ends and blanks around", "BINGO_LPT1 = /dev/usb/lp0 \r\n", "", {{"BINGO_LPT1", "/dev/usb/lp0"}}},
      {"quotes as EnvironmentFile= takes them", "BINGO_DRIVE_D=\"/srv/my board\"\nBINGO_DRIVE_E='/e'\n", "",
       {{"BINGO_DRIVE_D", "/srv/my board"}, {"BINGO_DRIVE_E", "/e"}}},
      {"an empty value stays a value", "BINGO_DRIVE_A=\n", "", {{"BINGO_DRIVE_A", ""}}},
      {"the last of two wins", "BINGO_RUN_AS=a\nBINGO_RUN_AS=b\n", "", {{"BINGO_RUN_AS", "b"}}},
      {"no line end at the end", "BINGO_RUN_AS=a", "", {{"BINGO_RUN_AS", "a"}}},
      {"a line without =", "BINGO_RUN_AS=a\nBINGO_DRIVE_C\n", "line 2: no \"=\"", {}},
      {"a name of another program", "HOME=/root\n", "line 1: \"HOME\" is no setting of numdraw or cfgedit", {}},
      {"a name with a small letter", "BINGO_drive_c=/x\n", "line 1: \"BINGO_drive_c\" is no setting of numdraw or cfgedit", {}},
      {"the prefix alone", "BINGO_=x\n", "line 1: \"BINGO_\" is no setting of numdraw or cfgedit", {}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    std::map<std::string, std::string> values;
    EXPECT_EQ(parse_board_settings(k.bytes, values), k.fault);
    // The map is compared just for files that read. After a fault its contents are left open, even
    // where a good line came before the bad one.
    if (std::string(k.fault).empty()) {
      EXPECT_EQ(values, k.values);
    }
  }
}

// The file BINGO_BOARD names must be there; the default may be missing. A setting of the
// environment wins over the file's.
TEST(BoardSettings, TheEnvironmentWinsAndANamedFileMustBeThere) {
  bingo::testing::ScratchDir dir;
  dir.write("board", "BINGO_DRIVE_C=/srv/bbs\nBINGO_RUN_AS=bbsdoor\n");
  const std::string path = (dir.path() / "board").string();
  // Sets the mode whatever the umask gave: when the test runs as root, the reader refuses a file
  // that the group or others may write.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  std::map<std::string, std::string> environment = {{"BINGO_BOARD", path}, {"BINGO_RUN_AS", "nightly"}};
  // Captures the map by reference, so the later assignments to BINGO_BOARD reach the same lookup.
  // The pointer it returns lasts until that entry changes.
  const EnvironmentLookup lookup = [&](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  const BoardSettings board = read_board_settings(lookup);
  ASSERT_EQ(board.problem, "");
  EXPECT_EQ(board.path, path);
  // BINGO_RUN_AS stands in both places and the environment's "nightly" wins; BINGO_DRIVE_C comes
  // from the file; BINGO_DRIVE_D is in neither and stays null.
  const EnvironmentLookup setting = with_board_settings(lookup, board);
  EXPECT_STREQ(setting("BINGO_DRIVE_C"), "/srv/bbs");
  EXPECT_STREQ(setting("BINGO_RUN_AS"), "nightly");
  EXPECT_EQ(setting("BINGO_DRIVE_D"), nullptr);

  environment["BINGO_BOARD"] = (dir.path() / "missing").string();
  EXPECT_NE(read_board_settings(lookup).problem.find("missing cannot be read"), std::string::npos);
  dir.write("bad", "BINGO_RUN_AS\n");
  environment["BINGO_BOARD"] = (dir.path() / "bad").string();
  EXPECT_NE(read_board_settings(lookup).problem.find("bad, line 1: no \"=\""), std::string::npos);
}

// Root reads only a file of root's that no one else may write: another account's file
// would choose root's drives and account.
TEST(BoardSettings, RootReadsOnlyAFileNoOtherAccountMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "the rule is root's: run as root";
  bingo::testing::ScratchDir dir;
  dir.write("board", "BINGO_RUN_AS=root\n");
  const std::string path = (dir.path() / "board").string();
  const EnvironmentLookup lookup = [&](const char* name) -> const char* {
    // The string_view compares the characters; == on two char pointers would compare addresses.
    return std::string_view(name) == "BINGO_BOARD" ? path.c_str() : nullptr;
  };
  // 0664 adds the group's write bit and 0646 that of others. The last case has a harmless mode and
  // fails on its owner alone.
  const struct {
    mode_t mode;
    uid_t owner;
    bool read;
  } kCases[] = {{0644, 0, true}, {0600, 0, true}, {0664, 0, false}, {0646, 0, false}, {0644, 1, false}};
  for (const auto& k : kCases) {
    // The trace shows the mode in decimal: 0644 appears as 420.
    SCOPED_TRACE(std::to_string(k.mode) + " owned by " + std::to_string(k.owner));
    ASSERT_EQ(::chown(path.c_str(), k.owner, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), k.mode), 0);
    const BoardSettings board = read_board_settings(lookup);
    EXPECT_EQ(board.problem.empty(), k.read) << board.problem;
    // A refused file must hand over no values either, so a caller that overlooks the problem still
    // gets nothing from it.
    EXPECT_EQ(board.values.count("BINGO_RUN_AS"), k.read ? 1u : 0u);
  }
}

}  // namespace
}  // namespace bingo::platform
