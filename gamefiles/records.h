#pragma once
// The in-memory records of the game files. Tables are indexed from 1, as the files
// count them; entry 0 is unused.

#include <array>
#include <cstdint>
#include <string>

namespace bingo::gamefiles {

inline constexpr int kMaxPlayers = 99;
inline constexpr int kMaxCards = 5;
inline constexpr int kCardCells = 25;
inline constexpr int kBingoNumbers = 75;
inline constexpr int kMaxWinners = 99;
inline constexpr int kHighScoreEntries = 15;
inline constexpr int kHighScoreRoom = 99;

// Bingo.000's game_state: where the game stands. The field keeps whatever number the file
// holds; these are the three the door and the night write.
namespace game_state {
inline constexpr std::int16_t kCardsOnSale = 0;
inline constexpr std::int16_t kCalling = 1;  // numbers are being called, card sales are off
inline constexpr std::int16_t kBingoConfirmed = 2;
}  // namespace game_state

// A player's has_bingo and bingo_confirmed: 1 says yes; any other number says no.
namespace player_flag {
inline constexpr std::int16_t kNo = 0;
inline constexpr std::int16_t kYes = 1;
}  // namespace player_flag

// Bingo.000: ten 16-bit values in this order.
struct GameStats {
  std::int16_t player_count = 0;
  std::int16_t numbers_per_night = 0;
  std::int16_t days_after_bingo = 0;
  std::int16_t game_state = game_state::kCardsOnSale;
  std::int16_t days_since_bingo = 0;
  std::int16_t prize_percentage = 0;
  std::int16_t cards_sold = 0;
  std::int16_t days_before_calling = 0;
  std::int16_t card_price = 0;
  std::int16_t reserved = 0;
  friend bool operator==(const GameStats&, const GameStats&) = default;
};

// Numbers.000: a count and that many numbers (entries 1 to count; the rest hold 0).
struct CalledNumbers {
  std::int16_t count = 0;
  std::array<std::int16_t, kBingoNumbers + 1> numbers{};
  friend bool operator==(const CalledNumbers&, const CalledNumbers&) = default;
};

// One player's game file, Bingo.001 to Bingo.099.
struct PlayerGame {
  std::string name;
  // The door wrote the name in double quotes (so that it may hold a comma); it is
  // written back the same way.
  bool name_quoted = false;
  std::int16_t card_count = 0;
  std::int16_t has_bingo = player_flag::kNo;
  std::int16_t bingo_confirmed = player_flag::kNo;
  // cards[card][cell], card 1 to 5, cell 1 to 25
  std::array<std::array<std::int16_t, kCardCells + 1>, kMaxCards + 1> cards{};
  friend bool operator==(const PlayerGame&, const PlayerGame&) = default;
};

// Bingo.Win: the confirmed winners' names, in the order of confirmation.
struct WinnerList {
  std::int16_t count = 0;
  std::array<std::string, kMaxWinners + 1> names{};
};

// "Winners": entries 1 to 15 hold the file; the entries after them take a night's winners.
// Scores are kept in 32 bits so that a prize above 32,767 stays whole.
struct HighScoreTable {
  std::array<std::string, kHighScoreRoom + 1> names{};
  std::array<std::int32_t, kHighScoreRoom + 1> scores{};
};

}  // namespace bingo::gamefiles
