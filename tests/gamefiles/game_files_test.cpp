/*
 * Checks the text the game's data files are written as and how the readers take it back. A
 * round-trip test fills a record, compares the writer's output with literal bytes, then reads
 * those bytes and compares the records. Other tests start from literal bytes, so that layouts the
 * writers do not produce are covered too. The readers return a status beside the record, and the
 * damage tables tie a broken input to the FileProblem it must give. Numbers, cards and names in
 * the records are counted from 1. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/winner_list_file.h"

namespace bingo::gamefiles {
namespace {

// The values go in by position, so the order of the members of GameStats must match the order of
// the values in the file. Moving a member would shift the expected values without a compile error.
GameStats stats_of(std::array<std::int16_t, 10> v) {
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

TEST(GameStatsFile, BytesOfTheExampleAndReadBack) {
  GameStats stats = stats_of({4, 5, 3, 1, 0, 50, 12, 0, 2, 0});
  std::string bytes = write_game_stats(stats);
  EXPECT_EQ(bytes, " 4  5  3  1  0  50  12  0  2  0 \r\n");
  // Eight one-digit values take 3 bytes each and the two-digit 50 and 12 take 4 each: 24 + 8 = 32,
  // and the line end makes 34.
  EXPECT_EQ(bytes.size(), 34u);  // the 32 bytes of the values and CR LF
  GameStatsRead read = read_game_stats(bytes);
  ASSERT_TRUE(read.status.ok());
  EXPECT_EQ(read.stats, stats);
}

TEST(GameStatsFile, OneValuePerLineReadsLikeOneLine) {
  // A line end separates values just as blanks do, so the reader must not depend on the one-line
  // layout that write_game_stats produces.
  GameStatsRead read = read_game_stats("4\r\n5\r\n3\r\n1\r\n0\r\n50\r\n12\r\n0\r\n2\r\n0\r\n");
  ASSERT_TRUE(read.status.ok());
  EXPECT_EQ(read.stats, stats_of({4, 5, 3, 1, 0, 50, 12, 0, 2, 0}));
}

TEST(GameStatsFile, NegativeValuesAreWrittenWithTheMinusInPlaceOfTheBlank) {
  // A number is a sign place, its digits and one blank after it. The sign place holds a blank or
  // the minus, so 12 and -2 stand one blank apart while 12 and 0 stand two apart. -32768 is the
  // lowest value 16 bits can hold.
  GameStats stats = stats_of({3, 5, 3, 0, 0, 50, 12, -2, 2, -32768});
  EXPECT_EQ(write_game_stats(stats), " 3  5  3  0  0  50  12 -2  2 -32768 \r\n");
  EXPECT_EQ(read_game_stats(write_game_stats(stats)).stats, stats);
}

TEST(GameStatsFile, OnePlayerIsReadAloneAndDamageIsNamed) {
  // A first value of 1 ends the reading, so nothing need follow it. The first value 4 in the table
  // below does need the rest, and " 4  5  3 " therefore ends early.
  GameStatsRead one = read_game_stats(" 1 ");
  ASSERT_TRUE(one.status.ok());
  EXPECT_EQ(one.stats.player_count, 1);
  struct Case {
    const char* bytes;
    FileProblem problem;
  };
  // 40000 fails because it is above 32767, the most a 16-bit value holds. 100 would fit in 16 bits
  // but is refused as the first value, the player count, which has a narrower range of its own.
  const Case cases[] = {
      {"", FileProblem::EndsEarly},
      {" 4  5  3 ", FileProblem::EndsEarly},
      {" 4  5  x  1  0  50  12  0  2  0 ", FileProblem::NotANumber},
      {" 4  5  3  1  0  50  40000  0  2  0 ", FileProblem::OutOfRange},
      {" 100  5  3  1  0  50  12  0  2  0 ", FileProblem::OutOfRange},
  };
  for (const auto& c : cases) {
    GameStatsRead read = read_game_stats(c.bytes);
    EXPECT_EQ(read.status.problem, c.problem) << c.bytes;
    // A failure must also carry a text for people, not just the problem's code.
    EXPECT_FALSE(read.status.reason.empty());
  }
}

TEST(CalledNumbersFile, BytesOfTheExampleAndReadBack) {
  // The numbers start at index 1, so the last one called stands at numbers[count].
  CalledNumbers called;
  called.count = 3;
  called.numbers[1] = 7;
  called.numbers[2] = 12;
  called.numbers[3] = 44;
  std::string bytes = write_called_numbers(called);
  // The count has its own line, but the numbers after it end with a blank and no CR LF. With a
  // count of 0 the file is the count's line alone, as the last check of this test shows.
  EXPECT_EQ(bytes, " 3 \r\n 7  12  44 ");
  CalledNumbersRead read = read_called_numbers(bytes, CalledReading::BeforeDraw);
  ASSERT_TRUE(read.status.ok());
  EXPECT_EQ(read.called, called);
  EXPECT_EQ(write_called_numbers(CalledNumbers{}), " 0 \r\n");
}

TEST(CalledNumbersFile, SeventyFiveIsReadAloneBeforeTheDrawAndWholeAfterIt) {
  CalledNumbers all;
  all.count = 75;
  // Gives 75, 74 and so on down to 1: each number in range and none twice, so the reader's checks
  // for range and repeats both pass on a full list.
  for (int i = 1; i <= 75; ++i) all.numbers[i] = static_cast<std::int16_t>(76 - i);
  std::string bytes = write_called_numbers(all);
  // With all 75 called there is nothing left to draw, so BeforeDraw accepts the count without its
  // numbers. Whole needs the numbers and must refuse these same bytes, which is the last check
  // here.
  CalledNumbersRead before = read_called_numbers(" 75 \r\n", CalledReading::BeforeDraw);
  ASSERT_TRUE(before.status.ok());
  EXPECT_EQ(before.called.count, 75);
  CalledNumbersRead whole = read_called_numbers(bytes, CalledReading::Whole);
  ASSERT_TRUE(whole.status.ok());
  EXPECT_EQ(whole.called, all);
  EXPECT_FALSE(read_called_numbers(" 75 \r\n", CalledReading::Whole).status.ok());
}

TEST(CalledNumbersFile, DamageIsNamed) {
  struct Case {
    const char* bytes;
    FileProblem problem;
  };
  // Both edges are tried for the count (-1 and 76) and for a called number (0 and 76). A count of
  // 0 is legal, but a called number of 0 is not. The 3 with two numbers after it shows that
  // BeforeDraw still reads the numbers when the count is below 75.
  const Case cases[] = {
      {"", FileProblem::EndsEarly},          {" 3 \r\n 7  12 ", FileProblem::EndsEarly},
      {" 76 \r\n", FileProblem::OutOfRange}, {" -1 \r\n", FileProblem::OutOfRange},
      {" 2 \r\n 0  5 ", FileProblem::OutOfRange}, {" 2 \r\n 5  76 ", FileProblem::OutOfRange},
      {" 2 \r\n 5  5 ", FileProblem::Repeated},   {" 2 \r\n 5  five ", FileProblem::NotANumber},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_called_numbers(c.bytes, CalledReading::BeforeDraw).status.problem, c.problem) << c.bytes;
  }
}

TEST(PlayerFile, NamesOfTheFiles) {
  // The extension is the player's number filled up with zeros to three digits, so 7 gives 007 and
  // 42 gives 042.
  EXPECT_EQ(player_file_name(1), "Bingo.001");
  EXPECT_EQ(player_file_name(7), "Bingo.007");
  EXPECT_EQ(player_file_name(42), "Bingo.042");
  EXPECT_EQ(player_file_name(99), "Bingo.099");
}

// Builds a player with one card whose cells are all different except for what the layout fixes:
// the 0 at index 12 lands in cell 13, the middle of the five by five card, which has no number.
// Both the card and the cell index start at 1, hence the i + 1.
PlayerGame one_card_player() {
  PlayerGame p;
  p.name = "JOHN DOE";
  p.card_count = 1;
  p.has_bingo = 1;
  p.bingo_confirmed = 1;
  const std::int16_t cells[25] = {3, 17, 40, 52, 66, 1, 16, 31, 46, 61, 2, 18, 0, 47, 62,
                                   4, 19, 33, 48, 63, 5, 20, 34, 49, 64};
  for (int i = 0; i < 25; ++i) p.cards[1][i + 1] = cells[i];
  return p;
}

TEST(PlayerFile, BytesAsRewrittenOnConfirmationAndReadBack) {
  PlayerGame p = one_card_player();
  std::string bytes = write_player_game(p);
  // The name comes first, then the card count, the bingo flag and the confirmed flag on a line
  // each, then the card in rows of five. The three values are all 1 here, so their order is
  // checked by ValuesOnTheNamesLine, where they differ.
  EXPECT_EQ(bytes,
            "JOHN DOE\r\n 1 \r\n 1 \r\n 1 \r\n"
            " 3  17  40  52  66 \r\n 1  16  31  46  61 \r\n 2  18  0  47  62 \r\n"
            " 4  19  33  48  63 \r\n 5  20  34  49  64 \r\n");
  PlayerGameRead read = read_player_game(bytes, PlayerReading::WithCards);
  ASSERT_TRUE(read.status.ok()) << read.status.reason;
  EXPECT_EQ(read.player, p);
}

TEST(PlayerFile, CardsInAnyLayoutAreWrittenBackInFivesAndHeaderReadingStopsEarly) {
  std::string door = "JANE\r\n1\r\n1\r\n0\r\n";
  // Puts one cell on each line. The reader counts values and not lines, so cell 25 still receives
  // 25, and the writer then lays the card out in rows of five again.
  for (int i = 1; i <= 25; ++i) door += std::to_string(i) + "\r\n";
  PlayerGameRead read = read_player_game(door, PlayerReading::WithCards);
  ASSERT_TRUE(read.status.ok());
  EXPECT_EQ(read.player.cards[1][25], 25);
  EXPECT_NE(write_player_game(read.player).find("\r\n 21  22  23  24  25 \r\n"), std::string::npos);
  // The header promises 2 cards that are not there. Header reading stops after the two flags and
  // succeeds, while WithCards goes on to the first cell and ends early on the same bytes.
  PlayerGameRead header = read_player_game("JANE\r\n 2 \r\n 0 \r\n 0 \r\n", PlayerReading::Header);
  ASSERT_TRUE(header.status.ok());
  EXPECT_EQ(header.player.card_count, 2);
  EXPECT_EQ(read_player_game("JANE\r\n 2 \r\n 0 \r\n 0 \r\n", PlayerReading::WithCards).status.problem,
            FileProblem::EndsEarly);
}

TEST(PlayerFile, NamesWithACommaStayWholeAndQuotedNamesKeepTheirQuotes) {
  // Blanks around the name are dropped, but the comma and the blank after it stay, because " JOHN"
  // is not an integer.
  PlayerGameRead plain = read_player_game("  SMITH, JOHN  \r\n 1 \r\n 0 \r\n 0 \r\n", PlayerReading::Header);
  ASSERT_TRUE(plain.status.ok());
  EXPECT_EQ(plain.player.name, "SMITH, JOHN");
  EXPECT_FALSE(plain.player.name_quoted);
  PlayerGame p = one_card_player();
  p.name = "DOE, JANE";
  // The name is held without its quotes, and this flag makes the writer put them back. The first
  // line is then 9 characters of name, 2 quotes and CR LF, which gives the 13 bytes compared
  // below.
  p.name_quoted = true;
  std::string bytes = write_player_game(p);
  EXPECT_EQ(bytes.substr(0, 13), "\"DOE, JANE\"\r\n");
  PlayerGameRead quoted = read_player_game(bytes, PlayerReading::WithCards);
  ASSERT_TRUE(quoted.status.ok());
  EXPECT_EQ(quoted.player, p);
}

// The door may write the first values on the name's line: they are values when what
// follows the first comma is integers only, else the comma belongs to the name.
TEST(PlayerFile, ValuesOnTheNamesLine) {
  const struct {
    const char* bytes;
    const char* name;
    std::int16_t cards, has_bingo, confirmed;
  } kCases[] = {
      {"Bob Ray,1,1,0\r\n 1  2  3  4  5 \r\n", "Bob Ray", 1, 1, 0},
      {"  Bob Ray , 1 , 1 , 0  \r\n", "Bob Ray", 1, 1, 0},
      {"Bob Ray,1\r\n 1 \r\n 0 \r\n", "Bob Ray", 1, 1, 0},
      {"SMITH, JOHN\r\n 2 \r\n 1 \r\n 0 \r\n", "SMITH, JOHN", 2, 1, 0},
      {"SMITH, JOHN 3\r\n 2 \r\n 0 \r\n 1 \r\n", "SMITH, JOHN 3", 2, 0, 1},
      {"R2D2, 1x\r\n 1 \r\n 1 \r\n 1 \r\n", "R2D2, 1x", 1, 1, 1},
      {"ANN,\r\n 1 \r\n 0 \r\n 0 \r\n", "ANN,", 1, 0, 0},
  };
  for (const auto& c : kCases) {
    // Header reading is needed because these texts hold no complete card.
    PlayerGameRead read = read_player_game(c.bytes, PlayerReading::Header);
    ASSERT_TRUE(read.status.ok()) << c.bytes << ": " << read.status.reason;
    EXPECT_EQ(read.player.name, c.name) << c.bytes;
    EXPECT_EQ(read.player.card_count, c.cards) << c.bytes;
    EXPECT_EQ(read.player.has_bingo, c.has_bingo) << c.bytes;
    EXPECT_EQ(read.player.bingo_confirmed, c.confirmed) << c.bytes;
  }
  // A confirmation writes such a file back one value a line, the name alone on line 1.
  PlayerGameRead flagged = read_player_game(
      "Bob Ray,1,1,0\r\n1 2 3 4 5\r\n6 7 8 9 10\r\n11 12 0 14 15\r\n16 17 18 19 20\r\n21 22 23 24 25\r\n",
      PlayerReading::WithCards);
  ASSERT_TRUE(flagged.status.ok()) << flagged.status.reason;
  // Only the confirmed flag changes, as on a confirmation. The 24 bytes compared are 9 for the
  // name's line and 5 for each of the three value lines.
  flagged.player.bingo_confirmed = 1;
  EXPECT_EQ(write_player_game(flagged.player).substr(0, 24), "Bob Ray\r\n 1 \r\n 1 \r\n 1 \r\n");
}

TEST(PlayerFile, DamageIsNamed) {
  struct Case {
    const char* bytes;
    FileProblem problem;
  };
  // The card counts 0 and 6 are whole numbers but no legal count, so they are out of range, unlike
  // "one", which is no number at all.
  const Case cases[] = {
      {"", FileProblem::EndsEarly},
      {"JOHN\r\n", FileProblem::EndsEarly},
      {"JOHN\r\n 0 \r\n 0 \r\n 0 \r\n", FileProblem::OutOfRange},
      {"JOHN\r\n 6 \r\n 0 \r\n 0 \r\n", FileProblem::OutOfRange},
      {"JOHN\r\n one \r\n 0 \r\n 0 \r\n", FileProblem::NotANumber},
      {"JOHN\r\n 1 \r\n 0 \r\n", FileProblem::EndsEarly},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_player_game(c.bytes, PlayerReading::Header).status.problem, c.problem) << c.bytes;
  }
}

TEST(WinnerListFile, AppendLineAndReading) {
  EXPECT_EQ(winner_line("JOHN DOE"), "JOHN DOE\r\n");
  // Blanks around a name are dropped, the empty line takes no place in the list, quotes go while
  // the comma inside them stays, and the last name counts without a line end.
  WinnerListRead read = read_winner_list("JOHN DOE\r\n  SMITH, ANN \r\n\r\n\"DOE, JIM\"\r\nLAST");
  ASSERT_TRUE(read.status.ok());
  ASSERT_EQ(read.winners.count, 4);
  EXPECT_EQ(read.winners.names[1], "JOHN DOE");
  EXPECT_EQ(read.winners.names[2], "SMITH, ANN");
  EXPECT_EQ(read.winners.names[3], "DOE, JIM");
  EXPECT_EQ(read.winners.names[4], "LAST");
  // A quote left open by a hand edit ends with its line: the names below it stay names.
  WinnerListRead open_quote = read_winner_list("\"JOE\r\nBOB\r\n");
  ASSERT_EQ(open_quote.winners.count, 2);
  EXPECT_EQ(open_quote.winners.names[1], "JOE");
  EXPECT_EQ(open_quote.winners.names[2], "BOB");
  // A list without names is a valid list with a count of 0, whether the file is empty or holds
  // blank lines only.
  EXPECT_EQ(read_winner_list("").winners.count, 0);
  EXPECT_EQ(read_winner_list("\r\n\r\n").winners.count, 0);
  std::string many;
  // 100 names are more than the list can hold. The reader must report that instead of cutting the
  // list short.
  for (int i = 0; i < 100; ++i) many += winner_line("W" + std::to_string(i));
  EXPECT_EQ(read_winner_list(many).status.problem, FileProblem::OutOfRange);
}

TEST(HighScoreFile, FreshFileIsFifteenIdenticalLines) {
  std::string fresh = fresh_high_score_file();
  std::string line = "No Name, 0 \r\n";
  EXPECT_EQ(line.size(), 13u);  // 11 bytes and CR LF
  std::string expected;
  for (int i = 0; i < 15; ++i) expected += line;
  EXPECT_EQ(fresh, expected);
  HighScoreTable table = fresh_high_scores();
  // Place 15 is the last one filled. The names have one more element after it, which starts empty
  // and is not written to the file.
  EXPECT_EQ(table.names[15], "No Name");
  EXPECT_EQ(table.names[16], "");
}

TEST(HighScoreFile, LinesSplitAtTheLastCommaAndShortFilesAreFilled) {
  // Splitting at the last comma makes "SMITH, JANE, 62" the name "SMITH, JANE" and the score 62.
  // The blank line takes no place, so LOW is third, and places 4 to 15 are filled with "No Name"
  // and 0.
  HighScoresRead read = read_high_scores("JOHN DOE, 150 \r\nSMITH, JANE, 62 \r\n\r\nLOW,-5 \r\n");
  ASSERT_TRUE(read.status.ok()) << read.status.reason;
  EXPECT_EQ(read.table.names[1], "JOHN DOE");
  EXPECT_EQ(read.table.scores[1], 150);
  EXPECT_EQ(read.table.names[2], "SMITH, JANE");
  EXPECT_EQ(read.table.scores[2], 62);
  EXPECT_EQ(read.table.names[3], "LOW");
  EXPECT_EQ(read.table.scores[3], -5);
  EXPECT_EQ(read.table.names[4], "No Name");
  EXPECT_EQ(read.table.scores[15], 0);
  // The two lines take 16 and 18 bytes, 34 together.
  EXPECT_EQ(write_high_scores(read.table).substr(0, 34), "JOHN DOE, 150 \r\nSMITH, JANE, 62 \r\n");
  HighScoreTable big = fresh_high_scores();
  big.scores[1] = 40000;  // scores are kept in 32 bits
  EXPECT_EQ(read_high_scores(write_high_scores(big)).table.scores[1], 40000);
}

TEST(HighScoreFile, DamageIsNamed) {
  // A line without a comma has no score and counts as ending early, just like a comma with nothing
  // behind it. Text in the score's place is not a number instead.
  EXPECT_EQ(read_high_scores("JOHN DOE\r\n").status.problem, FileProblem::EndsEarly);
  EXPECT_EQ(read_high_scores("JOHN, lots\r\n").status.problem, FileProblem::NotANumber);
  EXPECT_EQ(read_high_scores("JOHN,\r\n").status.problem, FileProblem::EndsEarly);
}

}  // namespace
}  // namespace bingo::gamefiles
