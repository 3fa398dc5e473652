#pragma once
// The pseudo-random source of the draw: single-precision values r with 0 <= r < 1,
// re-seeded from the clock before every draw.

#include <cstddef>
#include <vector>

namespace bingo::platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the generator anew from the time of day.
  virtual void reseed() = 0;
  // The next value, 0 <= r < 1.
  virtual float next() = 0;
};

// Gives the values it was made with, in order, again from the start when they run out.
class SequenceRandom : public RandomSource {
 public:
  explicit SequenceRandom(std::vector<float> values) : values_(std::move(values)) {}
  void reseed() override { ++reseeds_; }
  float next() override {
    if (values_.empty()) return 0.0f;
    float value = values_[index_ % values_.size()];
    ++index_;
    return value;
  }
  std::size_t reseeds() const { return reseeds_; }
  std::size_t taken() const { return index_; }

 private:
  std::vector<float> values_;
  std::size_t index_ = 0;
  std::size_t reseeds_ = 0;
};

}  // namespace bingo::platform
