/*
 * Builds the high score table as two texts with the same layout, one plain and one with colour
 * sequences added. Both forms share each row's text, so their columns can't drift apart.
 */
#include "numdraw/steps/high_score_bulletins.h"

#include "gamefiles/text_forms.h"
#include "platform/files/shown_text.h"

namespace bingo::numdraw {

namespace {

const std::string kCrLf(gamefiles::kLineEnd);
const std::string kTitle = "[ Bingo High Scores ]";
const std::string kHeader = std::string(14, ' ') + "Names" + std::string(40, ' ') + "Scores";

// Cleaned before the cut, then cut or padded to exactly 21 characters.
std::string name_field(const std::string& name) {
  std::string field = platform::shown_name(name).substr(0, 21);
  field.resize(21, ' ');
  return field;
}

}  // namespace

// Right-aligned in 9 characters: 1250 gives "1250.00" after two blanks. A longer amount is kept
// whole and widens the row.
std::string money_field(std::int32_t score) {
  std::string text = std::to_string(score) + ".00";
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

BulletinPair high_score_bulletins(const gamefiles::HighScoreTable& table, const AnsiSequences& ansi) {
  BulletinPair out;
  // 28 + 21 for the title + 28 makes 77, the width of the closing rule.
  const std::string half_rule(28, '=');
  out.plain += half_rule + kTitle + half_rule + kCrLf;
  out.ansi += ansi.clear_screen + ansi.red + ansi.red + half_rule + ansi.cyan + kTitle + ansi.red +
              half_rule + kCrLf;

  out.plain += kHeader + kCrLf;
  out.ansi += ansi.green + kHeader + kCrLf;

  const std::string indent(14, ' ');
  for (int i = 1; i <= gamefiles::kHighScoreEntries; ++i) {
    // 14 + 21 + 21 + 9 ends at column 65, as the header does.
    std::string rest =
        name_field(table.names[i]) + std::string(21, ' ') + money_field(table.scores[i]) + kCrLf;
    out.plain += indent + rest;
    out.ansi += ansi.white + indent + rest;
  }

  const std::string closing_rule(77, '=');
  out.plain += closing_rule + kCrLf;
  out.ansi += ansi.red + closing_rule + ansi.cyan + kCrLf;
  return out;
}

}  // namespace bingo::numdraw
