/*
 * Checks the two translations between DOS and host paths that need no file on disk. parse_dos_path
 * splits a DOS name into drive, root mark and components, and components_from_root joins them to a
 * current directory and works out the dots. drive_map_from_environment builds the table of drive
 * roots from settings, with drive_settings_problem naming a bad one, and drive_of_host_path goes
 * the other way, from a host path to a drive. The tests of the settings come in a Windows and a
 * POSIX form, because an absolute path looks different on each.
 */
#include "platform/files/dos_paths.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/files/drive_map.h"

namespace bingo::platform {
namespace {

using Components = std::vector<std::string>;

TEST(DosPaths, ParsesDriveRootAndComponents) {
  struct Case {
    std::string text;
    int drive;
    bool absolute;
    Components components;
  };
  // A drive of -1 means that the text names none. A drive without a slash after its colon is not
  // absolute: "D:news.txt" counts from D's current directory. Doubled and trailing slashes add no
  // empty components, and "." and ".." stay as they are for components_from_root to work out. The
  // length of 12 keeps the NUL and "junk" in the string, to show that the name ends at the NUL.
  const Case cases[] = {
      {"Bingo.000", -1, false, {"Bingo.000"}},
      {"C:\\PCB\\GEN\\NEWS.TXT", 2, true, {"PCB", "GEN", "NEWS.TXT"}},
      {"c:/pcb//gen/", 2, true, {"pcb", "gen"}},
      {"D:news.txt", 3, false, {"news.txt"}},
      {"\\PCB\\X", -1, true, {"PCB", "X"}},
      {"..\\GEN\\.\\N.TXT", -1, false, {"..", "GEN", ".", "N.TXT"}},
      {"Lpt1:Bin", -1, false, {"Lpt1:Bin"}},  // a colon past the first letter is no drive
      {std::string("Winners\0junk", 12), -1, false, {"Winners"}},
      {"Z:\\", 25, true, {}},
  };
  for (const Case& c : cases) {
    DosPath path = parse_dos_path(c.text);
    EXPECT_EQ(path.drive, c.drive) << c.text;
    EXPECT_EQ(path.absolute, c.absolute) << c.text;
    EXPECT_EQ(path.components, c.components) << c.text;
  }
}

TEST(DosPaths, DotsNeverClimbAboveTheRoot) {
  const Components current = {"PCB", "GAME"};
  struct Case {
    const char* text;
    Components from_root;
  };
  // From PCB\GAME, "..\GEN\NEWS.TXT" drops GAME and gives PCB, GEN, NEWS.TXT. With four "..", two
  // empty the list and the other two find nothing to drop. An absolute name starts from an empty
  // list and ignores the current directory.
  const Case cases[] = {
      {"Bingo.000", {"PCB", "GAME", "Bingo.000"}},
      {".\\Bingo.000", {"PCB", "GAME", "Bingo.000"}},
      {"..\\GEN\\NEWS.TXT", {"PCB", "GEN", "NEWS.TXT"}},
      {"..\\..\\..\\..\\etc\\passwd", {"etc", "passwd"}},
      {"C:\\..\\..\\secret", {"secret"}},
      {"\\PCB\\.\\GEN\\..\\GEN\\N", {"PCB", "GEN", "N"}},
      {"..\\..", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(components_from_root(parse_dos_path(c.text), current), c.from_root) << c.text;
}

EnvironmentLookup lookup(const std::map<std::string, std::string>& values) {
  // Copies the map into the function, since callers pass a temporary; the returned pointers last
  // as long as the lookup does. A missing name gives null and an empty value gives "", a
  // difference that matters because an empty setting removes a drive.
  return [values](const char* name) -> const char* {
    auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

#ifdef _WIN32
// On Windows every drive letter is the host's own drive unless a setting maps it, and a
// setting is a Windows path, kept with forward slashes.
TEST(DriveMapFromEnvironment, DefaultsAndSettings) {
  const DriveMap unset = drive_map_from_environment(lookup({}));
  EXPECT_EQ(unset.roots[platform::kDriveC], "C:") << "wine and Windows have a drive C";
  struct Case {
    const char* title;
    std::map<std::string, std::string> environment;
    int letter;
    std::string root;
  };
  // The root loses its trailing slash along with the backslashes, and a share keeps its two
  // leading slashes.
  const Case cases[] = {
      {"a folder of another drive", {{"BINGO_DRIVE_D", "Q:\\NONEXISTENT-BINGO\\BBS\\"}}, 3, "Q:/NONEXISTENT-BINGO/BBS"},
      {"a share", {{"BINGO_DRIVE_E", "\\\\server\\share\\bbs"}}, 4, "//server/share/bbs"},
      {"a drive removed", {{"BINGO_DRIVE_C", ""}}, 2, ""},
      {"a relative setting maps nothing (and stops the programs)", {{"BINGO_DRIVE_F", "relative\\dir"}}, 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drive_map_from_environment(lookup(c.environment)).roots[c.letter], c.root) << c.title;
  }
}

TEST(DriveMapFromEnvironment, ARelativeRootIsAProblem) {
  // An empty value is not a relative path: it removes the drive and is no problem.
  EXPECT_EQ(drive_settings_problem(lookup({{"BINGO_DRIVE_C", "D:\\BBS"}, {"BINGO_DRIVE_Z", ""}})), "");
  EXPECT_EQ(drive_settings_problem(lookup({{"BINGO_DRIVE_D", "srv/bbs"}})),
            "BINGO_DRIVE_D=srv/bbs is no absolute path (a drive's root starts with a drive letter and \":\\\", or "
            "is a \\\\server\\share)");
}

#else
TEST(DriveMapFromEnvironment, DefaultsAndSettings) {
  struct Case {
    const char* title;
    std::map<std::string, std::string> environment;
    std::map<int, std::string> roots;  // every other drive is absent
  };
  // C has the host's root by default. When C is mapped elsewhere or removed, Z takes "/" so that
  // the whole host stays within reach, unless BINGO_DRIVE_Z says otherwise. Doubled and trailing
  // slashes are taken out, and a root need not exist to be mapped.
  const Case cases[] = {
      {"nothing set: C is the host root", {}, {{2, "/"}}},
      {"C elsewhere: Z takes the root",
       {{"BINGO_DRIVE_C", "/nonexistent-bingo/bbs/"}},
       {{2, "/nonexistent-bingo/bbs"}, {25, "/"}}},
      {"C elsewhere and Z removed", {{"BINGO_DRIVE_C", "/nonexistent-bingo"}, {"BINGO_DRIVE_Z", ""}},
       {{2, "/nonexistent-bingo"}}},
      {"another drive beside the default", {{"BINGO_DRIVE_D", "/nonexistent-bingo//d"}}, {{2, "/"}, {3, "/nonexistent-bingo/d"}}},
      {"a relative setting maps nothing (and stops the programs)", {{"BINGO_DRIVE_D", "relative/dir"}}, {{2, "/"}}},
      {"C removed", {{"BINGO_DRIVE_C", ""}}, {{25, "/"}}},
  };
  for (const Case& c : cases) {
    DriveMap drives = drive_map_from_environment(lookup(c.environment));
    // All 26 letters are compared, so a drive that turns up without being asked for fails the test
    // too.
    for (int letter = 0; letter < 26; ++letter) {
      auto expected = c.roots.find(letter);
      EXPECT_EQ(drives.roots[letter], expected == c.roots.end() ? "" : expected->second)
          << c.title << ", drive " << static_cast<char>('A' + letter);
    }
  }
}

// A relative root is no root: the programs stop on it instead of leaving the drive out.
TEST(DriveMapFromEnvironment, ARelativeRootIsAProblem) {
  // The empty BINGO_DRIVE_Z removes a drive and must not be reported as a relative path.
  EXPECT_EQ(drive_settings_problem(lookup({{"BINGO_DRIVE_C", "/srv/bbs"}, {"BINGO_DRIVE_Z", ""}})), "");
  EXPECT_EQ(drive_settings_problem(lookup({{"BINGO_DRIVE_D", "srv/bbs"}})),
            "BINGO_DRIVE_D=srv/bbs is no absolute path (a drive's root starts with \"/\")");
}
#endif

TEST(DriveOfHostPath, LongestRootWins) {
  DriveMap drives;
  drives.roots[platform::kDriveC] = "/";
  drives.roots[3] = "/srv/bbs";
  drives.roots[4] = "/srv/bbs";  // same root as D: D wins
  struct Case {
    const char* path;
    int drive;
    const char* rest;
  };
  // A root matches whole components: "/srv/bbsx" begins with the letters of "/srv/bbs" but is
  // another directory, so it falls to C with the rest "srv/bbsx". The rest has no leading slash
  // and is empty at the root itself.
  const Case cases[] = {
      {"/srv/bbs/game", 3, "game"}, {"/srv/bbs", 3, ""}, {"/srv/bbsx", 2, "srv/bbsx"},
      {"/", 2, ""},                 {"/home/sysop", 2, "home/sysop"},
  };
  for (const Case& c : cases) {
    // Starts with a text of its own, so that a call which leaves rest alone when the path is the
    // root is caught.
    std::string rest = "untouched";
    EXPECT_EQ(drive_of_host_path(drives, c.path, rest), c.drive) << c.path;
    EXPECT_EQ(rest, c.rest) << c.path;
  }
  // With no drive at "/", a path outside the mapped root belongs to no drive and gives -1.
  DriveMap no_root;
  no_root.roots[3] = "/srv/bbs";
  std::string rest;
  EXPECT_EQ(drive_of_host_path(no_root, "/home", rest), -1);
}

}  // namespace
}  // namespace bingo::platform
