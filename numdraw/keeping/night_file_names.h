#pragma once
// The files a night writes in the game directory, by their DOS names: Bingo.000,
// Numbers.000, Bingo.001 to Bingo.099, Bingo.Win, "Winners", Bingo.Bul and BingoG.Bul.

#include <string_view>

namespace bingo::numdraw {

// The high-score bulletins, which the night writes beside the game files.
inline constexpr std::string_view kPlainHighScoreBulletin = "Bingo.Bul";
inline constexpr std::string_view kAnsiHighScoreBulletin = "BingoG.Bul";

// Whether a host file name is the DOS name of one of them (letter case aside).
bool is_night_file_name(std::string_view leaf);
// Whether it is one of those a reset deletes: Bingo.000, Numbers.000, Bingo.Win and the
// players' files.
bool is_reset_file_name(std::string_view leaf);

}  // namespace bingo::numdraw
