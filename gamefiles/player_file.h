#pragma once
// A player's game file, Bingo.001 to Bingo.099: the name, the card count, the bingo flag,
// the confirmation flag, then five lines of five printed integers per card.

#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "gamefiles/records.h"

namespace bingo::gamefiles {

// "Bingo." and the player's number in three digits: player 7 is Bingo.007.
std::string player_file_name(int player);

// The file as the nightly run rewrites it on confirmation.
std::string write_player_game(const PlayerGame& player);

enum class PlayerReading : std::uint8_t {
  Header,     // the name and the three values after it
  WithCards,  // and card_count cards of 25 values
};

struct PlayerGameRead {
  ReadStatus status;
  PlayerGame player;
};
// The name is its whole first line without surrounding blanks, so that a name with a
// comma stays whole; a name that begins with a double quote runs to the next one.
// card_count must be 1 to 5.
PlayerGameRead read_player_game(std::string_view bytes, PlayerReading reading);

}  // namespace bingo::gamefiles
