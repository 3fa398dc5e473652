/*
 * Does the night's money arithmetic: the cash taken, each winner's share of the prize pool, and
 * the rounding of that share to a whole score.
 */
#include "numdraw/steps/prize.h"

#include "gamefiles/rounding.h"

#include <cmath>
#include <limits>

namespace bingo::numdraw {

std::int32_t cash_total(const gamefiles::GameStats& stats) {
  return static_cast<std::int32_t>(stats.card_price) * stats.cards_sold;
}

float prize_per_winner(const gamefiles::GameStats& stats, std::int16_t winner_count) {
  if (winner_count <= 0) return 0.0f;
  // Cash of 10 at 50 percent for two winners is 500 / 200 = 2.5, which round_half_even turns into
  // 2.
  double share = static_cast<double>(cash_total(stats)) * stats.prize_percentage /
                 (static_cast<double>(winner_count) * 100.0);
  return static_cast<float>(share);
}

std::int32_t round_half_even(float value) {
  double v = value;
  if (std::isnan(v)) return 0;
  constexpr double low = std::numeric_limits<std::int32_t>::min();
  constexpr double high = std::numeric_limits<std::int32_t>::max();
  // Limits are applied before the cast, because converting an out-of-range double to an integer is
  // undefined.
  if (v <= low) return std::numeric_limits<std::int32_t>::min();
  if (v >= high) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(gamefiles::round_half_even(v));
}

}  // namespace bingo::numdraw
