/*
 * Works from the floor, so the fraction is never negative: -2.5 splits into -3 and 0.5, giving -2.
 */
#include "gamefiles/rounding.h"

#include <cmath>

namespace bingo::gamefiles {

double round_half_even(double value) {
  if (std::isnan(value)) return value;
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) return lower + 1.0;
  return lower;
}

}  // namespace bingo::gamefiles
