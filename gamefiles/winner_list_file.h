#pragma once
// Bingo.Win, the confirmed winners: one name per line, appended in the order of the
// confirmations.

#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "gamefiles/records.h"

namespace bingo::gamefiles {

inline constexpr std::string_view kWinnerListName = "Bingo.Win";

// What one confirmation appends: the name and CR LF.
std::string winner_line(std::string_view name);
// Bingo.Win with one more winner at its end. A Ctrl-Z, which COPY and some editors put at
// the end of a text file, ends the file for every reader, so the new line goes before it
// (what stood after it was never read); a last line without its line end is ended first,
// so that the new name does not run into it.
std::string winner_list_with(std::string_view bytes, std::string_view name);
// Whether the line a confirmation appends for this name reads back as one winner of
// exactly this name (an empty name, or one holding a line end or a Ctrl-Z, does not).
bool winner_name_fits(std::string_view name);

struct WinnerListRead {
  ReadStatus status;
  WinnerList winners;
};
// Each line that holds a name is one winner: its whole text without surrounding blanks
// (a comma stays in the name), or, when it begins with a double quote, the text up to the
// next one. A line that gives no name (empty, or a lone quote) is no winner, so that it
// takes no share of the prize. More than 99 winners break the table.
WinnerListRead read_winner_list(std::string_view bytes);

}  // namespace bingo::gamefiles
