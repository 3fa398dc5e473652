#pragma once
// The text of each file a calling night reads and writes, kept as plain as the layouts
// allow: the floor parses only what the night needs and writes files of the same shape
// and size as the nightly run's.

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace floor_night {

// A blank or "-", the digits, and a blank after them ("printed integer").
std::string printed(int value);

// Every integer in the text, items split at blanks, commas and line ends; a text that is
// not a number reads as 0. At most `limit` values.
std::vector<int> integers_in(std::string_view text, std::size_t limit);

// Line `number` (from 1) without its surrounding blanks, or "" past the end.
std::string line_of(std::string_view text, int number);

struct HighScore {
  std::string name;
  int score = 0;
};

std::vector<HighScore> read_high_scores(std::string_view text);
std::string high_score_file(const std::vector<HighScore>& table);
// Bingo.Bul (`ansi` false) or BingoG.Bul (`ansi` true).
std::string high_score_bulletin(const std::vector<HighScore>& table, bool ansi);

struct NewsFacts {
  std::array<int, 10> stats{};   // Bingo.000 as read, with tonight's count
  std::vector<int> called;       // tonight's numbers first, then the earlier ones ascending
  int tonight = 0;
  std::tm when{};
};
std::string news_bulletin(const NewsFacts& facts, bool ansi);

}  // namespace floor_night
