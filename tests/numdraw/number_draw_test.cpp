/*
 * Checks how a value from 0 to 1 becomes a ball from 1 to 75, and how a night's balls are drawn
 * against the numbers already called. Two kinds of source feed the draw: a scripted sequence where
 * the exact order, retries and reseeds matter, and a generator with a fixed start for rules that
 * must hold whatever comes. Results are compared through lists that begin at slot 1, tonight's
 * balls ahead of the earlier ones. The last test feeds each night's result into the next until the
 * game is full.
 */
#include "numdraw/steps/number_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace bingo::numdraw {
namespace {

// A value of r that maps onto ball x: the middle of its stretch of [0, 1).
float r_for(int x) { return (static_cast<float>(x) - 0.5f) / 75.0f; }

// Slot 0 stays unused: element i of the list goes to slot i + 1, so the count is also the index of
// the last used slot.
gamefiles::CalledNumbers called(std::vector<std::int16_t> numbers) {
  gamefiles::CalledNumbers c;
  c.count = static_cast<std::int16_t>(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) c.numbers[i + 1] = numbers[i];
  return c;
}

std::vector<std::int16_t> entries(const gamefiles::CalledNumbers& c) {
  return {c.numbers.begin() + 1, c.numbers.begin() + 1 + c.count};
}

// A fair-ish deterministic source for the whole-range properties.
class XorShiftRandom : public platform::RandomSource {
 public:
  // The draw reseeds before every value, so a reseed that restarted this sequence would yield the
  // same ball each time.
  void reseed() override {}
  float next() override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The 24 bits left after the shift fit a float exactly, so the largest value is
    // 16777215/16777216 and 1.0 is never reached.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  // Must not be zero: shifts and xors would keep a zero state at zero.
  std::uint32_t state_ = 2463534242u;
};

TEST(BallFromRandom, MapsTheRangeOntoOneToSeventyFive) {
  struct Case {
    float r;
    int ball;
  };
  const Case cases[] = {
      {0.0f, 1},
      {0.5f, 38},
      {0.99f, 75},
      // In single precision 0.99999994 x 75 rounds up to 75.0 and would give 76.
      {std::nextafter(1.0f, 0.0f), 75},
      {r_for(60), 60},
      {r_for(12), 12},
  };
  for (const Case& c : cases) EXPECT_EQ(ball_from_random(c.r), c.ball) << "r = " << c.r;
}

TEST(BallFromRandom, ClampsValuesOutsideTheSourceRange) {
  EXPECT_EQ(ball_from_random(-0.25f), 1);
  EXPECT_EQ(ball_from_random(1.0f), 75);
  EXPECT_EQ(ball_from_random(7.0f), 75);
  // NaN compares false with everything, so a plain range check could let it through.
  EXPECT_EQ(ball_from_random(std::nanf("")), 1);
}

TEST(DrawNumbers, CapsTonightsCountToTheNumbersLeft) {
  struct Case {
    int earlier;
    std::int16_t per_night;
    int drawn;
  };
  const Case cases[] = {{0, 5, 5}, {70, 7, 5}, {74, 5, 1}, {75, 5, 0},
                        {10, 0, 0}, {10, -3, 0}, {0, 80, 75}};
  for (const Case& c : cases) {
    std::vector<std::int16_t> earlier;
    // Counts down from 75: with 70 earlier numbers, 75 to 6 are called and only 1 to 5 stay free.
    for (int x = 1; x <= c.earlier; ++x) earlier.push_back(static_cast<std::int16_t>(76 - x));
    XorShiftRandom random;
    DrawOutcome out = draw_numbers(called(earlier), c.per_night, random);
    EXPECT_EQ(out.drawn_count, c.drawn) << c.earlier << " earlier, " << c.per_night << " a night";
    EXPECT_EQ(out.result.count, c.drawn + c.earlier);
    std::set<int> all(out.result.numbers.begin() + 1, out.result.numbers.begin() + 1 + out.result.count);
    EXPECT_EQ(static_cast<int>(all.size()), out.result.count) << "a number was called twice";
    // The slot after the last number must be zero; with 75 called, no such slot exists.
    if (out.result.count < 75) {
      EXPECT_EQ(out.result.numbers[out.result.count + 1], 0);
    }
  }
}

TEST(DrawNumbers, TheLastFreeNumberIsTheOneDrawn) {
  std::vector<std::int16_t> earlier;
  for (int x = 1; x <= 75; ++x) {
    if (x != 41) earlier.push_back(static_cast<std::int16_t>(x));
  }
  XorShiftRandom random;
  DrawOutcome out = draw_numbers(called(earlier), 5, random);
  ASSERT_EQ(out.drawn_count, 1);
  EXPECT_EQ(out.new_numbers[1], 41);
  EXPECT_EQ(out.result.count, 75);
  EXPECT_EQ(out.result.numbers[1], 41);
  EXPECT_EQ(out.result.numbers[2], 1);
  EXPECT_EQ(out.result.numbers[75], 75);
}

TEST(DrawNumbers, TonightsNumbersComeFirstThenTheEarlierOnesSorted) {
  platform::SequenceRandom random({r_for(60), r_for(12)});
  DrawOutcome out = draw_numbers(called({7, 3, 5}), 2, random);
  EXPECT_EQ(out.drawn_count, 2);
  EXPECT_EQ(out.new_numbers[1], 60);
  EXPECT_EQ(out.new_numbers[2], 12);
  EXPECT_EQ(out.result.count, 5);
  EXPECT_EQ(entries(out.result), (std::vector<std::int16_t>{60, 12, 3, 5, 7}));
}

TEST(DrawNumbers, RepeatsAreDrawnAgainWithAReseedBeforeEveryValue) {
  // 3 was called before; 8 repeats tonight's first number.
  platform::SequenceRandom random({r_for(3), r_for(8), r_for(8), r_for(3), r_for(9)});
  // Trace: 3 is refused, 8 taken, 8 and 3 refused, 9 taken, which makes five values for two balls.
  DrawOutcome out = draw_numbers(called({3}), 2, random);
  EXPECT_EQ(entries(out.result), (std::vector<std::int16_t>{8, 9, 3}));
  EXPECT_EQ(random.taken(), 5u);
  EXPECT_EQ(random.reseeds(), 5u);
}

TEST(DrawNumbers, AStuckSourceStillEndsWithDistinctNumbers) {
  platform::SequenceRandom random({r_for(5)});
  DrawOutcome out = draw_numbers(called({5, 1}), 3, random);
  // The source only ever gives the called 5, so every ball falls back to the lowest free one.
  EXPECT_EQ(entries(out.result), (std::vector<std::int16_t>{2, 3, 4, 1, 5}));
}

TEST(DrawNumbers, AWholeGameCallsEveryNumberOnce) {
  XorShiftRandom random;
  gamefiles::CalledNumbers state;
  // Four a night fill 72 in 18 nights and the nineteenth draws the last 3; the limit of 20 ends
  // the loop if draws stop adding numbers.
  for (int night = 0; night < 20 && state.count < 75; ++night) {
    state = draw_numbers(state, 4, random).result;
  }
  ASSERT_EQ(state.count, 75);
  std::set<int> all(state.numbers.begin() + 1, state.numbers.end());
  EXPECT_EQ(all.size(), 75u);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), 75);
}

}  // namespace
}  // namespace bingo::numdraw
