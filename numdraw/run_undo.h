#pragma once
// `numdraw --undo`, from the start-up to the line that sums it up: the last night taken
// back (keeping/undo_night.h), or with --check, what it would restore told.

#include <functional>
#include <string>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Runs the undo (or, for a check, tells what it would restore) for the settings its
// command tail gave (take_command_tail) and gives the exit status: 0 taken back, 1 nothing
// taken back, 2 the command line, 3 the lock. `tell_end` gets the line that sums the run up.
int run_undo(Night& night, const std::function<void(const Night&, const std::string& summary)>& tell_end = {});

}  // namespace bingo::numdraw
