/*
 * Builds the ordered list of directories in which the menu file is sought, and words the messages
 * that tell how the search went. host_place_sources gathers the raw paths, data_places turns them
 * into places with a host name and a DOS name, and the two reports read those places by index
 * together with a MenuSearch. The reports therefore need the same list, in the same order, that
 * the search walked. A directory that no drive holds stays in the list, so that it can be
 * reported.
 */
#include "cfgedit/data_directory.h"

#include <filesystem>
#include <system_error>

#include "cfgedit/dos_directory.h"
#include "platform/files/drive_map.h"
#include "platform/files/dos_error_text.h"
#include "platform/files/shown_text.h"
#include "platform/program_path.h"
#include "tui/menu_file_format.h"

namespace bingo::cfgedit {

namespace {

#ifdef BINGO_DATA_DIR
constexpr std::string_view kConfiguredDataDirectory = BINGO_DATA_DIR;
#else
constexpr std::string_view kConfiguredDataDirectory;
#endif
#ifdef BINGO_RELATIVE_DATA_DIR
constexpr std::string_view kRelativeDataDirectory = BINGO_RELATIVE_DATA_DIR;
#else
constexpr std::string_view kRelativeDataDirectory;
#endif

// The drive map holds resolved directories, so a place is resolved before it is named.
std::string resolved(const std::filesystem::path& directory) {
  std::error_code error;
  // weakly_canonical follows links in the part of the path that exists and only tidies the rest,
  // so a directory that is not there yet still gets a name. On an error the path is tidied by its
  // text alone.
  std::filesystem::path path = std::filesystem::weakly_canonical(directory, error);
  if (error) path = directory.lexically_normal();
  // "share/bingo/" is "share/bingo": a part of the path not there yet keeps its slash.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path.generic_string();
}

std::string_view place_name(PlaceKind kind) {
  switch (kind) {
    case PlaceKind::Current: return "the current directory";
    case PlaceKind::Program: return "the program's directory";
    case PlaceKind::Installed: return "the installed data directory";
    case PlaceKind::Configured: return "the configured data directory";
  }
  return {};
}

}  // namespace

std::vector<DataPlace> data_places(const platform::DriveMap& drives, const PlaceSources& sources) {
  std::vector<DataPlace> places;
  // This place goes in even when its host path is empty, so the list always has a first entry.
  places.push_back({PlaceKind::Current, sources.current_directory, {}});
  const auto add = [&](PlaceKind kind, const std::filesystem::path& directory) {
    const std::string host = resolved(directory);
    for (const DataPlace& place : places) {
      // Both sides are resolved, so two spellings of one directory match and the earlier kind
      // stays. A program started from its own directory gets no separate Program place.
      if (!place.host_directory.empty() && resolved(place.host_directory) == host) return;
    }
    places.push_back({kind, host, dos_directory_of(drives, host)});
  };
  if (!sources.program_path.empty()) {
    const std::filesystem::path program_directory = std::filesystem::path(sources.program_path).parent_path();
    add(PlaceKind::Program, program_directory);
    if (!sources.relative_data_directory.empty()) {
      // With the program in /usr/bin and "../share/bingo" as the relative part, add resolves
      // /usr/bin/../share/bingo to /usr/share/bingo, if no links are involved.
      add(PlaceKind::Installed, program_directory / sources.relative_data_directory);
    }
  }
  if (!sources.configured_data_directory.empty()) add(PlaceKind::Configured, sources.configured_data_directory);
  return places;
}

PlaceSources host_place_sources() {
  PlaceSources sources;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  // A failure leaves the path empty, and menu_search_report then shows the place as ".".
  if (!error) sources.current_directory = current.generic_string();
  sources.program_path = platform::program_path();
  sources.relative_data_directory = kRelativeDataDirectory;
  sources.configured_data_directory = kConfiguredDataDirectory;
  return sources;
}

std::string menu_search_report(const std::vector<DataPlace>& places, const MenuSearch& search) {
  std::string report = "cfgedit: no menu file could be loaded; bingo.MNU was looked for in:\n";
  for (std::size_t i = 0; i < search.places_looked && i < places.size(); ++i) {
    const DataPlace& place = places[i];
    report += "  " + (place.host_directory.empty() ? std::string(".") : platform::shown_host_text(place.host_directory));
    report += " (" + std::string(place_name(place.kind)) + "): ";
    if (!place.reachable()) {
      report += "on no DOS drive (see BINGO_DRIVE_x)";
    } else if (search.found && i + 1 == search.places_looked) {
      // A found file belongs to the last place looked at: with places_looked 3, only index 2 can
      // get this text, and reachable places before it read "not there".
      report += "there, but " + (search.status == tui::kDamagedMenuFile
                                     ? std::string("damaged or not a menu file")
                                     : "it cannot be read: " + platform::dos_error_title(search.status));
    } else {
      report += "not there";
    }
    report += '\n';
  }
  return report;
}

std::string passed_over_report(const std::vector<DataPlace>& places, const MenuSearch& search) {
  const auto why = [](std::int16_t status) {
    return status == tui::kDamagedMenuFile ? std::string("it is damaged or not a menu file")
                                           : "it cannot be read: " + platform::dos_error_title(status);
  };
  const auto where = [&](std::size_t place) {
    // An index outside the list gives "?" instead of a read past its end.
    return place < places.size() ? platform::shown_host_text(places[place].host_directory) : std::string("?");
  };
  std::string report;
  if (search.menu_passed_over) {
    report += "cfgedit: the game directory's bingo.MNU was not used (" + why(search.menu_status) +
              "); the copy in " + where(search.menu_place) + " was.\n";
  }
  if (search.help_passed_over) {
    report += "cfgedit: the game directory's help file was not used (it cannot be read: " +
              platform::dos_error_title(search.help_status) + "); the copy in " + where(search.help_place) + " was.\n";
  }
  return report;
}

std::string dos_directory_of(const platform::DriveMap& drives, std::string_view host_directory) {
  std::string rest;
  const int drive = platform::drive_of_host_path(drives, platform::tidy_host_path(host_directory), rest);
  // The empty result is what makes DataPlace::reachable() false for places other than the current
  // directory.
  if (drive < 0) return {};
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  // Drive 2 with "USR/SHARE" in rest, its slashes now turned, becomes "C:\USR\SHARE\".
  return dos_directory_text(drive, rest);
}

}  // namespace bingo::cfgedit
