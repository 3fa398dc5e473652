#pragma once
// Bingo.000 as the money of a game: what a card costs, how many were sold and the
// percentage the winners share; every other value as a new record leaves it.

#include <cstdint>

#include "gamefiles/records.h"

namespace bingo::testing {

inline gamefiles::GameStats game_money(std::int16_t card_price, std::int16_t cards_sold,
                                       std::int16_t prize_percentage) {
  gamefiles::GameStats stats;
  stats.card_price = card_price;
  stats.cards_sold = cards_sold;
  stats.prize_percentage = prize_percentage;
  return stats;
}

}  // namespace bingo::testing
