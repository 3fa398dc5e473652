#pragma once
// The money of a game: the cash taken in and each winner's share of the prize.

#include <cstdint>

#include "gamefiles/records.h"

namespace bingo::numdraw {

// card_price x cards_sold, formed in 32 bits so that a total above 32,767 keeps its value.
std::int32_t cash_total(const gamefiles::GameStats& stats);

// cash total x prize_percentage / (winner_count x 100), computed in floating point and
// stored as a single. No winners (or a negative count) gives 0 rather than a division by 0.
float prize_per_winner(const gamefiles::GameStats& stats, std::int16_t winner_count);

// Rounds to the nearest whole number, halves to the even neighbour (37.5 -> 38, 36.5 -> 36).
// Values beyond the 32-bit range are clamped to it.
std::int32_t round_half_even(float value);

}  // namespace bingo::numdraw
