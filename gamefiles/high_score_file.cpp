/*
 * Writes the high-score table and reads it back line by line. Reading starts from a fresh table
 * and overwrites its entries in order, which is how a short file comes out filled. The first bad
 * line ends the read, with the entries before it kept.
 */
#include "gamefiles/high_score_file.h"

#include "gamefiles/item_reader.h"
#include "gamefiles/text_forms.h"

namespace bingo::gamefiles {

std::string write_high_scores(const HighScoreTable& table) {
  std::string bytes;
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    bytes += table.names[i] + "," + printed_integer(table.scores[i]) + "\r\n";
  }
  return bytes;
}

HighScoreTable fresh_high_scores() {
  HighScoreTable table;
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    table.names[i] = std::string(kNoName);
    table.scores[i] = 0;
  }
  return table;
}

std::string fresh_high_score_file() { return write_high_scores(fresh_high_scores()); }

HighScoresRead read_high_scores(std::string_view bytes) {
  HighScoresRead out;
  out.table = fresh_high_scores();
  int entry = 0;
  for (std::string_view raw_line : text_lines(bytes)) {
    // entry counts lines that are not empty, so an empty line uses up no slot and the number in a
    // failure reason is that of the entry.
    if (entry == kHighScoreEntries) break;
    std::string_view line = trim_blanks(raw_line);
    if (line.empty()) continue;
    ++entry;
    // "DOE, JOHN, 150" splits into the name "DOE, JOHN" and the score text " 150".
    std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) {
      out.status = read_failure(FileProblem::EndsEarly, "line " + std::to_string(entry) + " holds no score");
      return out;
    }
    // Names are kept whole, quotes included: the table is written with bare names, so
    // taking quotes off on reading would shorten a name every night it is rewritten.
    std::string_view name = trim_blanks(line.substr(0, comma));
    ItemReader score_reader(line.substr(comma + 1));
    std::int32_t score = 0;
    out.status = score_reader.integer_item(score, INT32_MIN, INT32_MAX, "the score of line " + std::to_string(entry));
    if (!out.status.ok()) return out;
    // Stored only after the score has been accepted, so a refused line leaves its entry at "No
    // Name" and 0.
    out.table.names[entry] = std::string(name);
    out.table.scores[entry] = score;
  }
  return out;
}

}  // namespace bingo::gamefiles
