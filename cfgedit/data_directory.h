#pragma once
// Where the editor looks for its menu file bingo.MNU (and the help file beside it), in
// order: the current directory, the program's own directory (so a program in a build tree
// finds the files built beside it), the data directory installed beside the program
// (bin/../share/bingo) and the one named when the build was configured. And what is said
// below "Menu loading error" when none of them served.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

enum class PlaceKind { Current, Program, Installed, Configured };

struct DataPlace {
  PlaceKind kind = PlaceKind::Current;
  // As the sysop knows it; for the current directory also empty in the tests.
  std::string host_directory;
  // The directory as the DOS layer names it, ending in "\". Empty for the current
  // directory (its files are named without a directory) and for a directory that no
  // drive holds.
  std::string dos_directory;

  bool reachable() const { return kind == PlaceKind::Current || !dos_directory.empty(); }
};

// What the places are made from: the host's current directory, the program's own path
// (/proc/self/exe), the installed data directory relative to the program's directory, and
// the data directory named when the build was configured. Empty parts give no place.
struct PlaceSources {
  std::string current_directory;
  std::string program_path;
  std::string relative_data_directory;
  std::string configured_data_directory;
};

// The places in the order they are tried; a directory reached twice is tried once.
std::vector<DataPlace> data_places(const platform::DriveMap& drives, const PlaceSources& sources);

// The sources of this process: its working directory and /proc/self/exe, and the
// directories this build was configured with.
PlaceSources host_place_sources();

// How far the search for the menu file got: the places looked at (the last of them held
// the file that was loaded, if any did) and ui_status after loading it.
struct MenuSearch {
  std::size_t places_looked = 0;
  bool found = false;
  std::int16_t status = 0;
  // The game directory's own menu file or help file, when it could not be loaded and the
  // copy of a later place served instead: its ui_status, and the place that served.
  bool menu_passed_over = false;
  std::int16_t menu_status = 0;
  std::size_t menu_place = 0;
  bool help_passed_over = false;
  std::int16_t help_status = 0;
  std::size_t help_place = 0;
};

// The lines that follow "Menu loading error": every place looked at and what was found.
std::string menu_search_report(const std::vector<DataPlace>& places, const MenuSearch& search);

// The lines that tell of the game directory's menu or help file passed over for a copy
// further on ("" when none was): what was wrong with it and which copy served.
std::string passed_over_report(const std::vector<DataPlace>& places, const MenuSearch& search);

// The host directory as DOS names it ("C:\USR\SHARE\BINGO\", dos_directory_text); empty
// when no drive holds it.
std::string dos_directory_of(const platform::DriveMap& drives, std::string_view host_directory);

}  // namespace bingo::cfgedit
