#pragma once
// The host's pseudo-random source for the draw: xoshiro128** seeded through splitmix64
// from the host's entropy and a count of re-seeds.

#include <array>
#include <cstdint>

#include "platform/random_source.h"

namespace bingo::platform {

class HostRandom : public RandomSource {
 public:
  HostRandom();
  // Mixes the host's entropy (host_entropy.h) with the number of re-seeds, so two
  // re-seeds within one clock tick still give different sequences, without waiting.
  void reseed() override;
  // 24 random bits over 2^24: exactly representable in a float, at most 1 - 2^-24.
  float next() override;
  // Seeds from a given value, for a reproducible sequence.
  void seed(std::uint64_t value);

 private:
  std::array<std::uint32_t, 4> state_{};
  std::uint64_t reseeds_ = 0;
};

}  // namespace bingo::platform
