/*
 * Pins down how configuration fields are read as numbers, range checks and yes/no answers, and how
 * halves are rounded. Table rows use EXPECT, so one wrong row does not hide the others.
 */
#include "cfgedit/value_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace bingo::cfgedit {
namespace {

// Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and
// "1e3" gives 1, since exponents are not read. Text without a leading number gives 0, not an
// error.
TEST(NumericValue, TakesTheDecimalNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"999", 999},    {"  50", 50},   {"07", 7},      {"2.5", 2.5},   {"10 x", 10},  {"x10", 0},
      {"", 0},         {"   ", 0},     {"-3", -3},     {"+4", 4},      {".5", 0.5},   {"5.", 5},
      {"1.2.3", 1.2},  {"1e3", 1},     {"- 3", 0},     {"12  ", 12},   {"3,5", 3},    {"-", 0},
      {".", 0},        {"0", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumericValue, BothEndsOfARangeAreAllowed) {
  EXPECT_TRUE(number_in_range("50", 50, 999));
  EXPECT_TRUE(number_in_range("999     ", 50, 999));
  EXPECT_FALSE(number_in_range("49", 50, 999));
  EXPECT_FALSE(number_in_range("1000", 50, 999));
  // The fraction counts in the comparison; cut to 10, this value would pass.
  EXPECT_FALSE(number_in_range("10.5", 1, 10));
  EXPECT_TRUE(number_in_range("COM", 0, 2));  // letters count as 0
}

TEST(YesNoWord, IsTrimmedUpperCasedAndTested) {
  const struct {
    const char* typed;
    const char* stored;
    bool passes;
  } cases[] = {
      {"yes", "YES", true}, {"  n  ", "N", true}, {"No", "NO", true},  {"nah", "NAH", true},
      {"YESS", "YESS", false}, {"", "", false},   {"   ", "", false}, {"ok", "OK", false},
  };
  for (const auto& c : cases) {
    std::string value = c.typed;
    // The argument is rewritten even when the answer is refused: "ok" fails but is left as "OK".
    EXPECT_EQ(yes_no_word(value), c.passes) << c.typed;
    EXPECT_EQ(value, c.stored) << c.typed;
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {98.5, 98}, {1.0, 1}, {1.49, 1}, {1.51, 2}, {99.0, 99}, {0.5, 0}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace bingo::cfgedit
