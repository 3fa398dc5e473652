#include "numdraw/steps/number_draw.h"

#include <algorithm>
#include <cmath>

namespace bingo::numdraw {

namespace {

constexpr int kBalls = gamefiles::kBingoNumbers;
// A fair generator needs about 75 tries for the last free ball on average; a thousand
// times that only fails for a source that is stuck, which then gets the lowest free ball.
constexpr int kTriesPerBall = 75'000;

using Taken = std::array<bool, kBalls + 1>;

std::int16_t lowest_free(const Taken& taken) {
  for (int x = 1; x <= kBalls; ++x) {
    if (!taken[x]) return static_cast<std::int16_t>(x);
  }
  return 0;  // unreachable: the cap leaves a free ball for every draw
}

std::int16_t draw_one(const Taken& taken, platform::RandomSource& random) {
  for (int attempt = 0; attempt < kTriesPerBall; ++attempt) {
    random.reseed();
    std::int16_t x = ball_from_random(random.next());
    if (!taken[x]) return x;
  }
  return lowest_free(taken);
}

}  // namespace

std::int16_t ball_from_random(float r) {
  // A source outside [0, 1) is clamped rather than trusted to index the table.
  double product = static_cast<double>(r) * kBalls;
  if (!(product >= 0.0)) return 1;
  double x = std::floor(product) + 1.0;
  return static_cast<std::int16_t>(std::min(x, static_cast<double>(kBalls)));
}

DrawOutcome draw_numbers(const gamefiles::CalledNumbers& earlier, std::int16_t numbers_per_night,
                         platform::RandomSource& random) {
  DrawOutcome outcome;
  int earlier_count = std::clamp<int>(earlier.count, 0, kBalls);

  std::array<std::int16_t, kBalls> sorted{};
  std::copy_n(earlier.numbers.begin() + 1, earlier_count, sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + earlier_count);

  Taken taken{};
  for (int i = 0; i < earlier_count; ++i) {
    if (sorted[i] >= 1 && sorted[i] <= kBalls) taken[sorted[i]] = true;
  }

  int to_draw = std::clamp<int>(numbers_per_night, 0, kBalls - earlier_count);
  for (int k = 1; k <= to_draw; ++k) {
    std::int16_t x = draw_one(taken, random);
    taken[x] = true;
    outcome.new_numbers[k] = x;
  }
  outcome.drawn_count = static_cast<std::int16_t>(to_draw);

  outcome.result.count = static_cast<std::int16_t>(to_draw + earlier_count);
  std::copy_n(outcome.new_numbers.begin() + 1, to_draw, outcome.result.numbers.begin() + 1);
  std::copy_n(sorted.begin(), earlier_count, outcome.result.numbers.begin() + 1 + to_draw);
  return outcome;
}

}  // namespace bingo::numdraw
