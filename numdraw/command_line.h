#pragma once
// The command tail: the configuration file name, then optionally "EVENT".

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::numdraw {

// The words after the program name joined by blanks, as DOS hands a program its command
// tail, with the leading blanks dropped and the letters in upper case.
std::string command_tail(int argc, const char* const* argv);
// The same for a tail given whole.
std::string normalised_tail(std::string_view raw_tail);

// 0 when the tail is empty or its second word is exactly "EVENT" (blanks around it
// ignored); 2 otherwise, also when a third word follows EVENT.
std::int16_t parse_event_option(std::string_view tail);

// The first word of the tail: the configuration file's name.
std::string config_file_name(std::string_view tail);

}  // namespace bingo::numdraw
