#pragma once
// Where a centred text starts in a window: first + extent / 2 - length / 2, worked out
// exactly and rounded to the nearest cell, halves to the even one. Titles and printed
// lines centre across the columns; side titles centre down the rows.

#include <cstddef>
#include <cstdint>

namespace bingo::winkit {

std::int16_t centred_start(std::int16_t first, std::int16_t extent, std::size_t length);

}  // namespace bingo::winkit
