#pragma once
// How every run of numdraw starts, whatever its mode, before it reads a game file: the
// command line's mode and settings, the configuration file, the printer, the game
// directory's lock, then what an interrupted night or undo left, dealt with by one rule.
// What was found is told in one place too, once the run's screen is open.

#include <string>
#include <string_view>

#include "numdraw/command_line.h"
#include "numdraw/keeping/game_lock.h"
#include "numdraw/night/night.h"
#include "platform/files/directory_lock.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

// What the command line asks, taken once by whoever starts the run, before the run's first
// line is told: the run's mode from the options (--check and --recover, --undo and
// --recover already refused together), then the command tail's settings.
void take_command_line(NightSettings& settings, const ProgramOptions& options);
// What the command tail (already without leading blanks and in upper case) asks: the
// configuration file's name and, but for a check or a recovery, EVENT's pause.
void take_command_tail(NightSettings& settings, std::string_view command_tail);

struct StartUp {
  // Why the configuration file could not be read (none was named, or it could not be
  // opened), for the command-line error; "" when it was read.
  std::string command_line_error;
  // A check takes no lock (NotNeeded); any lock not Taken ends the run.
  GameLock locked = GameLock::NotNeeded;
  // What the journals of an interrupted night and of an interrupted undo held, dealt with
  // under the lock; None where the lock was not taken.
  platform::RecoveryOutcome night;
  platform::RecoveryOutcome undo;

  // The configuration was read and the game directory is this run's (or, for a check,
  // needs no lock): the run goes on to tell what its recoveries found.
  bool may_go_on() const {
    return command_line_error.empty() && (locked == GameLock::Taken || locked == GameLock::NotNeeded);
  }
};

// What the start-up found, told as the run's mode tells it once its screen is open: a
// check, which took no lock, tells what interrupted run waits; a lock not taken ends the
// run; then what the recoveries of an interrupted night and an interrupted undo did (a
// night prints the lines of one it finished). GoOn when the run may go on to its work.
StepResult tell_start_up(Night& night, const StartUp& start, const platform::DirectoryLock& lock);

// For the settings the command line gave: reads the configuration file (the bulletin
// paths), builds the ANSI sequences and finds the printer; but for a check, takes the game
// directory's lock in `lock`, which the run holds to its end, then finishes or throws away
// an interrupted night (kept in night.recovered too, for the report) and an interrupted
// undo, and removes the stale temporaries once both are settled. A configuration that
// cannot be read sets the command-line exit status.
StartUp start_up(Night& night, platform::DirectoryLock& lock);

// The start-up of a run that shows the console (a night, a check, a discard, a recovery):
// false when the command line named no configuration that could be read, whose error is
// then on the screen; else the console's start, and what was found in `start`.
bool start_up_on_console(Night& night, platform::DirectoryLock& lock, StartUp& start);

}  // namespace bingo::numdraw
