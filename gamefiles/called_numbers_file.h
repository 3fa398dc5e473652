#pragma once
// Numbers.000, the numbers called so far: the count on line 1, the numbers on line 2
// with no line end after the last.

#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "gamefiles/records.h"

namespace bingo::gamefiles {

inline constexpr std::string_view kCalledNumbersName = "Numbers.000";

// " 3 " CR LF " 7  12  44 ".
std::string write_called_numbers(const CalledNumbers& called);

enum class CalledReading : std::uint8_t {
  BeforeDraw,  // a count of 75 is read alone: the draw stops there
  Whole,       // every number, also when all 75 are called
};

struct CalledNumbersRead {
  ReadStatus status;
  CalledNumbers called;
};
// The count must be 0 to 75 and the numbers 1 to 75, none twice.
CalledNumbersRead read_called_numbers(std::string_view bytes, CalledReading reading);

}  // namespace bingo::gamefiles
