#pragma once
// The host directory behind each DOS drive letter, from one setting per drive
// (BINGO_DRIVE_A to BINGO_DRIVE_Z), and the drive a host directory lies on.

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/dos_files.h"

namespace bingo::platform {

// A lookup of one environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// BINGO_DRIVE_x=/host/dir maps drive x; an empty value removes the drive. Without a
// setting drive C is the host's root "/", so every host directory has a DOS name; when a
// setting takes C elsewhere and no drive is left on "/", drive Z becomes "/" (unless
// BINGO_DRIVE_Z says otherwise). Roots are absolute, without a trailing slash, and
// resolved through symbolic links when they exist, so that they compare with getcwd().
// A relative value is no root: drive_settings_problem tells it, and the programs stop.
// On Windows every letter defaults to the host's own drive of that letter ("C:"), and a
// setting names a Windows path ("D:\BBS\DOOR", "\\server\share"), kept with forward slashes.
DriveMap drive_map_from_environment(const EnvironmentLookup& getenv);
// "" when every drive setting is absolute or empty, else the first that is not and why.
std::string drive_settings_problem(const EnvironmentLookup& getenv);

// The drive (0 = A) whose root is the longest leading part of the absolute host path,
// with the rest of the path after the root ("" at the root itself), or -1 when no drive
// holds the path. Of two drives with the same root the first letter wins.
int drive_of_host_path(const DriveMap& drives, std::string_view host_path, std::string& rest);

// A host path made absolute-looking and tidy: repeated and trailing slashes dropped.
std::string tidy_host_path(std::string_view path);

}  // namespace bingo::platform
