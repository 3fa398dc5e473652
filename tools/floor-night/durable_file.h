#pragma once
// Whole-file reads and crash-safe replacement, as the nightly run does them: the new
// bytes go to a file beside the old one, are synced, and are renamed over it; then the
// directory is synced so that the rename itself survives a power cut.

#include <string>

namespace floor_night {

// The whole file, or false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes);

// Replaces the file whole; on failure the old file is left as it was. False on failure.
bool replace_file(const std::string& path, const std::string& bytes);

}  // namespace floor_night
