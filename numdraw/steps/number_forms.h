#pragma once
// The text forms of numbers that the news bulletins and the transcript use beside the
// game's own (gamefiles/text_forms.h: a whole number's text is number_text).

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace bingo::numdraw {

// A single-precision value in number_text's sign position, with at most 7 significant digits,
// no trailing zeros, no point when whole, no digit before the point below 1: 0.5 is " .5".
std::string short_single(float value);

// The letter of a called number's column: "B-" up to 15 (0 and below too), "I-" to 30,
// "N-" to 45, "G-" to 60, "O-" above.
std::string letter_tag(long value);

// The date as month-day-year, "03-14-1996", and the time of day, "02:30:00".
std::string date_text(const platform::LocalTime& time);
std::string time_text(const platform::LocalTime& time);

}  // namespace bingo::numdraw
