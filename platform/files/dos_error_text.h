#pragma once
// What a DOS error code means, in words: as a phrase inside a sentence ("Could not write
// Bingo.Bul: disk full") and as the title of a line of its own in a window ("Disk full").

#include <cstdint>
#include <string>

namespace bingo::platform {

// For a DOS error code, negative (as the file routines give it back) or not.
std::string dos_error_phrase(std::int16_t code);
std::string dos_error_title(std::int16_t code);
// The phrase told as the host knows it, where DOS's code hides the cause: access denied
// on a name that is a directory says so.
std::string host_error_phrase(std::int16_t code, const std::string& host_path);

}  // namespace bingo::platform
