#pragma once
// The night's file access, the one way the steps reach files: through the DOS file
// system, with the message window, the transcript and the exit status told when a file is
// damaged or cannot be written.
// Writes are planned, not made: the night commits them all at once when its steps are
// done (commit_night), so that a kill or a failure never leaves half a night behind.

#include <cstdint>
#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Far more than any game file's layout can hold (a player's file is under 1 KiB): a file
// beyond it is refused unread.
inline constexpr std::size_t kMostGameFileBytes = 64 * 1024;

// The whole file; 0 or a negative DOS error code.
std::int16_t read_night_file(Night& night, std::string_view name, std::string& bytes);
// The host file a replacement of this DOS name lands on (a symbolic link's target), or ""
// when the name leads nowhere it could be written.
std::string replacement_host_path(const Night& night, std::string_view name);
// What opening the file for reading now gives (the DOS service's question): 0 or a
// negative DOS error code.
std::int16_t night_file_open_error(Night& night, std::string_view name);
// A game file's bytes. No is a file that is not there; a file that is there but cannot be
// read (a FIFO or a device, too large, no permission, a failing disk, gone between two
// looks) is Refused: that is told, and the night writes nothing.
enum class Found : std::uint8_t { Yes, No, Refused };
Found read_game_file(Night& night, std::string_view name, std::string& bytes);
// Tells that the file cannot be read, and keeps the night from writing anything, also
// what its steps planned before.
void report_unreadable_file(Night& night, std::string_view name, std::int16_t error);
// Plans a file to be replaced by the bytes, or deleted (one already gone is passed over).
// A name that leads nowhere it can be written is told, the night then writes nothing,
// and false is returned.
bool plan_replacement(Night& night, std::string_view name, std::string bytes);
bool plan_deletion(Night& night, std::string_view name);
// Makes tonight's planned writes as one, and tells how it went.
void commit_night(Night& night);
// Shows that the file holds what it should not; the night writes nothing after this.
void report_damaged_file(Night& night, std::string_view name, const gamefiles::ReadStatus& status);
void report_missing_file(Night& night, std::string_view name, std::string_view why);
// "disk full", "path not found", ... for a negative DOS error code.
std::string error_words(std::int16_t error);
// The same, and for "access denied" the account that was refused.
std::string refusal_words(const Night& night, std::int16_t error);

}  // namespace bingo::numdraw
