/*
 * Exercises merge_winners, which enters a night's winners into the high score table, all at the
 * same amount, and orders it from the highest score down. Small helpers build the table and the
 * winner list; each test merges once and then looks at the visible fifteen entries, and several
 * also require the slots after them to be blank.
 */
#include "numdraw/steps/high_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bingo::numdraw {
namespace {

using Entry = std::pair<std::string, std::int32_t>;

// A table whose first entries are given; the rest of the 15 are "No Name" with 0.
gamefiles::HighScoreTable table_of(const std::vector<Entry>& top) {
  gamefiles::HighScoreTable table;
  for (int i = 1; i <= 15; ++i) {
    bool given = i <= static_cast<int>(top.size());
    table.names[i] = given ? top[i - 1].first : "No Name";
    table.scores[i] = given ? top[i - 1].second : 0;
  }
  return table;
}

// The list is one-based, so the first name goes to slot 1. Nothing is bounded here: callers must
// not pass more than kMaxWinners names.
gamefiles::WinnerList winners_of(const std::vector<std::string>& names) {
  gamefiles::WinnerList list;
  list.count = static_cast<std::int16_t>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) list.names[i + 1] = names[i];
  return list;
}

std::vector<Entry> top15(const gamefiles::HighScoreTable& table) {
  std::vector<Entry> out;
  for (int i = 1; i <= 15; ++i) out.emplace_back(table.names[i], table.scores[i]);
  return out;
}

// The table has room beyond entry 15, and a merge must leave neither a name nor a score behind
// there.
void expect_cleared_after_15(const gamefiles::HighScoreTable& table) {
  for (int i = 16; i <= gamefiles::kHighScoreRoom; ++i) {
    EXPECT_EQ(table.names[i], "") << "entry " << i;
    EXPECT_EQ(table.scores[i], 0) << "entry " << i;
  }
}

TEST(MergeWinners, HalvesRoundToEvenAndOlderEqualsStayAbove) {
  auto table = table_of({{"Alice", 100}, {"Old Timer", 62}, {"Carl", 50}});
  // 62.5 lies halfway and goes to the even 62, not 63. That ties with Old Timer, who keeps the
  // higher place, while Wendy and Walt follow in list order.
  merge_winners(table, winners_of({"Wendy", "Walt"}), 62.5f);
  auto expected = table_of({{"Alice", 100}, {"Old Timer", 62}, {"Wendy", 62}, {"Walt", 62},
                            {"Carl", 50}});
  EXPECT_EQ(top15(table), top15(expected));
  expect_cleared_after_15(table);
}

TEST(MergeWinners, WinnersBelowTheWholeTableDoNotEnter) {
  std::vector<Entry> full;
  // Scores run from 199 down to 185, so an amount of 12 finds no place among them.
  for (int i = 1; i <= 15; ++i) full.emplace_back("Player " + std::to_string(i), 200 - i);
  auto table = table_of(full);
  merge_winners(table, winners_of({"Low", "Lower"}), 12.0f);
  EXPECT_EQ(top15(table), full);
  expect_cleared_after_15(table);
}

TEST(MergeWinners, ThreeWinnersTakeThePlacesAboveTheEmptyEntriesInTheirOrder) {
  auto table = table_of({});
  merge_winners(table, winners_of({"Cy", "Ann", "Bo"}), 40.0f);
  EXPECT_EQ(top15(table), top15(table_of({{"Cy", 40}, {"Ann", 40}, {"Bo", 40}})));
  expect_cleared_after_15(table);
}

TEST(MergeWinners, ACallingNightOnlyResortsTheTableKeepingTiesInOrder) {
  auto table = table_of({{"A", 5}, {"B", 10}, {"C", 5}, {"D", -3}, {"E", 30}, {"F", 10}});
  // With no winners, only the sort moves entries: B stays ahead of F at 10, and A ahead of C at 5.
  merge_winners(table, winners_of({}), 0.0f);
  auto expected = table_of({{"E", 30}, {"B", 10}, {"F", 10}, {"A", 5}, {"C", 5}});
  // D's -3 sinks below the nine No Name entries, whose 0 is higher, into the last place.
  expected.names[15] = "D";
  expected.scores[15] = -3;
  EXPECT_EQ(top15(table), top15(expected));
}

TEST(MergeWinners, KeepsLongNamesAndScoresBeyondSixteenBitsWhole) {
  auto table = table_of({{"A", 100}});
  const std::string long_name = "Bartholomew Fitzgerald Jr";  // 25 characters
  // 40000 is above 32767, so a score squeezed into 16 signed bits would fail here.
  merge_winners(table, winners_of({long_name}), 40000.0f);
  EXPECT_EQ(table.names[1], long_name);
  EXPECT_EQ(table.scores[1], 40000);
  EXPECT_EQ(table.names[2], "A");
}

TEST(MergeWinners, AsManyWinnersAsTheListHoldsStayWithinTheTable) {
  std::vector<std::string> names;
  for (int i = 1; i <= gamefiles::kMaxWinners; ++i) names.push_back("W" + std::to_string(i));
  auto table = table_of({{"Top", 500}});
  // Top keeps place 1, so W1 to W14 fill places 2 to 15 and later winners drop out.
  merge_winners(table, winners_of(names), 7.0f);
  EXPECT_EQ(table.names[1], "Top");
  for (int i = 2; i <= 15; ++i) {
    EXPECT_EQ(table.names[i], "W" + std::to_string(i - 1));
    EXPECT_EQ(table.scores[i], 7);
  }
  expect_cleared_after_15(table);
}

}  // namespace
}  // namespace bingo::numdraw
