#pragma once
// Rounding to the nearest whole number with a half going to the even neighbour (37.5 is 38,
// 36.5 is 36), as the prize scores and the editor's file count are rounded. The result
// stays a double, so that each caller keeps it within its own range; NaN stays NaN.

namespace bingo::gamefiles {

double round_half_even(double value);

}  // namespace bingo::gamefiles
