/*
 * Checks how ItemReader cuts a file's bytes into integers, short texts and whole lines. Each call
 * takes the next item and its separator, so a test is a chain of calls on one reader and their
 * order matters. Integer items carry a range, and a failed call returns a problem and a reason.
 * The text tests mix the kinds of item, because what one call leaves behind is what the next one
 * sees.
 */
#include "gamefiles/item_reader.h"

#include <gtest/gtest.h>

namespace bingo::gamefiles {
namespace {

struct IntegerCase {
  const char* bytes;
  std::vector<std::int32_t> values;
};

TEST(ItemReader, IntegerItemsAcrossBlanksCommasAndLineEnds) {
  // Blanks around a comma belong to that one separator, so " 4 , 5 ,6" is three items and not
  // five. Line ends before the first item are skipped as well.
  const IntegerCase cases[] = {
      {" 4  5 \r\n", {4, 5}},
      {"4\r\n5\r\n", {4, 5}},
      {"4\n5\n", {4, 5}},            // bare LF
      {"4,5", {4, 5}},
      {" 4 , 5 ,6", {4, 5, 6}},
      {"\r\n\r\n  -3 \r\n", {-3}},
      {" 7 \x1A 8 ", {7}},           // Ctrl-Z ends the file
      {"+9", {9}},
  };
  for (const auto& c : cases) {
    ItemReader reader(c.bytes);
    for (std::int32_t expected : c.values) {
      std::int32_t value = 0;
      ReadStatus status = reader.integer_item(value, -100, 100, "a value");
      ASSERT_TRUE(status.ok()) << c.bytes << ": " << status.reason;
      EXPECT_EQ(value, expected) << c.bytes;
    }
    // After the last value at_end must agree with the next read: trailing blanks, line ends or
    // bytes behind Ctrl-Z, such as the 8 above, are not an item.
    EXPECT_TRUE(reader.at_end()) << c.bytes;
    std::int32_t extra = 0;
    EXPECT_EQ(reader.integer_item(extra, -100, 100, "x").problem, FileProblem::EndsEarly) << c.bytes;
  }
}

TEST(ItemReader, IntegerItemFailures) {
  struct Case {
    const char* bytes;
    FileProblem problem;
  };
  // Nothing but blanks ends early, while a comma in front of the 5 encloses an empty item, which
  // is not a number. The twenty-digit value must come out as out of range and not wrap round to
  // some small number.
  const Case cases[] = {
      {"", FileProblem::EndsEarly},         {" \r\n ", FileProblem::EndsEarly},
      {"abc", FileProblem::NotANumber},     {"12x", FileProblem::NotANumber},
      {"2.5", FileProblem::NotANumber},     {"-", FileProblem::NotANumber},
      {",5", FileProblem::NotANumber},      {"32768", FileProblem::OutOfRange},
      {"-32769", FileProblem::OutOfRange},  {"99999999999999999999", FileProblem::OutOfRange},
  };
  for (const auto& c : cases) {
    ItemReader reader(c.bytes);
    std::int16_t value = 0;
    ReadStatus status = reader.int16_item(value, "the count");
    EXPECT_EQ(status.problem, c.problem) << c.bytes;
    EXPECT_FALSE(status.reason.empty()) << c.bytes;
  }
  // Both limits of 16 bits are themselves legal; 32768 and -32769 in the table above are the first
  // values beyond them.
  ItemReader edge("32767 -32768");
  std::int16_t a = 0, b = 0;
  ASSERT_TRUE(edge.int16_item(a, "a").ok());
  ASSERT_TRUE(edge.int16_item(b, "b").ok());
  EXPECT_EQ(a, 32767);
  EXPECT_EQ(b, -32768);
}

TEST(ItemReader, TextItemsStopAtCommaOrLineEndOrRunBetweenQuotes) {
  // The unquoted name loses the blanks before its comma. The quoted one keeps its inner comma, and
  // the blank and comma after the closing quote are taken with it, so the next call finds 20 and
  // not an empty item. LAST ends with the file.
  ItemReader reader("  JOHN DOE , 150 \r\n\"SMITH, JANE\" , 20\nLAST");
  std::string text;
  std::int32_t score = 0;
  ASSERT_TRUE(reader.text_item(text, "name").ok());
  EXPECT_EQ(text, "JOHN DOE");
  ASSERT_TRUE(reader.integer_item(score, 0, 1000, "score").ok());
  EXPECT_EQ(score, 150);
  ASSERT_TRUE(reader.text_item(text, "name").ok());
  EXPECT_EQ(text, "SMITH, JANE");
  ASSERT_TRUE(reader.integer_item(score, 0, 1000, "score").ok());
  EXPECT_EQ(score, 20);
  ASSERT_TRUE(reader.text_item(text, "name").ok());
  EXPECT_EQ(text, "LAST");
  EXPECT_EQ(reader.text_item(text, "name").problem, FileProblem::EndsEarly);
}

TEST(ItemReader, LineItemKeepsCommasAndKeepsCp437Bytes) {
  // An unquoted line runs to its end, commas included. A quoted one gives the text between the
  // quotes, and the word after them is dropped with the line, so the third call starts at the
  // bytes above 127, which must come through unchanged.
  ItemReader reader(" SMITH, JOHN \r\n\"QUOTED, ONE\" rest\r\n\x8E\xA4\xE1\r\n");
  std::string text;
  ASSERT_TRUE(reader.line_item(text, "name").ok());
  EXPECT_EQ(text, "SMITH, JOHN");
  ASSERT_TRUE(reader.line_item(text, "name").ok());
  EXPECT_EQ(text, "QUOTED, ONE");
  ASSERT_TRUE(reader.line_item(text, "name").ok());
  EXPECT_EQ(text, "\x8E\xA4\xE1");
  EXPECT_TRUE(reader.at_end());
}

TEST(ItemReader, AQuotedLineItemEndsAtTheCommaAfterTheQuoteAsATextItemDoes) {
  ItemReader reader("\"DOE, JANE\", 2, 1\r\n 0 \r\n");
  std::string text;
  std::int32_t value = 0;
  ASSERT_TRUE(reader.line_item(text, "name").ok());
  EXPECT_EQ(text, "DOE, JANE");
  // The values behind the quoted name stay readable: 2 and 1 come from the same line and 0 from
  // the next. Were the rest of the line dropped here, the first read would give 0.
  for (int expected : {2, 1, 0}) {
    ASSERT_TRUE(reader.integer_item(value, 0, 9, "value").ok());
    EXPECT_EQ(value, expected);
  }
  EXPECT_TRUE(reader.at_end());
}

}  // namespace
}  // namespace bingo::gamefiles
