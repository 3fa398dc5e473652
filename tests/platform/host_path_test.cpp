#include "platform/host/host_path.h"

#include <gtest/gtest.h>

namespace bingo::platform {
namespace {

// One slash between the directory and the name, whatever the directory ends in; and the
// halves of what was joined are the directory and the name again.
TEST(HostPath, JoinsADirectoryAndANameWithOneSlash) {
  struct Case {
    const char* directory;
    const char* name;
    const char* joined;
    const char* parent;  // what parent_directory gives back
  };
  const Case cases[] = {
      {"/home/bbs/game", "Bingo.000", "/home/bbs/game/Bingo.000", "/home/bbs/game"},
      {"/home/bbs/game/", "Bingo.000", "/home/bbs/game/Bingo.000", "/home/bbs/game"},
      {"/", ".bingo-night.journal", "/.bingo-night.journal", "/"},
      {"", "Bingo.000", "/Bingo.000", "/"},  // an empty directory is the root
      {"game", "Bingo.000", "game/Bingo.000", "game"},
      {"/var/lib/bingo", "bbs", "/var/lib/bingo/bbs", "/var/lib/bingo"},
      {"/home/bbs", ".local/state/bingo", "/home/bbs/.local/state/bingo", "/home/bbs/.local/state"},
      {"/a//", "b", "/a//b", "/a/"},  // only one slash is ever added, none taken away
  };
  for (const Case& c : cases) {
    const std::string joined = join_host_path(c.directory, c.name);
    EXPECT_EQ(joined, c.joined) << c.directory << " + " << c.name;
    EXPECT_EQ(parent_directory(joined), c.parent) << joined;
  }
}

TEST(HostPath, TakesAPathApartIntoItsDirectoryAndName) {
  struct Case {
    const char* path;
    const char* parent;
    const char* leaf;
  };
  const Case cases[] = {
      {"/home/bbs/game/Bingo.000", "/home/bbs/game", "Bingo.000"},
      {"/Bingo.000", "/", "Bingo.000"},
      {"Bingo.000", ".", "Bingo.000"},
      {"/home/bbs/game/", "/home/bbs/game", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parent_directory(c.path), c.parent) << c.path;
    EXPECT_EQ(leaf_name(c.path), c.leaf) << c.path;
  }
}

}  // namespace
}  // namespace bingo::platform
