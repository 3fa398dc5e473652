#pragma once
// One night of the game, from the command tail to the end screen.

#include <functional>
#include <string_view>

#include "numdraw/night.h"

namespace bingo::numdraw {

// What the command tail (already without leading blanks and in upper case) asks: the
// configuration file's name and, but for a check or a recovery, EVENT's pause.
void take_command_tail(NightSettings& settings, std::string_view command_tail);

// Runs the night for a command tail, taken as take_command_tail takes it, and gives the
// exit status. `tell_end` is called once everything the night shows and
// writes is done, just before the night's journal goes: a kill while the end is told
// still leaves tonight marked as played, so that a run started again plays no second
// night.
int run_night(Night& night, std::string_view command_tail,
              const std::function<void(const Night&)>& tell_end = {});

}  // namespace bingo::numdraw
