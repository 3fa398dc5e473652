/*
 * Builds the plain and the ANSI news text side by side, line by line, from one set of inputs.
 * news_bulletins writes the header, the sales and money lines and tonight's numbers, then leaves
 * the earlier numbers to append_letter_rows. Both parts read called_texts, split at
 * numbers_per_night: entries up to it are tonight's, those after it are the earlier ones, which
 * must ascend for the letter rows to come out right.
 */
#include "numdraw/steps/news_bulletins.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gamefiles/text_forms.h"
#include "numdraw/steps/prize.h"

namespace bingo::numdraw {

namespace {

constexpr int kBalls = gamefiles::kBingoNumbers;
const std::string kCrLf(gamefiles::kLineEnd);
const std::string kRule(32, '=');

// The value of a called-number text; an empty or unreadable entry counts as 0.
long entry_value(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string digits_of(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ' ') digits += c;
  }
  return digits;
}

std::string date_line(const platform::LocalTime& now) {
  return std::string(21, ' ') + "Current as of " + date_text(now) + " " + time_text(now);
}

// Any state other than calling or a confirmed bingo reports open sales, so a new game state needs
// its own case here.
std::string sales_line(std::int16_t state) {
  namespace game_state = gamefiles::game_state;
  const std::string indent(16, ' ');
  if (state == game_state::kCalling) return indent + "Card Sales are OFF.  Please check back later!";
  if (state == game_state::kBingoConfirmed) return indent + "Someone has called a Bingo.  Check your cards";
  return indent + " Card Sales are still ON.  Get your cards now";
}

// One letter row: its label, the highest ball it takes, and its colour as a pointer to member, so
// that the table can be constant while the sequences arrive at run time.
struct Rows {
  const char* label;
  long limit;
  const std::string AnsiSequences::*colour;
};

// The called numbers after tonight's, under their letters. Each row takes the run of
// ascending earlier numbers up to its limit; row O ends the file without a line end.
void append_letter_rows(const NewsInputs& in, const AnsiSequences& ansi, BulletinPair& out) {
  static constexpr Rows kRows[] = {{"B - ", 15, &AnsiSequences::white},
                                   {"I - ", 30, &AnsiSequences::blue},
                                   {"N - ", 45, &AnsiSequences::red},
                                   {"G - ", 60, &AnsiSequences::magenta}};
  // Tonight's entries are skipped. The lower bound of 1 keeps a negative numbers_per_night from
  // indexing before the table.
  int p = std::max(in.stats.numbers_per_night + 1, 1);
  auto value_at = [&](int position) { return entry_value(in.called_texts[position]); };
  for (const Rows& row : kRows) {
    out.plain += row.label;
    out.ansi += ansi.*row.colour + row.label;
    while (p <= kBalls && value_at(p) <= row.limit && value_at(p) != 0) {
      std::string number = gamefiles::printed_integer(value_at(p));
      out.plain += number;
      out.ansi += number;
      ++p;
    }
    out.plain += kCrLf + kCrLf;
    out.ansi += kCrLf + kCrLf;
  }
  out.plain += "O - ";
  out.ansi += ansi.cyan + "O - ";
  while (p <= kBalls && value_at(p) != 0) {
    long value = value_at(p);
    std::string number = gamefiles::printed_integer(value);
    out.plain += number;
    out.ansi += number;
    // The numbers ascend, so nothing can follow 75.
    if (value == kBalls) break;
    ++p;
  }
}

}  // namespace

std::string pool_text(const gamefiles::GameStats& stats) {
  // The cash total is widened to 64 bits first, since a large 32-bit total times the percentage
  // could overflow. A total of 150 at 50 percent gives 75.
  double pool = static_cast<double>(static_cast<std::int64_t>(cash_total(stats)) *
                                    stats.prize_percentage) / 100.0;
  std::string text = short_single(static_cast<float>(pool));
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".00";
  } else if (text.size() - point - 1 == 1) {
    // One decimal gets a second, 7.5 becoming 7.50; a text that already has two or more stays as
    // it is.
    text += "0";
  }
  return text;
}

std::string cash_text(const gamefiles::GameStats& stats) {
  std::string text = gamefiles::number_text(cash_total(stats));
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  // number_text leaves a blank in the sign position, which is trimmed here; the check avoids
  // calling substr with npos on an all-blank text.
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  return text + ".00";
}

BulletinPair news_header(const AnsiSequences& ansi) {
  return {kRule + "[ Bingo News ]" + kRule, ansi.clear_screen + ansi.blue + kRule + ansi.green + "[" + ansi.white +
                                                " Bingo News " + ansi.green + "]" + ansi.blue + kRule};
}

BulletinPair news_bulletins(const NewsInputs& in, const AnsiSequences& ansi) {
  const gamefiles::GameStats& stats = in.stats;
  BulletinPair out;
  auto both = [&](const std::string& plain, const std::string& with_colour) {
    out.plain += plain + kCrLf;
    out.ansi += with_colour + kCrLf;
  };
  const std::string pool = pool_text(stats);
  const std::string cash = cash_text(stats);
  const std::string eleven(11, ' ');

  const BulletinPair header = news_header(ansi);
  both(header.plain, header.ansi);
  const std::string date = date_line(in.now);
  both(date, ansi.magenta + date);
  const std::string sales = sales_line(stats.game_state);
  both(sales, ansi.red + sales);
  both("", "");
  // The forms differ in more than colour here: the plain one uses number_text and writes a blank
  // before "player(s)", the ANSI one uses printed_integer and writes none.
  both("Total Cards Sold to date is" + gamefiles::number_text(stats.cards_sold) + eleven +
           "There are currently" + gamefiles::number_text(stats.player_count) + " player(s)",
       ansi.cyan + "Total Cards Sold to date is" + ansi.magenta +
           gamefiles::printed_integer(stats.cards_sold) + ansi.blue + eleven +
           "There are currently" + ansi.white + gamefiles::printed_integer(stats.player_count) +
           ansi.blue + "player(s)");
  both("", "");
  // The pool text brings its own leading blank, the cash text does not, hence the different
  // endings after the dollar signs.
  both("Total cash taken in is $ " + cash + " and 1 player could win $" + pool,
       ansi.yellow + "Total cash taken in is $ " + ansi.green + cash + ansi.yellow +
           " and 1 player could win $" + ansi.cyan + pool);
  both("", "");

  // The table holds 75 entries; a numbers_per_night beyond that writes no more of them.
  const int tonight = std::clamp<int>(stats.numbers_per_night, 0, kBalls);
  // On a night without a draw called_count is 0, so a positive numbers_per_night leaves only two
  // blanks per number instead of reading empty entries as "B-".
  const bool drawn = stats.numbers_per_night <= in.called_count;
  std::string numbers = "These are todays new numbers --> ";
  for (int i = 1; i <= tonight; ++i) {
    if (drawn) {
      const std::string& entry = in.called_texts[i];
      numbers += letter_tag(entry_value(entry)) + digits_of(entry);
    }
    numbers += "  ";
  }
  both(numbers, ansi.green + numbers);
  both("", "");

  const std::string indent(26, ' ');
  both(indent + "[ Numbers Already Called ]",
       indent + ansi.green + "[" + ansi.white + " Numbers Already Called " + ansi.green + "]");
  both("", "");

  // With equal counts tonight's numbers are the only ones called, so the letter rows are left out
  // altogether.
  if (stats.numbers_per_night < in.called_count) append_letter_rows(in, ansi, out);
  return out;
}

}  // namespace bingo::numdraw
