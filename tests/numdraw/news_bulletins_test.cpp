/*
 * Checks the nightly news bulletins and the number formats they are built from. Inputs come from
 * night(), which runs calling_news on fixed money figures, players and time; a test may then alter
 * the statistics before news_bulletins renders the plain and ANSI forms. The called numbers form
 * one list, tonight's first and the earlier ones after, and numbers_per_night marks where the
 * second part begins. Several tests set that count apart from the list to see what is then shown.
 */
#include "numdraw/steps/news_bulletins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calling_news.h"
#include "gamefiles/text_forms.h"
#include "support/game_stats.h"

namespace bingo::numdraw {
namespace {

const std::string kClear = "\x1b[2J";
const std::string kBlue = "\x1b[1;34m";
const std::string kWhite = "\x1b[1;37m";
const std::string kGreen = "\x1b[0;32m";
const std::string kMagenta = "\x1b[1;35m";
const std::string kRed = "\x1b[1;31m";
const std::string kCyan = "\x1b[1;36m";
const std::string kYellow = "\x1b[1;33m";
const std::string kRule(32, '=');

namespace game_state = gamefiles::game_state;
using testing::game_money;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Tonight's numbers, then the earlier ones (ascending), as the draw leaves them.
NewsInputs night(std::vector<int> tonight, std::vector<int> earlier) {
  // A price of 1, 40 cards and 70 percent give the 40.00 and 28.00 expected below; the 8 is the
  // player count.
  return calling_news(game_money(1, 40, 70), 8, tonight, earlier, {2024, 3, 7, 21, 5, 9, 0});
}

// The plain lines from the header down to the empty line after the called-numbers title.
std::string plain_top(const std::string& sales, const std::string& count_line,
                      const std::string& money_line, const std::string& tonight) {
  // The tonight text brings its own two blanks after each number, so none are added before the
  // line end.
  return kRule + "[ Bingo News ]" + kRule + "\r\n" +                      //
         blanks(21) + "Current as of 03-07-2024 21:05:09\r\n" +           //
         sales + "\r\n\r\n" + count_line + "\r\n\r\n" + money_line + "\r\n\r\n" +
         "These are todays new numbers --> " + tonight + "\r\n\r\n" +  //
         blanks(26) + "[ Numbers Already Called ]\r\n\r\n";
}

const std::string kOffLine = blanks(16) + "Card Sales are OFF.  Please check back later!";
// The ANSI form has one more blank after the card count, so this constant fits the plain form
// only.
const std::string kExampleCounts =
    "Total Cards Sold to date is 40" + blanks(11) + "There are currently 8 player(s)";
const std::string kExampleMoney = "Total cash taken in is $ 40.00 and 1 player could win $ 28.00";

// A non-negative number starts with a blank where a minus sign would stand, and singles drop the
// zero before the point. Seven significant digits are kept: 16777217 is already 16777216 as a
// float, and that is written as 16777220.
TEST(ShortForms, WriteIntegersAndSinglesWithoutTrailingBlanks) {
  EXPECT_EQ(gamefiles::number_text(5), " 5");
  EXPECT_EQ(gamefiles::number_text(-3), "-3");
  EXPECT_EQ(gamefiles::number_text(0), " 0");
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.5f, " .5"},          {-0.5f, "-.5"},       {28.0f, " 28"},
                        {7.5f, " 7.5"},         {0.0f, " 0"},         {0.1f, " .1"},
                        {26.666666f, " 26.66667"}, {123456.7f, " 123456.7"}, {1234567.0f, " 1234567"},
                        {0.05f, " .05"},        {1e8f, " 100000000"}, {16777217.0f, " 16777220"},
                        {-40000.0f, "-40000"}};
  for (const Case& c : cases) EXPECT_EQ(short_single(c.value), c.text) << c.value;
}

// The pool is price times cards times percent over 100, so 1 x 3 at 33 gives .99. It keeps the
// leading blank and drops a zero before the point, though a pool of nothing still reads 0.00; cash
// has no leading blank. 200 x 200 is 40000, more than 16 signed bits hold, so the product needs a
// wider type than its factors.
TEST(MoneyTexts, PoolShowsCentsAndCashShowsTheTotal) {
  struct Case {
    std::int16_t price, cards, percent;
    const char* pool;
    const char* cash;
  };
  const Case cases[] = {
      {1, 40, 70, " 28.00", "40.00"},        {1, 150, 50, " 75.00", "150.00"},
      {1, 15, 50, " 7.50", "15.00"},         {1, 1, 50, " .50", "1.00"},
      {1, 3, 33, " .99", "3.00"},            {0, 10, 70, " 0.00", "0.00"},
      {200, 200, 100, " 40000.00", "40000.00"}, {-5, 1, 100, "-5.00", "-5.00"},
  };
  for (const Case& c : cases) {
    auto stats = game_money(c.price, c.cards, c.percent);
    EXPECT_EQ(pool_text(stats), c.pool) << c.price << " x " << c.cards << " at " << c.percent;
    EXPECT_EQ(cash_text(stats), c.cash) << c.price << " x " << c.cards;
  }
}

