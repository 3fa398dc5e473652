/*
 * Checks the money side of a game: the takings, each winner's share of the pool, and the rounding
 * of an amount to a whole score. The share is the takings times the prize percentage, divided by
 * the winners: 1 x 100 cards at 80 percent between 2 gives 40. It stays a fraction until the
 * separate rounding step.
 */
#include "numdraw/steps/prize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_stats.h"

namespace bingo::numdraw {
namespace {

using testing::game_money;

TEST(CashTotal, IsThePriceTimesTheCardsWithoutSixteenBitOverflow) {
  EXPECT_EQ(cash_total(game_money(1, 40, 70)), 40);
  EXPECT_EQ(cash_total(game_money(200, 200, 70)), 40000);
  EXPECT_EQ(cash_total(game_money(32767, 32767, 70)), 1073676289);
  EXPECT_EQ(cash_total(game_money(-5, 3, 70)), -15);
}

TEST(PrizePerWinner, SharesThePoolEqually) {
  EXPECT_FLOAT_EQ(prize_per_winner(game_money(1, 100, 80), 2), 40.0f);
  EXPECT_FLOAT_EQ(prize_per_winner(game_money(2, 50, 50), 1), 50.0f);
  EXPECT_FLOAT_EQ(prize_per_winner(game_money(200, 200, 100), 1), 40000.0f);
}

TEST(PrizePerWinner, IsPassedOnUnrounded) {
  float prize = prize_per_winner(game_money(1, 100, 80), 3);
  // Exact equality holds only if the quotient is rounded to float once; the bounds below also rule
  // out a share cut or rounded to cents.
  EXPECT_EQ(prize, static_cast<float>(8000.0 / 300.0));
  EXPECT_GT(prize, 26.66f);
  EXPECT_LT(prize, 26.67f);
}

TEST(PrizePerWinner, NoWinnersGetNothingInsteadOfADivisionByZero) {
  EXPECT_EQ(prize_per_winner(game_money(1, 100, 80), 0), 0.0f);
  EXPECT_EQ(prize_per_winner(game_money(1, 100, 80), -2), 0.0f);
}

TEST(ScoreRounding, RoundsToNearestAndHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    std::int32_t rounded;
  };
  // The halves here are exact in a float, even 40000.5, so they test the tie rule itself.
  const Case cases[] = {{37.5f, 38},  {36.5f, 36},  {62.5f, 62},    {0.5f, 0},
                        {1.5f, 2},    {-0.5f, 0},   {-1.5f, -2},    {-2.5f, -2},
                        {26.666666f, 27}, {2.4999f, 2}, {40.0f, 40}, {40000.5f, 40000},
                        {-7.6f, -8}};
  for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

TEST(ScoreRounding, ClampsWhatTheScoreCannotHold) {
  EXPECT_EQ(round_half_even(1e12f), 2147483647);
  EXPECT_EQ(round_half_even(-1e12f), -2147483647 - 1);
  EXPECT_EQ(round_half_even(std::nanf("")), 0);
}

}  // namespace
}  // namespace bingo::numdraw
