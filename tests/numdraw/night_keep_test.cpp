// Where a night keeps what it replaced: the setting first, then systemd's state directory,
// then the XDG one, then the home; and one directory per game directory, whose name can
// neither lead out of the state directory nor be shared by two game directories.

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>

#include "numdraw/night_keep.h"

namespace bingo::numdraw {
namespace {

TEST(NightKeep, ThePlaceFollowsTheSettingsInTurn) {
  const std::string home = "/tmp";  // a home the account owns when the test runs as its owner
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string root;
    bool trouble;
  } cases[] = {
      {"the setting", {{"BINGO_STATE_DIR", "/srv/state"}, {"STATE_DIRECTORY", "/var/lib/bingo"}}, "/srv/state", false},
      {"a relative setting", {{"BINGO_STATE_DIR", "state"}, {"XDG_STATE_HOME", "/x"}}, "", true},
      {"systemd's, first of a list", {{"STATE_DIRECTORY", "/var/lib/bingo:/var/lib/other"}, {"XDG_STATE_HOME", "/x"}},
       "/var/lib/bingo", false},
      {"XDG", {{"XDG_STATE_HOME", "/home/bbs/.state"}}, "/home/bbs/.state/bingo", false},
      {"a relative XDG is ignored", {{"XDG_STATE_HOME", "state"}, {"HOME", home}}, "", false},
  };
  for (const auto& c : cases) {
    const KeepPlace place = keep_place_from_environment([&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    if (std::string(c.what) == "a relative XDG is ignored") {
      EXPECT_TRUE(place.root.ends_with("/.local/state/bingo")) << place.root;
      continue;
    }
    EXPECT_EQ(place.root, c.root) << c.what;
    EXPECT_EQ(!place.trouble.empty(), c.trouble) << c.what;
  }
}

TEST(NightKeep, EachGameDirectoryHasANameOfItsOwn) {
  EXPECT_EQ(keep_key("/srv/bbs/doors/bingo"), "srv%2Fbbs%2Fdoors%2Fbingo");
  // A name the escaping could make twice, or one that leads up.
  EXPECT_NE(keep_key("/srv/a-b"), keep_key("/srv/a%2Db"));
  EXPECT_NE(keep_key("/.."), "..");
  EXPECT_NE(keep_key("/"), "");
  const std::string deep = "/" + std::string(300, 'x');
  const std::string deeper = deep + "y";
  EXPECT_LE(keep_key(deep).size(), 200u);
  EXPECT_NE(keep_key(deep), keep_key(deeper));
  for (const std::string& path : {std::string("/srv/bbs/doors/bingo"), deep, std::string("/a/../b c\n")}) {
    EXPECT_EQ(keep_key(path).find('/'), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace bingo::numdraw
