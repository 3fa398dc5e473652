#pragma once
// The text forms of numbers that every file and message uses.

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::gamefiles {

// Every line of the game's text files, the configuration and the bulletins ends so.
inline constexpr std::string_view kLineEnd = "\r\n";

// A blank for a value of 0 or more, or "-", then the digits, then one blank: 5 is " 5 ".
std::string printed_integer(std::int64_t value);
// The same without the blank after the digits: 5 is " 5".
std::string number_text(std::int64_t value);

}  // namespace bingo::gamefiles
