#pragma once
// `numdraw --recover`, as at boot before the board starts: only what an interrupted night
// or undo left is finished or thrown away, and no night is played.

#include <functional>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Runs the recovery for the settings its command line gave and gives the exit status.
// `tell_end` is called once everything it shows is done.
int run_recovery(Night& night, const std::function<void(const Night&)>& tell_end = {});

}  // namespace bingo::numdraw
