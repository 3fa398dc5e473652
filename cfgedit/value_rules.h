#pragma once
// The rules the configuration form holds a typed value to: the numeric value of a text,
// the yes/no word, and the rounding of the file count.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo::cfgedit {

// The decimal number at the start of the text: blanks before it skipped, then an optional
// sign, digits and one decimal point; 0 when the text does not begin with a number.
double numeric_value(std::string_view text);

// Both ends of the range are allowed.
bool number_in_range(std::string_view text, double low, double high);

// Drops the surrounding blanks and upper-cases the value in place; true when it then has
// at most 3 characters and begins with Y or N.
bool yes_no_word(std::string& value);

// The number of files to generate, as typed: empty counts as 1; nothing for a numeric
// value below 1 or above 99; otherwise the value rounded as round_half_even rounds.
std::optional<std::int16_t> file_count_of(std::string_view typed);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int16_t round_half_even(double value);

}  // namespace bingo::cfgedit
