#pragma once
// The short text forms of numbers that the news bulletins use.

#include <cstdint>
#include <string>

namespace bingo::numdraw {

// A blank for a value of 0 or more, or "-", then the digits; no blank after: 5 is " 5".
std::string short_integer(std::int64_t value);

// A single-precision value in the same sign position, with at most 7 significant digits,
// no trailing zeros, no point when whole, no digit before the point below 1: 0.5 is " .5".
std::string short_single(float value);

}  // namespace bingo::numdraw
