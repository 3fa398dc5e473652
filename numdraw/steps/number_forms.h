#pragma once
// The short text forms of numbers that the news bulletins use.

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace bingo::numdraw {

// A blank for a value of 0 or more, or "-", then the digits; no blank after: 5 is " 5".
std::string short_integer(std::int64_t value);

// A single-precision value in the same sign position, with at most 7 significant digits,
// no trailing zeros, no point when whole, no digit before the point below 1: 0.5 is " .5".
std::string short_single(float value);

// The letter of a called number's column: "B-" up to 15, "I-" to 30, "N-" to 45, "G-" to
// 60, "O-" above. The tests run from 75 downward and the last true one wins, so 0 and
// below get "B-".
std::string letter_tag(long value);

// The date as month-day-year, "03-14-1996", and the time of day, "02:30:00".
std::string date_text(const platform::LocalTime& time);
std::string time_text(const platform::LocalTime& time);

}  // namespace bingo::numdraw
