#include "numdraw/steps/high_scores.h"

#include <algorithm>
#include <utility>

#include "numdraw/steps/prize.h"

namespace bingo::numdraw {

void merge_winners(gamefiles::HighScoreTable& table, const gamefiles::WinnerList& winners,
                   float prize_per_winner) {
  constexpr int kKept = gamefiles::kHighScoreEntries;
  // All winners share one score and sort below earlier equals, so only the first 15 of
  // them could ever stay: leaving out those beyond the table's room loses nothing.
  int count = std::clamp<int>(winners.count, 0, gamefiles::kHighScoreRoom - kKept);
  count = std::min<int>(count, static_cast<int>(winners.names.size()) - 1);
  std::int32_t score = round_half_even(prize_per_winner);
  for (int k = 1; k <= count; ++k) {
    table.names[kKept + k] = winners.names[k];
    table.scores[kKept + k] = score;
  }

  int n = kKept + count;
  for (int pass = 1; pass <= n; ++pass) {
    for (int i = 1; i <= n - 1; ++i) {
      if (table.scores[i] < table.scores[i + 1]) {
        std::swap(table.names[i], table.names[i + 1]);
        std::swap(table.scores[i], table.scores[i + 1]);
      }
    }
  }

  for (int i = kKept + 1; i <= gamefiles::kHighScoreRoom; ++i) {
    table.names[i].clear();
    table.scores[i] = 0;
  }
}

}  // namespace bingo::numdraw
