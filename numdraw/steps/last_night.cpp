/*
 * Recognises the last night by its two day counters and fixes the winner count and the prize,
 * which high_score_step later merges into the table.
 */
#include "numdraw/console/console.h"
#include "numdraw/steps/night_steps.h"
#include "numdraw/steps/prize.h"

namespace bingo::numdraw {

bool is_last_night(const Night& night) { return night.stats.days_after_bingo == night.stats.days_since_bingo; }

void last_night(Night& night) {
  night.decided.kind = NightKind::LastNight;
  show_step(night, is_check(night.settings) ? "Would terminate the game and update the High Score Bulletin"
                                             : "Terminating game and updating the High Score Bulletin");
  console_pause(night);
  // The winner list was read and checked before the night's first write.
  night.decided.winner_count = night.read.winners.count;
  // Reads the count stored just above; no winners gives a prize of 0.
  night.decided.prize_per_winner = prize_per_winner(night.stats, night.decided.winner_count);
}

}  // namespace bingo::numdraw
