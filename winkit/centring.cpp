#include "winkit/centring.h"

#include <algorithm>
#include <limits>

namespace bingo::winkit {

std::int16_t centred_start(std::int16_t first, std::int16_t extent, std::size_t length) {
  const long long capped_length = static_cast<long long>(std::min<std::size_t>(length, 1u << 20));
  // Twice the exact start, so that the half of an odd sum is the only fraction.
  const long long twice = 2LL * first + extent - capped_length;
  long long start = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);  // rounded down
  if (twice % 2 != 0 && start % 2 != 0) start += 1;                // a half goes to the even cell
  return static_cast<std::int16_t>(std::clamp<long long>(start, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

}  // namespace bingo::winkit
