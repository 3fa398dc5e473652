#pragma once
// The steps of one night, in the order the night runs them. Each receives the night's
// context and tells whether the night goes on or jumps to the end screen.

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Reads and checks Bingo.000: no game or one player ends the night here.
StepResult game_gate(Night& night);
// The calling countdown ends tonight or has ended: the night goes on past the countdown.
bool calling_tonight(const Night& night);
// Reads and checks the files the rest of this night reads (players, Numbers.000,
// Bingo.Win, "Winners"), keeping them in the context. The countdown's write is the night's
// first, so a night that goes on past it runs this step before it.
StepResult check_night_files(Night& night);
// The days before calling counted down; game_state 1 once calling began.
StepResult calling_countdown(Night& night);
// days_since_bingo has reached days_after_bingo.
bool is_last_night(const Night& night);
// The winners of Bingo.Win and their prize.
void last_night(Night& night);
// Lists every player and confirms each flagged bingo; ends the night with the bingo
// countdown once a bingo is confirmed.
StepResult players_pass(Night& night);
StepResult bingo_countdown(Night& night);
// Tonight's numbers into Numbers.000, then Bingo.000.
StepResult draw_step(Night& night);
// "Winners" merged, sorted and written back; Bingo.Bul and BingoG.Bul.
StepResult high_score_step(Night& night);
StepResult news_step(Night& night);
// On the last night: the game's files deleted and the new game announced.
void game_reset(Night& night);

}  // namespace bingo::numdraw
