/*
 * Checks the sysop's configuration as a text file of 18 lines, one value per line, by writing a
 * Config to bytes and reading bytes back into one. Values are compared as text, so blanks, leading
 * zeros and letter case all count. The bulletin paths of the last two lines are also read straight
 * from the bytes by a second reader, whose cases are mostly built with the writer.
 */
#include "gamefiles/config_file.h"

#include <gtest/gtest.h>

namespace bingo::gamefiles {
namespace {

// The three empty lines after the path are the BBS name and the sysop's first and last names; they
// must stay, since a value is known only by its line number.
const char kDefaultFile[] =
    "C:\\PCB\\PCBOARD.SYS\r\n\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n0\r\nN\r\n0\r\n"
    "No Bulletins\r\nNo Bulletins\r\n";

TEST(ConfigFile, DefaultFileBytesAndReadBack) {
  EXPECT_EQ(write_config(Config::defaults()), kDefaultFile);
  Config read = read_config(kDefaultFile);
  EXPECT_EQ(read, Config::defaults());
  EXPECT_EQ(read.bbs_name, "");
  EXPECT_EQ(read.sysop_last_name, "");
}

TEST(ConfigFile, CommaAndQuoteStayInTheirLineAndBlanksAreDropped) {
  Config config = Config::defaults();
  config.bbs_name = "  The \"Best\", Board  ";
  config.sysop_first_name = "Ann";
  config.max_buy = " 07 ";
  std::string bytes = write_config(config);
  // The leading line end in the pattern proves that the outer blanks went and no quoting was
  // added.
  EXPECT_NE(bytes.find("\r\nThe \"Best\", Board\r\nAnn\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n07\r\n"), std::string::npos);
  Config read = read_config(bytes);
  EXPECT_EQ(read.bbs_name, "The \"Best\", Board");
  EXPECT_EQ(read.sysop_first_name, "Ann");
  EXPECT_EQ(read.max_buy, "07");
  EXPECT_EQ(read.ansi_bulletin_path, "No Bulletins");
}

TEST(ConfigFile, ShortFileLineEndsCtrlZAndExtraLines) {
  // LF, CR and CRLF each end a line here, and fields past the last line read as empty.
  Config shortfile = read_config("A\nB\rC\r\n");
  EXPECT_EQ(shortfile.pcboard_sys_path, "A");
  EXPECT_EQ(shortfile.bbs_name, "B");
  EXPECT_EQ(shortfile.sysop_first_name, "C");
  EXPECT_EQ(shortfile.sysop_last_name, "");
  EXPECT_EQ(shortfile.ansi_bulletin_path, "");
  std::string long_file;
  for (int i = 1; i <= 20; ++i) long_file += "v" + std::to_string(i) + "\r\n";
  EXPECT_EQ(read_config(long_file).ansi_bulletin_path, "v18");
  // Ctrl-Z ends the file, so the Y after it is never read.
  EXPECT_EQ(read_config("X\r\n\x1AY\r\n").bbs_name, "");
}

TEST(ConfigFile, FileNames) {
  EXPECT_EQ(kSingleConfigName, "Bingo.CFG");
  EXPECT_EQ(node_config_name(1), "Bingo1.CFG");
  EXPECT_EQ(node_config_name(12), "Bingo12.CFG");
}

std::string with_lines_17_18(const std::string& l17, const std::string& l18) {
  Config config = Config::defaults();
  config.text_bulletin_path = l17;
  config.ansi_bulletin_path = l18;
  return write_config(config);
}

TEST(ConfigFile, BulletinPathsOfLines17And18) {
  struct Case {
    std::string bytes;
    bool none;
    std::string text_path;
    std::string ansi_path;
  };
  const Case cases[] = {
      {kDefaultFile, true, "NO BULLETINS", ""},
      {with_lines_17_18("news.txt", "x.ans"), true, "NEWS.TXT", ""},  // a path beginning with N
      {with_lines_17_18("c:\\pcb\\gen\\bingo", "c:\\pcb\\gen\\bingog"), false, "C:\\PCB\\GEN\\BINGO",
       "c:\\pcb\\gen\\bingog"},
      {with_lines_17_18("  c:\\b.txt  ", "No Bulletins"), false, "C:\\B.TXT", "No Bulletins"},
      {with_lines_17_18("", "x"), true, "", ""},
      {"1\r\n2\r\n", true, "", ""},
  };
  for (const auto& c : cases) {
    BulletinPaths paths = read_bulletin_paths(c.bytes);
    EXPECT_EQ(paths.none, c.none) << c.text_path;
    EXPECT_EQ(paths.text_bulletin_path, c.text_path);
    EXPECT_EQ(paths.ansi_bulletin_path, c.ansi_path);
  }
}

}  // namespace
}  // namespace bingo::gamefiles
