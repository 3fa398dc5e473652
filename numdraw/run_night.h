#pragma once
// One night of the game, from the start-up to the end screen: a night, a check of one
// (--check) and a discard (--discard-interrupted), which throws an interrupted night away
// and plays none.

#include <functional>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Runs the night for the settings its command line gave (take_command_line,
// take_command_tail) and gives the exit status (finish.h). `tell_end` is called once
// everything the night shows and writes is done, just before the night's journal goes.
int run_night(Night& night, const std::function<void(const Night&)>& tell_end = {});

}  // namespace bingo::numdraw
