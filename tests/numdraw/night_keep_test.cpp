// Where a night keeps what it replaced: the setting first, then systemd's state directory,
// then the XDG one, then the home; and one directory per game directory, whose name can
// neither lead out of the state directory nor be shared by two game directories.

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>

#include "numdraw/keeping/night_keep.h"

namespace bingo::numdraw {
namespace {

KeepPlace place_for(const std::map<std::string, std::string>& environment) {
  return keep_place_from_environment([&](const char* name) -> const char* {
    const auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(NightKeep, ThePlaceFollowsTheSettingsInTurn) {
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
  };
  for (const auto& c : cases) {
    const KeepPlace place = place_for(c.environment);
    EXPECT_EQ(place.root, c.root) << c.what;
    EXPECT_EQ(!place.trouble.empty(), c.trouble) << c.what;
  }
  // Else the home: a relative XDG directory is no place, and a HOME that is another
  // account's (a run that gave up root) gives way to the account's own.
  const KeepPlace home = place_for({{"XDG_STATE_HOME", "state"}, {"HOME", "/nonexistent-home"}});
  EXPECT_TRUE(home.root.ends_with("/.local/state/bingo")) << home.root;
  EXPECT_FALSE(home.root.starts_with("/nonexistent-home")) << home.root;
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
