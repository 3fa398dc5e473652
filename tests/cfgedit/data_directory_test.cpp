/*
 * Checks which directories are searched for the data files, how the outcome is told to the user,
 * and how a host directory gets its DOS name. data_places turns a PlaceSources and a drive map
 * into an ordered list of DataPlace. The two reports read such a list together with a MenuSearch;
 * both are written by hand here, so those tests need no files on disk.
 */
#include "cfgedit/data_directory.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace bingo::cfgedit {
namespace {

// Drive C is the scratch directory, so every place below it has a DOS name and a place
// outside it has none.
struct PlacesFixture {
  // Must stay declared before drives: members are initialised in order of declaration, and the
  // drive map is built from this directory's path.
  bingo::testing::ScratchDir dir;
  platform::DriveMap drives = bingo::testing::drive_c_at(dir.str());
  std::string at(const std::string& below) const { return dir.str() + "/" + below; }
};

// What one DataPlace must hold. The paths are compared as plain strings, so the closing backslash
// of a DOS name counts.
struct Expected {
  PlaceKind kind;
  std::string host;
  std::string dos;
};

void expect_places(const std::vector<DataPlace>& places, const std::vector<Expected>& expected, const char* name) {
  // A failed ASSERT returns from this helper only: the loop below never indexes past the shorter
  // list, and the caller goes on to its next case.
  ASSERT_EQ(places.size(), expected.size()) << name;
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].kind, expected[i].kind) << name << " place " << i;
    EXPECT_EQ(places[i].host_directory, expected[i].host) << name << " place " << i;
    EXPECT_EQ(places[i].dos_directory, expected[i].dos) << name << " place " << i;
  }
}

TEST(DataPlaces, InOrderEachDirectoryOnce) {
  PlacesFixture f;
  const std::string game = f.at("game");
  const std::string build = f.at("src/build");
  const std::string share = f.at("usr/share/bingo");
  // A Linux path is the current drive's on Windows, where it is named with its drive.
  const std::string outside = std::filesystem::weakly_canonical("/usr/local/share/bingo").generic_string();
  const struct {
    const char* name;
    // In order: the current directory, the program's path, the installed directory relative to the
    // program's own, and the configured directory. With the program at usr/bin/cfgedit,
    // "../share/bingo" comes to usr/share/bingo; without a program path neither the Program nor
    // the Installed place can be formed.
    PlaceSources sources;
    // A directory that comes up twice keeps its first kind. In the build tree the program's
    // directory is already there as Current, and a configured path that differs from the installed
    // one only by a closing slash adds nothing.
    std::vector<Expected> expected;
  } cases[] = {
      {"an installed program",
       {game, f.at("usr/bin/cfgedit"), "../share/bingo", "/usr/local/share/bingo"},
       {{PlaceKind::Current, game, ""},
        {PlaceKind::Program, f.at("usr/bin"), "C:\\usr\\bin\\"},
        {PlaceKind::Installed, share, "C:\\usr\\share\\bingo\\"},
        // Outside drive C: no DOS name, so it cannot be looked in.
        {PlaceKind::Configured, outside, ""}}},
      {"a build tree's program run in its own directory",
       {build, build + "/cfgedit", "../share/bingo", share},
       {{PlaceKind::Current, build, ""},
        {PlaceKind::Installed, f.at("src/share/bingo"), "C:\\src\\share\\bingo\\"},
        {PlaceKind::Configured, share, "C:\\usr\\share\\bingo\\"}}},
      {"the installed directory is the configured one",
       {game, f.at("usr/bin/cfgedit"), "../share/bingo", share + "/"},
       {{PlaceKind::Current, game, ""},
        {PlaceKind::Program, f.at("usr/bin"), "C:\\usr\\bin\\"},
        {PlaceKind::Installed, share, "C:\\usr\\share\\bingo\\"}}},
      {"no program path", {game, "", "../share/bingo", share},
       {{PlaceKind::Current, game, ""}, {PlaceKind::Configured, share, "C:\\usr\\share\\bingo\\"}}},
      {"nothing configured", {game, build + "/cfgedit", "", ""},
       {{PlaceKind::Current, game, ""}, {PlaceKind::Program, build, "C:\\src\\build\\"}}},
  };
  for (const auto& c : cases) expect_places(data_places(f.drives, c.sources), c.expected, c.name);
}

TEST(DataPlaces, OnlyTheCurrentDirectoryNeedsNoDrive) {
  const DataPlace current{PlaceKind::Current, "/anywhere", ""};
  const DataPlace undriven{PlaceKind::Program, "/anywhere", ""};
  // Same kind and host directory as undriven, so only the DOS name can account for the different
  // answer.
  const DataPlace driven{PlaceKind::Program, "/anywhere", "C:\\anywhere\\"};
  EXPECT_TRUE(current.reachable());
  EXPECT_FALSE(undriven.reachable());
  EXPECT_TRUE(driven.reachable());
}

