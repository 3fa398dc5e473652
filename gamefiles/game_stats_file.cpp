/*
 * Writes and reads the game statistics as ten integers in a fixed order. Both directions walk the
 * pointers that fields returns, so the order of the file is set in one place. The reader stops at
 * the first bad item, with the values before it already stored.
 */
#include "gamefiles/game_stats_file.h"

#include <array>

#include "gamefiles/item_reader.h"
#include "gamefiles/text_forms.h"

namespace bingo::gamefiles {

namespace {

// The pointers lead into s and are good only while s lives. Their order must match kFieldNames
// index by index, or a failure would name the wrong value.
std::array<std::int16_t*, 10> fields(GameStats& s) {
  return {&s.player_count,     &s.numbers_per_night, &s.days_after_bingo, &s.game_state,
          &s.days_since_bingo, &s.prize_percentage,  &s.cards_sold,       &s.days_before_calling,
          &s.card_price,       &s.reserved};
}

constexpr std::array<std::string_view, 10> kFieldNames = {
    "the player count",       "the numbers per night", "the days after bingo", "the game state",
    "the days since bingo",   "the prize percentage",  "the cards sold",       "the days before calling",
    "the card price",         "the tenth value"};

}  // namespace

std::string write_game_stats(const GameStats& stats) {
  // fields needs an object it may change, so the const argument is copied first.
  GameStats copy = stats;
  std::string bytes;
  for (std::int16_t* field : fields(copy)) bytes += printed_integer(*field);
  bytes += "\r\n";
  return bytes;
}

GameStatsRead read_game_stats(std::string_view bytes) {
  GameStatsRead out;
  ItemReader reader(bytes);
  auto targets = fields(out.stats);
  out.status = reader.int16_item(*targets[0], kFieldNames[0]);
  // With a player count of 1 the status is ok and the other nine fields keep their initial values.
  if (!out.status.ok() || out.stats.player_count == 1) return out;
  if (out.stats.player_count > kMaxPlayers) {
    out.status = read_failure(FileProblem::OutOfRange,
                              "holds " + std::to_string(out.stats.player_count) + " players, more than 99");
    return out;
  }
  for (std::size_t i = 1; i < targets.size(); ++i) {
    out.status = reader.int16_item(*targets[i], kFieldNames[i]);
    if (!out.status.ok()) return out;
  }
  return out;
}

}  // namespace bingo::gamefiles
