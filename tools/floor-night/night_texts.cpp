/*
 * Parses the game's text files into integers, lines and score entries, and builds the new file
 * contents and bulletins as strings, without touching any file. The parsers report no errors:
 * short or odd input gives fewer values, an empty string or 0, and the caller checks what it
 * needs. Each bulletin builder makes both the plain and the coloured form, chosen by its flag.
 */
#include "night_texts.h"

#include <cstdio>
#include <cstdlib>

namespace floor_night {

namespace {

const std::string kEsc = "\x1b[";
const std::string kRule(32, '=');

// The sign is put in front by hand, so a positive number keeps a blank where the minus would be: 7
// gives " 7" and -7 gives "-7".
std::string short_form(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

// Right-aligned in nine columns, so 250 becomes three blanks and "250.00"; a larger amount widens
// the field instead of being cut.
std::string money(int score) {
  char field[16];
  std::snprintf(field, sizeof field, "%9.2f", static_cast<double>(score));
  return field;
}

std::string padded(std::string_view name, std::size_t width) {
  std::string field(name.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Fifteen numbers to a letter, tested from the top: 15 is B, 16 is I, 61 is O. The range is not
// checked, so anything below 1 is also B and anything above 75 also O.
char letter_of(int value) {
  return value > 60 ? 'O' : value > 45 ? 'G' : value > 30 ? 'N' : value > 15 ? 'I' : 'B';
}

}  // namespace

std::string printed(int value) { return short_form(value) + " "; }

// A run of separators counts as one and yields no empty value. With a limit of 2, " 3 \r\n 12  45
// " gives 3 and 12, and the rest is not looked at.
std::vector<int> integers_in(std::string_view text, std::size_t limit) {
  std::vector<int> values;
  std::size_t i = 0;
  while (values.size() < limit) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size()) break;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\r' && text[end] != '\n') ++end;
    // atoi needs a terminating NUL, which a piece of a string_view does not have, hence the copy.
    values.push_back(std::atoi(std::string(text.substr(i, end - i)).c_str()));
    i = end;
  }
  return values;
}

std::string line_of(std::string_view text, int number) {
  for (int n = 1; n < number; ++n) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return "";
    text.remove_prefix(end + 1);
  }
  // On a last line without a newline, find gives npos and substr keeps everything. The carriage
  // return of a CR LF ending goes with the trimming below.
  text = text.substr(0, text.find('\n'));
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The table has fifteen entries whatever the length of the text; a missing line becomes an empty
// name with score 0.
std::vector<HighScore> read_high_scores(std::string_view text) {
  std::vector<HighScore> table;
  for (int n = 1; n <= 15; ++n) {
    std::string line = line_of(text, n);
    std::size_t comma = line.find(',');
    // "Ann, 250 " splits at its first comma into "Ann" and 250. Without a comma, npos makes the
    // whole line the name and the score stays 0.
    HighScore entry{line.substr(0, comma), 0};
    if (comma != std::string::npos) entry.score = std::atoi(line.c_str() + comma + 1);
    table.push_back(entry);
  }
  return table;
}

std::string high_score_file(const std::vector<HighScore>& table) {
  std::string bytes;
  for (const HighScore& entry : table) bytes += entry.name + "," + printed(entry.score) + "\r\n";
  return bytes;
}

std::string high_score_bulletin(const std::vector<HighScore>& table, bool ansi) {
  const std::string side(28, '=');
  const std::string header = std::string(14, ' ') + "Names" + std::string(40, ' ') + "Scores";
  std::string bytes;
  if (ansi) {
    bytes += kEsc + "2J" + kEsc + "1;31m" + kEsc + "1;31m" + side + kEsc + "1;36m[ Bingo High Scores ]" +
             kEsc + "1;31m" + side + "\r\n" + kEsc + "0;32m" + header + "\r\n";
  } else {
    bytes += side + "[ Bingo High Scores ]" + side + "\r\n" + header + "\r\n";
  }
  for (const HighScore& entry : table) {
    if (ansi) bytes += kEsc + "1;37m";
    // 14 + 21 + 21 + 9 columns make 65, the length of the header line, so the amounts end under
    // the end of "Scores".
    bytes += std::string(14, ' ') + padded(entry.name, 21) + std::string(21, ' ') + money(entry.score) + "\r\n";
  }
  if (ansi) bytes += kEsc + "1;31m";
  // As wide as the top banner: 28 + 21 + 28.
  bytes += std::string(77, '=');
  if (ansi) bytes += kEsc + "1;36m";
  return bytes + "\r\n";
}

std::string news_bulletin(const NewsFacts& facts, bool ansi) {
  const auto& s = facts.stats;
  const int players = s[0], state = s[3], percentage = s[5], cards = s[6], price = s[8];
  // The product is narrowed to 16 bits, so it wraps above 32767: a price of 2 and 20000 cards give
  // -25536. The pool below is worked out from this narrowed value.
  const int cash = static_cast<short>(price * cards);
  char when[40];
  std::strftime(when, sizeof when, "%m-%d-%Y %H:%M:%S", &facts.when);
  char pool[32];
  // Dividing by 100.0 keeps the cents: 125 at 50 percent prints as 62.50.
  std::snprintf(pool, sizeof pool, " %.2f", cash * percentage / 100.0);
  const std::string sales = state == 1   ? "Card Sales are OFF.  Please check back later!"
                            : state == 2 ? "Someone has called a Bingo.  Check your cards"
                                         : " Card Sales are still ON.  Get your cards now";
  // Gives an empty string in the plain form, so the same statements build both bulletins.
  auto colour = [&](const char* code) { return ansi ? kEsc + code : std::string(); };

  std::string b;
  b += colour("2J") + colour("1;34m") + kRule + colour("0;32m") + "[" + colour("1;37m") + " Bingo News " +
       colour("0;32m") + "]" + colour("1;34m") + kRule + "\r\n";
  b += colour("1;35m") + std::string(21, ' ') + "Current as of " + when + "\r\n";
  b += colour("1;31m") + std::string(16, ' ') + sales + "\r\n\r\n";
  // The ANSI line prints the counts with their trailing blank; the plain one does not.
  auto count = [&](int value) { return ansi ? printed(value) : short_form(value); };
  b += colour("1;36m") + "Total Cards Sold to date is" + colour("1;35m") + count(cards) + colour("1;34m") +
       std::string(11, ' ') + "There are currently" + colour("1;37m") + count(players) + colour("1;34m") +
       (ansi ? "" : " ") + "player(s)\r\n\r\n";
  b += colour("1;33m") + "Total cash taken in is $ " + colour("0;32m") + std::to_string(cash) + ".00" +
       colour("1;33m") + " and 1 player could win $" + colour("1;36m") + pool + "\r\n\r\n";
  b += colour("0;32m") + "These are todays new numbers --> ";
  for (int i = 0; i < facts.tonight && i < static_cast<int>(facts.called.size()); ++i) {
    b += std::string(1, letter_of(facts.called[i])) + "-" + std::to_string(facts.called[i]) + "  ";
  }
  b += "\r\n\r\n" + std::string(26, ' ') + colour("0;32m") + "[" + colour("1;37m") + " Numbers Already Called " +
       colour("0;32m") + "]\r\n\r\n";
  // With no earlier numbers the text ends at the heading, without the five letter rows.
  if (facts.tonight >= static_cast<int>(facts.called.size())) return b;
  std::size_t p = static_cast<std::size_t>(facts.tonight);
  const char* colours[] = {"1;37m", "1;34m", "1;31m", "1;35m", "1;36m"};
  const char letters[] = {'B', 'I', 'N', 'G', 'O'};
  for (int row = 0; row < 5; ++row) {
    b += colour(colours[row]) + letters[row] + " - ";
    while (p < facts.called.size() && facts.called[p] <= 15 * (row + 1)) b += printed(facts.called[p++]);
    if (row < 4) b += "\r\n\r\n";
  }
  return b;
}

}  // namespace floor_night
