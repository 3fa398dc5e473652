/*
 * Checks that a random source gives floats from 0 up to but not including 1, spreads them evenly
 * and repeats a sequence from the same seed, with bounds wide enough for ordinary chance.
 */
#include "platform/host_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace bingo::platform {
namespace {

TEST(HostRandom, ReseedInATightLoopStaysInRangeAndVaries) {
  HostRandom random;
  std::set<float> first_values;
  constexpr int kReseeds = 10000;
  for (int i = 0; i < kReseeds; ++i) {
    random.reseed();
    float value = random.next();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    first_values.insert(value);
  }
  // 10000 draws of 2^24 values collide a few times by chance, never much more.
  EXPECT_GT(first_values.size(), 9900u);
}

TEST(HostRandom, LongRunStaysInRangeAndCoversIt) {
  HostRandom random;
  random.seed(12345);
  float lowest = 1.0f;
  float highest = 0.0f;
  int buckets[10] = {};
  for (int i = 0; i < 200000; ++i) {
    float value = random.next();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    // The index relies on the assertion that value is below 1: 1.0 would give 10, past the array's
    // end.
    ++buckets[static_cast<int>(value * 10)];
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  // 200000 draws over ten buckets average 20000 with a standard deviation near 134, so 1000 leaves
  // ample room.
  for (int count : buckets) EXPECT_NEAR(count, 20000, 1000);
}

TEST(HostRandom, SeedRepeatsItsSequence) {
  HostRandom a;
  HostRandom b;
  a.seed(7);
  b.seed(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
  b.seed(8);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.next() == b.next() ? 1 : 0;
  EXPECT_LT(same, 3);
}

}  // namespace
}  // namespace bingo::platform
