#pragma once
// The bytes of the two news bulletins: the night's sales, money and called numbers.

#include <array>
#include <cstdint>
#include <string>

#include "gamefiles/records.h"
#include "numdraw/night/ansi.h"
#include "numdraw/steps/bulletin_pair.h"
#include "numdraw/steps/number_forms.h"
#include "platform/clock.h"

namespace bingo::numdraw {

struct NewsInputs {
  gamefiles::GameStats stats;  // numbers_per_night is tonight's count after the cap
  // The count of Numbers.000 after tonight's draw (0 on a night without a draw).
  std::int16_t called_count = 0;
  // Entries 1 to called_count: each called number's text (a blank and the digits),
  // tonight's first in draw order, then the earlier ones ascending; the rest empty.
  std::array<std::string, gamefiles::kBingoNumbers + 1> called_texts{};
  platform::LocalTime now;
};

// The prize pool P x prize_percentage / 100 in single precision, in short form, made to
// show cents: 75 -> " 75.00", 7.5 -> " 7.50", 0.5 -> " .50". P is the 32-bit cash total.
std::string pool_text(const gamefiles::GameStats& stats);

// The cash total without blanks and with ".00": 150 -> "150.00".
std::string cash_text(const gamefiles::GameStats& stats);

BulletinPair news_bulletins(const NewsInputs& inputs, const AnsiSequences& ansi);

// The first line of both forms of the news bulletin (also of the new-game announcement),
// without its line end: the rule, "[ Bingo News ]", the rule.
BulletinPair news_header(const AnsiSequences& ansi);

}  // namespace bingo::numdraw
