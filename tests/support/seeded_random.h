#pragma once
// A draw that gives the same numbers for the same seed: the night re-seeds before every
// draw, and here a re-seed only moves on to the next value of a seeded sequence.

#include <cstdint>
#include <random>

#include "platform/random_source.h"

namespace bingo::testing {

class SeededRandom : public platform::RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  void reseed() override { engine_.discard(1); }
  // 24 bits over 2^24, so the value is always below 1.
  float next() override { return static_cast<float>(engine_() >> 8) / 16777216.0f; }

 private:
  std::mt19937 engine_;
};

}  // namespace bingo::testing
