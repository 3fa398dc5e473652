#pragma once
// What the news bulletins of a calling night are written from: the game's stats with
// tonight's count of numbers, tonight's numbers in the order drawn, then the earlier
// ones ascending, as the draw leaves them.

#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles/records.h"
#include "numdraw/steps/news_bulletins.h"
#include "platform/clock.h"

namespace bingo::numdraw {

inline NewsInputs calling_news(gamefiles::GameStats stats, std::int16_t players, const std::vector<int>& tonight,
                               const std::vector<int>& earlier, const platform::LocalTime& when) {
  NewsInputs in;
  in.stats = stats;
  in.stats.player_count = players;
  in.stats.game_state = gamefiles::game_state::kCalling;
  in.stats.numbers_per_night = static_cast<std::int16_t>(tonight.size());
  int i = 0;
  for (int x : tonight) in.called_texts[++i] = " " + std::to_string(x);
  for (int x : earlier) in.called_texts[++i] = " " + std::to_string(x);
  in.called_count = static_cast<std::int16_t>(i);
  in.now = when;
  return in;
}

}  // namespace bingo::numdraw