TEST(MenuSearchReport, NamesEveryPlaceLookedAtAndWhatWasThere) {
  // The third place has no DOS name and stands in the middle, so the report has to give its reason
  // and still go on to the place after it.
  const std::vector<DataPlace> places = {
      {PlaceKind::Current, "/srv/game", ""},
      {PlaceKind::Program, "/home/sysop/bingo/build", "C:\\home\\sysop\\bingo\\build\\"},
      {PlaceKind::Configured, "/opt/bingo", ""},
      {PlaceKind::Installed, "/usr/share/bingo", "C:\\usr\\share\\bingo\\"},
  };
  const std::string head = "cfgedit: no menu file could be loaded; bingo.MNU was looked for in:\n";
  const std::string here = "  /srv/game (the current directory): not there\n";
  // Left open after the colon, as is share below: each case appends its own outcome for that
  // place.
  const std::string build = "  /home/sysop/bingo/build (the program's directory): ";
  const std::string opt =
      "  /opt/bingo (the configured data directory): on no DOS drive (see BINGO_DRIVE_x)\n";
  const std::string share = "  /usr/share/bingo (the installed data directory): ";
  const struct {
    const char* name;
    // The number of places gone through, whether a file was found, and the load status. The status
    // belongs to the last place counted: {2, true, -13} ends the report at the program's directory
    // with "damaged", the place before it is "not there", and the last two are not named.
    MenuSearch search;
    std::string expected;
  } cases[] = {
      {"none anywhere", {4, false, -2}, head + here + build + "not there\n" + opt + share + "not there\n"},
      {"a damaged one beside the program", {2, true, -13}, head + here + build + "there, but damaged or not a menu file\n"},
      {"an unreadable installed one", {4, true, -5},
       head + here + build + "not there\n" + opt + share + "there, but it cannot be read: Access denied\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(menu_search_report(places, c.search), c.expected) << c.name;
}

// The game directory's own menu or help file passed over for a copy further on: each is
// told with its cause and the copy that served; nothing passed over, nothing told.
TEST(PassedOverReport, TellsWhyAndWhichCopyServed) {
  const std::vector<DataPlace> places = {
      {PlaceKind::Current, "/srv/game", ""},
      {PlaceKind::Installed, "/usr/share/bingo", "C:\\usr\\share\\bingo\\"},
  };
  // The 2 is a count of places, while menu_place below is an index from 0: place 1 is the second
  // entry, /usr/share/bingo, whose path the report must name.
  MenuSearch menu{2, true, 0};
  menu.menu_passed_over = true;
  menu.menu_status = -13;
  menu.menu_place = 1;
  // Here the search for the menu ended at the first place, and only the help file came from
  // further on, so the count stays 1 while help_place points at the second entry.
  MenuSearch help{1, true, 0};
  help.help_passed_over = true;
  help.help_status = -5;
  help.help_place = 1;
  const struct {
    const char* name;
    MenuSearch search;
    std::string expected;
  } cases[] = {
      {"nothing passed over", MenuSearch{1, true, 0}, ""},
      {"a damaged menu file", menu,
       "cfgedit: the game directory's bingo.MNU was not used (it is damaged or not a menu file); the copy in "
       "/usr/share/bingo was.\n"},
      {"an unreadable help file", help,
       "cfgedit: the game directory's help file was not used (it cannot be read: Access denied); the copy in "
       "/usr/share/bingo was.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(passed_over_report(places, c.search), c.expected) << c.name;
}

TEST(DosDirectory, NamesAHostDirectoryThroughTheDrives) {
  platform::DriveMap drives;
  drives.roots[platform::kDriveC] = "/srv/bbs";
  // Index 3 is drive D. Its root lies inside drive C's, so a directory below it could be named
  // through either drive.
  drives.roots[3] = "/srv/bbs/doors";
  EXPECT_EQ(dos_directory_of(drives, "/srv/bbs"), "C:\\");
  // Closing slashes, however many, come out as a single backslash.
  EXPECT_EQ(dos_directory_of(drives, "/srv/bbs/gen//"), "C:\\gen\\");
  EXPECT_EQ(dos_directory_of(drives, "/srv/bbs/doors/bingo"), "D:\\bingo\\");
  // Below no drive's root the name is empty, which makes a place other than the current directory
  // unreachable.
  EXPECT_EQ(dos_directory_of(drives, "/usr/share/bingo"), "");
}

}  // namespace
}  // namespace bingo::cfgedit
