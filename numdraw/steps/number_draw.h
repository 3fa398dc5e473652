#pragma once
// Tonight's numbers: drawn at random from those not yet called, never twice in a game.

#include <array>
#include <cstdint>

#include "gamefiles/records.h"
#include "platform/random_source.h"

namespace bingo::numdraw {

struct DrawOutcome {
  // The number drawn tonight: numbers_per_night capped to what is left of the 75.
  std::int16_t drawn_count = 0;
  // Entries 1 to drawn_count: tonight's numbers in draw order (entry 0 unused).
  std::array<std::int16_t, gamefiles::kBingoNumbers + 1> new_numbers{};
  // What Numbers.000 holds after tonight: tonight's numbers in draw order, then the
  // earlier ones in ascending order; count = drawn_count + earlier count.
  gamefiles::CalledNumbers result;
};

// Maps one random value 0 <= r < 1 onto a ball 1 to 75. The product is formed in double
// so that an r just below 1 still gives 75.
std::int16_t ball_from_random(float r);

// Draws tonight's numbers. The source is re-seeded before every value it gives; a value
// that repeats an earlier or a new number is drawn again. A source that keeps repeating
// gets a bounded number of tries per number, after which the lowest free number is taken.
// A numbers_per_night of 0 or below draws nothing.
DrawOutcome draw_numbers(const gamefiles::CalledNumbers& earlier, std::int16_t numbers_per_night,
                         platform::RandomSource& random);

}  // namespace bingo::numdraw
