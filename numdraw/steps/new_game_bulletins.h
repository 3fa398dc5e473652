#pragma once
// The news bulletins that announce a new game after the reset.

#include "numdraw/night/ansi.h"
#include "numdraw/steps/bulletin_pair.h"

namespace bingo::numdraw {

BulletinPair new_game_bulletins(const AnsiSequences& ansi);

}  // namespace bingo::numdraw
