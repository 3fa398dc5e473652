/*
 * Turns a player's game file into a PlayerGame and back. Reading follows the file's order through
 * one ItemReader and stops at the first failure, returning its status with whatever was read until
 * then. The writer uses the same order. A record read as Header has only zeros in its cells, so
 * writing it back would wipe the cards.
 */
#include "gamefiles/player_file.h"

#include <cstdio>

#include "gamefiles/item_reader.h"
#include "gamefiles/text_forms.h"
#include "gamefiles/winner_list_file.h"

namespace bingo::gamefiles {

std::string player_file_name(int player) {
  char digits[8];
  // The remainder keeps the number within three digits, so it fits the buffer: 1007 gives 007.
  std::snprintf(digits, sizeof digits, "%03d", player % 1000);
  return std::string("Bingo.") + digits;
}

std::string write_player_game(const PlayerGame& player) {
  std::string bytes = player.name_quoted ? "\"" + player.name + "\"" : player.name;
  bytes += "\r\n";
  bytes += printed_integer(player.card_count) + "\r\n";
  bytes += printed_integer(player.has_bingo) + "\r\n";
  bytes += printed_integer(player.bingo_confirmed) + "\r\n";
  // The second bound keeps the index inside the table when card_count is above 5; the count itself
  // is still written as it stands.
  for (int card = 1; card <= player.card_count && card <= kMaxCards; ++card) {
    for (int row = 0; row < 5; ++row) {
      // Cells run row by row from 1: row 2, column 3 is cell 13.
      for (int column = 1; column <= 5; ++column) bytes += printed_integer(player.cards[card][row * 5 + column]);
      bytes += "\r\n";
    }
  }
  return bytes;
}

PlayerGameRead read_player_game(std::string_view bytes, PlayerReading reading) {
  PlayerGameRead out;
  PlayerGame& p = out.player;
  ItemReader reader(bytes);
  // The quote is looked for in the raw bytes, because write_player_game needs to know whether to
  // put quotes around the name again.
  std::string_view first = trim_blanks(bytes.substr(0, bytes.find_first_of("\r\n")));
  p.name_quoted = !first.empty() && first.front() == '"';
  out.status = reader.name_item(p.name, "the name");
  if (!out.status.ok()) return out;
  if (!(out.status = reader.int16_item(p.card_count, "the card count")).ok()) return out;
  // This must come before the cards are read, since card_count bounds the index into the table.
  if (p.card_count < 1 || p.card_count > kMaxCards) {
    out.status = read_failure(FileProblem::OutOfRange,
                              "holds a card count of " + std::to_string(p.card_count) + ", not 1 to 5");
    return out;
  }
  if (!(out.status = reader.int16_item(p.has_bingo, "the bingo flag")).ok()) return out;
  if (!(out.status = reader.int16_item(p.bingo_confirmed, "the confirmation flag")).ok()) return out;
  if (reading == PlayerReading::Header) return out;
  // The full reading is the one of a bingo about to be confirmed: its name goes to
  // Bingo.Win, where a name that does not stand whole on one line would lose the winner's
  // share or give one to a name nobody has.
  if (!winner_name_fits(p.name)) {
    out.status = read_failure(FileProblem::BadName, "holds a name that cannot be written to Bingo.Win whole");
    return out;
  }
  for (int card = 1; card <= p.card_count; ++card) {
    for (int cell = 1; cell <= kCardCells; ++cell) {
      out.status = reader.int16_item(p.cards[card][cell],
                                     "cell " + std::to_string(cell) + " of card " + std::to_string(card));
      if (!out.status.ok()) return out;
    }
  }
  return out;
}

}  // namespace bingo::gamefiles
