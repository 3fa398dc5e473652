#pragma once
// The night's file access through the DOS file system, with the message window, the
// transcript and the exit status told when a file is damaged or cannot be written.

#include <cstdint>
#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "numdraw/night.h"

namespace bingo::numdraw {

// The whole file; 0 or a negative DOS error code.
std::int16_t read_night_file(Night& night, std::string_view name, std::string& bytes);
// Replaces a file; on failure shows which, sets the exit status and returns false.
bool replace_night_file(Night& night, std::string_view name, std::string_view bytes);
bool append_night_file(Night& night, std::string_view name, std::string_view bytes);
// Deletes a file; one that is already gone is skipped. False when it could not be deleted.
bool delete_night_file(Night& night, std::string_view name);
// Shows that the file holds what it should not; the night writes nothing after this.
void report_damaged_file(Night& night, std::string_view name, const gamefiles::ReadStatus& status);
void report_missing_file(Night& night, std::string_view name, std::string_view why);

}  // namespace bingo::numdraw
