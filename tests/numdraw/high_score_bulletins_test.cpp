/*
 * Pins the high score bulletins byte for byte, in a plain and an ANSI form, along with the amount
 * field that closes each entry. A fifteen-entry table goes through high_score_bulletins, and the
 * result is compared whole with text put together from the pieces below, or cut up by lines_of and
 * checked line by line. Line ends count too: the expected text uses CR LF throughout.
 */
#include "numdraw/steps/high_score_bulletins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bingo::numdraw {
namespace {

const std::string kClear = "\x1b[2J";
const std::string kWhite = "\x1b[1;37m";
const std::string kGreen = "\x1b[0;32m";
const std::string kRed = "\x1b[1;31m";
const std::string kCyan = "\x1b[1;36m";

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::string kTitleRule =
    "============================[ Bingo High Scores ]============================\r\n";
const std::string kHeader =
    "              Names                                        Scores\r\n";
const std::string kClosingRule = std::string(77, '=') + "\r\n";

// Entries are numbered from 1. The scores are not set here, yet the tests expect 0.00 for them, so
// the table type has to start them at zero.
gamefiles::HighScoreTable fresh_table() {
  gamefiles::HighScoreTable table;
  for (int i = 1; i <= 15; ++i) table.names[i] = "No Name";
  return table;
}

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // A last piece without CR LF is kept whole: end is set two short of the size, so end + 2
    // equals the size and the loop stops.
    if (end == std::string::npos) end = bytes.size() - 2;
    lines.push_back(bytes.substr(start, end + 2 - start));
    start = end + 2;
  }
  return lines;
}

TEST(MoneyField, RightJustifiesNineCharactersWithTwoDecimals) {
  struct Case {
    std::int32_t score;
    const char* field;
  };
  // -32768.00 and 999999.00 fill the nine characters exactly; 1234567.00 needs ten and must come
  // out uncut.
  const Case cases[] = {{150, "   150.00"},      {0, "     0.00"},       {-5, "    -5.00"},
                        {-32768, "-32768.00"},   {32767, " 32767.00"},     {999999, "999999.00"},
                        {1234567, "1234567.00"}, {-1234567, "-1234567.00"}};
  for (const Case& c : cases) EXPECT_EQ(money_field(c.score), c.field) << c.score;
}

TEST(HighScoreBulletins, AFreshTableGivesFifteenNoNameLinesInBothFiles) {
  BulletinPair out = high_score_bulletins(fresh_table(), AnsiSequences::build());
  // The 7-character name is padded by 14 to 21 columns, then comes a gap of 21.
  const std::string no_name_rest = "No Name" + blanks(14) + blanks(21) + "     0.00\r\n";

  std::string plain = kTitleRule + kHeader;
  for (int i = 0; i < 15; ++i) plain += blanks(14) + no_name_rest;
  plain += kClosingRule;
  EXPECT_EQ(out.plain, plain);

  // Red is sent twice in a row after the clear code, and the comparison counts both.
  std::string ansi = kClear + kRed + kRed + std::string(28, '=') + kCyan + "[ Bingo High Scores ]" +
                     kRed + std::string(28, '=') + "\r\n" + kGreen + kHeader;
  for (int i = 0; i < 15; ++i) ansi += kWhite + blanks(14) + no_name_rest;
  ansi += kRed + std::string(77, '=') + kCyan + "\r\n";
  EXPECT_EQ(out.ansi, ansi);
}

TEST(HighScoreBulletins, EntryLinesFollowTheTableAndEndUnderTheScoresHeader) {
  gamefiles::HighScoreTable table = fresh_table();
  table.names[1] = "JOHN DOE";
  table.scores[1] = 150;
  table.names[2] = "Bartholomew Fitzgerald Jr";  // 25 characters, shown as 21
  table.scores[2] = 40;
  table.names[3] = "Big Pot";
  table.scores[3] = 1234567;  // too wide for nine characters: the field grows
  BulletinPair out = high_score_bulletins(table, AnsiSequences::build());

  std::vector<std::string> plain = lines_of(out.plain);
  std::vector<std::string> ansi = lines_of(out.ansi);
  // Title, header, fifteen entries and closing rule make 18. These checks are fatal because the
  // indexing below relies on them.
  ASSERT_EQ(plain.size(), 18u);
  ASSERT_EQ(ansi.size(), 18u);
  EXPECT_EQ(plain[2], blanks(14) + "JOHN DOE" + blanks(13) + blanks(21) + "   150.00\r\n");
  EXPECT_EQ(plain[3], blanks(14) + "Bartholomew Fitzgeral" + blanks(21) + "    40.00\r\n");
  EXPECT_EQ(ansi[3], kWhite + blanks(14) + "Bartholomew Fitzgeral" + blanks(21) + "    40.00\r\n");
  EXPECT_EQ(plain[4], blanks(14) + "Big Pot" + blanks(14) + blanks(21) + "1234567.00\r\n");
  // 14 + 21 + 21 + 9 columns make 65, the header's width, so a nine-character amount ends under
  // the last letter of Scores.
  EXPECT_EQ(plain[2].size(), 65u + 2u);
  EXPECT_EQ(plain[2].size(), kHeader.size());
}

}  // namespace
}  // namespace bingo::numdraw