// With no earlier numbers the letter rows are left out altogether, not written empty.
TEST(NewsBulletins, TheFirstCallingNightEndsAfterTheTitle) {
  BulletinPair out = news_bulletins(night({9, 44}, {}), AnsiSequences::build());
  EXPECT_EQ(out.plain, plain_top(kOffLine, kExampleCounts, kExampleMoney, "B-9  N-44  "));

  // Green is sent again before the bracket of the second title although it is still in force; the
  // full comparison needs both codes.
  const std::string ansi =
      kClear + kBlue + kRule + kGreen + "[" + kWhite + " Bingo News " + kGreen + "]" + kBlue + kRule +
      "\r\n" + kMagenta + blanks(21) + "Current as of 03-07-2024 21:05:09\r\n" + kRed + kOffLine +
      "\r\n\r\n" + kCyan + "Total Cards Sold to date is" + kMagenta + " 40 " + kBlue + blanks(11) +
      "There are currently" + kWhite + " 8 " + kBlue + "player(s)\r\n\r\n" + kYellow +
      "Total cash taken in is $ " + kGreen + "40.00" + kYellow + " and 1 player could win $" + kCyan +
      " 28.00\r\n\r\n" + kGreen + "These are todays new numbers --> B-9  N-44  \r\n\r\n" + blanks(26) +
      kGreen + "[" + kWhite + " Numbers Already Called " + kGreen + "]\r\n\r\n";
  EXPECT_EQ(out.ansi, ansi);
}

// Each row spans fifteen numbers and is closed by an empty line when the next letter begins.
// Nothing closes the O row, so the file stops right after the blank behind 75.
TEST(NewsBulletins, EarlierNumbersFillTheLetterRowsAndAFinal75EndsTheFile) {
  BulletinPair out = news_bulletins(night({9, 44}, {3, 7, 12, 16, 30, 31, 45, 46, 60, 61, 75}),
                                    AnsiSequences::build());
  EXPECT_EQ(out.plain, plain_top(kOffLine, kExampleCounts, kExampleMoney, "B-9  N-44  ") +
                           "B -  3  7  12 \r\n\r\n"
                           "I -  16  30 \r\n\r\n"
                           "N -  31  45 \r\n\r\n"
                           "G -  46  60 \r\n\r\n"
                           "O -  61  75 ");
  const std::string ansi_rows = kWhite + "B -  3  7  12 \r\n\r\n" + kBlue + "I -  16  30 \r\n\r\n" +
                                kRed + "N -  31  45 \r\n\r\n" + kMagenta + "G -  46  60 \r\n\r\n" +
                                kCyan + "O -  61  75 ";
  // The sizes are unsigned: if the output were shorter than the rows, the subtraction below would
  // wrap and substr would throw.
  ASSERT_GE(out.ansi.size(), ansi_rows.size());
  EXPECT_EQ(out.ansi.substr(out.ansi.size() - ansi_rows.size()), ansi_rows);
  // The B row must follow the title at once. From the start of the title text, 24 characters, the
  // green code and one bracket lead to the line ends in front of the row.
  EXPECT_EQ(out.ansi.find("\r\n\r\n" + kWhite + "B - "),
            out.ansi.find(" Numbers Already Called ") + 24 + kGreen.size() + 1);
}

// 20 belongs to row I, but the B letter is still written before it. G is passed over in the same
// way between 33 and 62, so the letters keep their order with gaps left empty.
TEST(NewsBulletins, EarlierNumbersThatBeginInRowILeaveRowBEmpty) {
  BulletinPair out = news_bulletins(night({5}, {20, 33, 62}), AnsiSequences::build());
  const std::string tail =
      "[ Numbers Already Called ]\r\n\r\n"
      "B - \r\n\r\nI -  20 \r\n\r\nN -  33 \r\n\r\nG - \r\n\r\nO -  62 ";
  ASSERT_GE(out.plain.size(), tail.size());
  EXPECT_EQ(out.plain.substr(out.plain.size() - tail.size()), tail);
}

