#pragma once
// "Winners", the all-time high-score table: 15 lines of a name, ",", and the score as a
// printed integer.

#include <string>
#include <string_view>

#include "gamefiles/file_result.h"
#include "gamefiles/records.h"

namespace bingo::gamefiles {

inline constexpr std::string_view kHighScoreName = "Winners";
inline constexpr std::string_view kNoName = "No Name";

// Entries 1 to 15: "JOHN DOE, 150 " and CR LF each.
std::string write_high_scores(const HighScoreTable& table);

// A fresh table (entries 1 to 15 "No Name" and 0) and its file, 15 lines "No Name, 0 ".
HighScoreTable fresh_high_scores();
std::string fresh_high_score_file();

struct HighScoresRead {
  ReadStatus status;
  HighScoreTable table;
};
// Each line splits at its last comma, so a name may hold commas; empty lines are
// skipped, lines after the 15th ignored, and a file of fewer entries is filled with
// "No Name" and 0.
HighScoresRead read_high_scores(std::string_view bytes);

}  // namespace bingo::gamefiles
