#pragma once
// A small stand-in for the door program, for whole-game tests: it starts a game, sells
// cards, and flags a player's bingo when a card is full against the called numbers. It
// reads and writes the shared files with its own code, as the real door does, so that
// the tests check the nightly run against a second reader of the same bytes.

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bingo::testing {

// Cells 1-25 row by row, columns B I N G O; the centre (index 12) is the free cell, 0.
using Card = std::array<int, 25>;

// The numbers the door writes: in Bingo.000, the game state of a game with cards on sale;
// in a player's file, a flag (has_bingo, bingo_confirmed) set or clear.
inline constexpr int kDoorCardsOnSale = 0;
inline constexpr int kDoorFlagSet = 1;
inline constexpr int kDoorFlagClear = 0;

// Bingo.000 as the door keeps it.
struct DoorGame {
  int player_count = 0;
  int numbers_per_night = 5;
  int days_after_bingo = 3;
  int game_state = kDoorCardsOnSale;
  int days_since_bingo = 0;
  int prize_percentage = 70;
  int cards_sold = 0;
  int days_before_calling = 3;
  int card_price = 10;
  int reserved = 0;
  friend bool operator==(const DoorGame&, const DoorGame&) = default;
};

struct DoorPlayer {
  std::string name;
  int has_bingo = kDoorFlagClear;
  int bingo_confirmed = kDoorFlagClear;
  std::vector<Card> cards;
  friend bool operator==(const DoorPlayer&, const DoorPlayer&) = default;
};

class TestDoor {
 public:
  explicit TestDoor(std::filesystem::path game_dir) : dir_(std::move(game_dir)) {}

  // A new game with these settings and no players yet.
  void start_game(DoorGame settings);
  // A new player buys these cards (1 to 5) while cards are on sale: the player's number,
  // or 0 when the door refuses the sale.
  int sell_cards(const std::string& name, const std::vector<Card>& cards);
  // The player calls in: a full card that is not yet flagged gets the bingo flag. Tells
  // whether the player's file now holds an unconfirmed bingo.
  bool visit(int player);

  std::optional<DoorGame> read_game() const;
  std::optional<DoorPlayer> read_player(int player) const;
  // Numbers.000 in file order (empty when the file is missing).
  std::vector<int> read_called() const;

  static Card deal_card(std::mt19937& rng);
  static bool card_full(const Card& card, const std::set<int>& called);
  static std::string player_file_name(int player);

 private:
  void write_game(const DoorGame& game) const;
  void write_player(int player, const DoorPlayer& record) const;
  std::filesystem::path dir_;
};

}  // namespace bingo::testing
