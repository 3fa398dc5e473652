/*
 * Plays the door's side of a game on the shared files. Nothing is cached between calls: each
 * operation reads the records it needs from the directory, changes them and writes them back
 * whole, so a nightly run in between is seen at once. start_game must come first, because
 * sell_cards refuses without a Bingo.000; visit then compares a player's cards with Numbers.000.
 */
#include "numdraw/test_door.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "support/host_files.h"

namespace bingo::testing {

namespace {

// The door writes numbers the way BASIC prints them: sign place, digits, one blank.
std::string basic_number(int value) {
  // 12 becomes " 12 " and -2 becomes "-2 ", so two positive neighbours stand two blanks apart.
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::vector<int> integers(const std::string& text) {
  std::istringstream in(text);
  std::vector<int> values;
  int value = 0;
  while (in >> value) values.push_back(value);
  return values;
}

}  // namespace

std::string TestDoor::player_file_name(int player) {
  char name[16];
  std::snprintf(name, sizeof name, "Bingo.%03d", player);
  return name;
}

void TestDoor::start_game(DoorGame settings) {
  // The counts and the state are reset whatever the caller passed; the other settings are kept.
  // Only Bingo.000 is written.
  settings.player_count = 0;
  settings.cards_sold = 0;
  settings.game_state = kDoorCardsOnSale;
  settings.days_since_bingo = 0;
  write_game(settings);
}

int TestDoor::sell_cards(const std::string& name, const std::vector<Card>& cards) {
  std::optional<DoorGame> game = read_game();
  if (!game || game->game_state != kDoorCardsOnSale || cards.empty() || cards.size() > 5 || game->player_count >= 99) {
    return 0;
  }
  int player = game->player_count + 1;
  // The player's file is written before the count is raised, so Bingo.000 does not count a player
  // whose file is still to come.
  write_player(player, DoorPlayer{name, kDoorFlagClear, kDoorFlagClear, cards});
  game->player_count = player;
  game->cards_sold += static_cast<int>(cards.size());
  write_game(*game);
  return player;
}

bool TestDoor::visit(int player) {
  std::optional<DoorPlayer> record = read_player(player);
  if (!record) return false;
  // A flag that is already set is final: the cards are not checked again and the file is not
  // rewritten.
  if (record->has_bingo != kDoorFlagSet) {
    std::vector<int> called = read_called();
    std::set<int> called_set(called.begin(), called.end());
    bool full = std::any_of(record->cards.begin(), record->cards.end(),
                            [&](const Card& card) { return card_full(card, called_set); });
    if (!full) return false;
    record->has_bingo = kDoorFlagSet;
    write_player(player, *record);
  }
  return record->bingo_confirmed != kDoorFlagSet;
}

std::optional<DoorGame> TestDoor::read_game() const {
  std::optional<std::string> bytes = read_dos_file(dir_, "Bingo.000");
  if (!bytes) return std::nullopt;
  std::vector<int> v = integers(*bytes);
  // Missing values at the end read as 0, so an empty file gives a game of zeros, while an absent
  // one gives no game.
  v.resize(10, 0);
  return DoorGame{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

std::optional<DoorPlayer> TestDoor::read_player(int player) const {
  std::optional<std::string> bytes = read_dos_file(dir_, player_file_name(player));
  if (!bytes) return std::nullopt;
  std::size_t line_end = bytes->find("\r\n");
  if (line_end == std::string::npos) return std::nullopt;
  DoorPlayer record;
  record.name = bytes->substr(0, line_end);
  std::vector<int> v = integers(bytes->substr(line_end + 2));
  if (v.size() < 3) return std::nullopt;
  int card_count = std::clamp(v[0], 0, 5);
  record.has_bingo = v[1];
  record.bingo_confirmed = v[2];
  // A card is taken only when all its 25 cells are there: one card needs 28 values, two need 53. A
  // file cut short yields fewer cards than its count says.
  for (int c = 0; c < card_count && v.size() >= 3 + 25 * static_cast<std::size_t>(c + 1); ++c) {
    Card card{};
    std::copy_n(v.begin() + 3 + 25 * c, 25, card.begin());
    record.cards.push_back(card);
  }
  return record;
}

std::vector<int> TestDoor::read_called() const {
  std::optional<std::string> bytes = read_dos_file(dir_, "Numbers.000");
  if (!bytes) return {};
  std::vector<int> v = integers(*bytes);
  if (v.empty()) return {};
  // The count is held to the numbers that really follow it: a count of 3 before two numbers gives
  // two.
  int count = std::clamp(v[0], 0, static_cast<int>(v.size()) - 1);
  return {v.begin() + 1, v.begin() + 1 + count};
}

Card TestDoor::deal_card(std::mt19937& rng) {
  Card card{};
  for (int column = 0; column < 5; ++column) {
    std::vector<int> pool(15);
    // Each column draws from its own fifteen numbers, the middle one from 31 to 45. Taking the
    // first five of a shuffled pool rules out repeats.
    for (int i = 0; i < 15; ++i) pool[i] = column * 15 + i + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    for (int row = 0; row < 5; ++row) card[row * 5 + column] = pool[row];
  }
  card[12] = 0;
  return card;
}

bool TestDoor::card_full(const Card& card, const std::set<int>& called) {
  // Every cell must be called, not just one row; the 0 in the centre counts as called.
  return std::all_of(card.begin(), card.end(), [&](int cell) { return cell == 0 || called.count(cell) > 0; });
}

void TestDoor::write_game(const DoorGame& g) const {
  std::string line;
  // The order must match read_game, which assigns the values by position.
  for (int value : {g.player_count, g.numbers_per_night, g.days_after_bingo, g.game_state,
                    g.days_since_bingo, g.prize_percentage, g.cards_sold, g.days_before_calling,
                    g.card_price, g.reserved}) {
    line += basic_number(value);
  }
  write_host_file(path_by_dos_name(dir_, "Bingo.000"), line + "\r\n");
}

void TestDoor::write_player(int player, const DoorPlayer& record) const {
  // The count comes from the cards themselves, so it agrees with the rows written below.
  std::string bytes = record.name + "\r\n" + basic_number(static_cast<int>(record.cards.size())) +
                      "\r\n" + basic_number(record.has_bingo) + "\r\n" +
                      basic_number(record.bingo_confirmed) + "\r\n";
  for (const Card& card : record.cards) {
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 5; ++column) bytes += basic_number(card[row * 5 + column]);
      bytes += "\r\n";
    }
  }
  write_host_file(path_by_dos_name(dir_, player_file_name(player)), bytes);
}

}  // namespace bingo::testing
