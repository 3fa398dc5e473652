#pragma once
// One night of the game, from the command tail to the end screen.

#include <string_view>

#include "numdraw/night.h"

namespace bingo::numdraw {

// Runs the night for a command tail (already without leading blanks and in upper case)
// and gives the exit status.
int run_night(Night& night, std::string_view tail);

}  // namespace bingo::numdraw
