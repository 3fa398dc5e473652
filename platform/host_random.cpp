#include "platform/host_random.h"

#include "platform/host_entropy.h"

namespace bingo::platform {

namespace {

// splitmix64 (Steele, Lea, Flood): spreads any 64-bit seed over a full state.
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

HostRandom::HostRandom() { reseed(); }

void HostRandom::seed(std::uint64_t value) {
  std::uint64_t mixer = value;
  for (std::size_t i = 0; i < state_.size(); i += 2) {
    std::uint64_t word = splitmix64(mixer);
    state_[i] = static_cast<std::uint32_t>(word);
    state_[i + 1] = static_cast<std::uint32_t>(word >> 32);
  }
  // xoshiro never leaves the all-zero state, so it must not start there.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

void HostRandom::reseed() {
  ++reseeds_;
  // The count goes through splitmix64 on its own, so equal clock readings still differ.
  std::uint64_t count_mixer = reseeds_;
  std::uint64_t count_word = splitmix64(count_mixer);
  seed(host_entropy() ^ count_word);
}

float HostRandom::next() {
  // xoshiro128** 1.1 (Blackman, Vigna).
  const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 11);
  return static_cast<float>(result >> 8) * (1.0f / 16777216.0f);
}

}  // namespace bingo::platform
