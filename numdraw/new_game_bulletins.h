#pragma once
// The news bulletins that announce a new game after the reset.

#include "numdraw/ansi.h"
#include "numdraw/bulletin_pair.h"

namespace bingo::numdraw {

BulletinPair new_game_bulletins(const AnsiSequences& ansi);

}  // namespace bingo::numdraw
