#pragma once
// The steps room of numdraw: the night's work, one file per step in the order the night
// runs them (night_steps.h: the game gate, the check of the night's files, the calling
// countdown, the last night or the players' pass and the draw, the high scores, the news,
// the reset), and the pure parts they are made of: the draw of tonight's numbers, the
// prize, the merge of the high scores, the bytes of the high-score, news and new-game
// bulletins and the short text forms of numbers they use.
// Used by the top of numdraw (run_night and the report of a night); the steps themselves
// use the keeping room (the night's files), the console and the night's context.

#include "numdraw/steps/bulletin_pair.h"
#include "numdraw/steps/high_score_bulletins.h"
#include "numdraw/steps/high_scores.h"
#include "numdraw/steps/new_game_bulletins.h"
#include "numdraw/steps/news_bulletins.h"
#include "numdraw/steps/night_steps.h"
#include "numdraw/steps/number_draw.h"
#include "numdraw/steps/number_forms.h"
#include "numdraw/steps/prize.h"