TEST(NewsBulletins, TheLastNightShowsBlankNumbersAndNoRows) {
  NewsInputs in = night({}, {});
  // Five places without a number each print as an empty text and two blanks, which gives the ten
  // blanks expected below.
  in.stats.numbers_per_night = 5;  // as the file holds it: no draw took place
  in.called_count = 0;
  in.stats.game_state = game_state::kBingoConfirmed;
  BulletinPair out = news_bulletins(in, AnsiSequences::build());
  EXPECT_EQ(out.plain,
            plain_top(blanks(16) + "Someone has called a Bingo.  Check your cards", kExampleCounts,
                      kExampleMoney, blanks(10)));
  EXPECT_TRUE(out.ansi.ends_with("]\r\n\r\n"));
}

TEST(NewsBulletins, APoolBelowOneDollarShowsOnlyCents) {
  NewsInputs in = night({9}, {});
  // This replaces the whole statistics, game state included, so the two fields below must be set
  // after it. The state that game_money gives is also why the sales line now reads ON.
  in.stats = game_money(1, 1, 50);
  in.stats.numbers_per_night = 1;
  in.stats.player_count = 2;
  BulletinPair out = news_bulletins(in, AnsiSequences::build());
  EXPECT_NE(out.plain.find("\r\nTotal cash taken in is $ 1.00 and 1 player could win $ .50\r\n"),
            std::string::npos);
  EXPECT_NE(out.ansi.find(kCyan + " .50\r\n"), std::string::npos);
  EXPECT_NE(out.plain.find(blanks(17) + "Card Sales are still ON.  Get your cards now\r\n"),
            std::string::npos);
}

// Both ends of each letter's range are covered: 15 is still B and 16 is I, and so on up to 61 and
// 75 for O.
TEST(NewsBulletins, TonightsNumbersGetTheirLettersAtTheBoundaries) {
  BulletinPair out =
      news_bulletins(night({1, 15, 16, 30, 31, 45, 46, 60, 61, 75}, {}), AnsiSequences::build());
  EXPECT_NE(out.plain.find("--> B-1  B-15  I-16  I-30  N-31  N-45  G-46  G-60  O-61  O-75  \r\n"),
            std::string::npos);
}

TEST(NewsBulletins, TheSalesLineFollowsTheGameState) {
  struct Case {
    std::int16_t state;
    std::string line;
  };
  const Case cases[] = {
      {game_state::kCardsOnSale, blanks(17) + "Card Sales are still ON.  Get your cards now"},
      {game_state::kCalling, kOffLine},
      {game_state::kBingoConfirmed, blanks(16) + "Someone has called a Bingo.  Check your cards"},
      // Numbers the door never writes read as cards on sale.
      {3, blanks(17) + "Card Sales are still ON.  Get your cards now"},
      {-1, blanks(17) + "Card Sales are still ON.  Get your cards now"},
  };
  for (const Case& c : cases) {
    NewsInputs in = night({9}, {});
    in.stats.game_state = c.state;
    BulletinPair out = news_bulletins(in, AnsiSequences::build());
    // The line end in front anchors the match, so a wrong number of leading blanks fails; in the
    // ANSI form the red code does the same.
    EXPECT_NE(out.plain.find("\r\n" + c.line + "\r\n\r\n"), std::string::npos) << c.state;
    EXPECT_NE(out.ansi.find(kRed + c.line + "\r\n\r\n"), std::string::npos) << c.state;
  }
}

// A count outside the list must not lead to reads outside it. Below zero, the rows start at the
// first entry, so tonight's numbers appear in them too; too large, the count is cut to 75 places.
TEST(NewsBulletins, OddStatisticsStayWithinTheTables) {
  NewsInputs in = night({9, 44}, {3, 50});
  in.stats.numbers_per_night = -4;  // rows start at the first entry
  BulletinPair out = news_bulletins(in, AnsiSequences::build());
  // The list is 9, 44, 3, 50 and is not sorted. Letters only move forward: 44 opens N after an
  // empty I, 3 then stays in N, 50 opens G, and the empty O still closes the rows.
  EXPECT_TRUE(out.plain.ends_with("B -  9 \r\n\r\nI - \r\n\r\nN -  44  3 \r\n\r\nG -  50 \r\n\r\nO - "))
      << out.plain;

  in = night({}, {});
  in.stats.numbers_per_night = 300;
  out = news_bulletins(in, AnsiSequences::build());
  // 150 blanks are 75 places of two, not the 600 that a count of 300 would give.
  EXPECT_NE(out.plain.find("--> " + blanks(150) + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace bingo::numdraw
