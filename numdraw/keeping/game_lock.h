#pragma once
// One run at a time in a game directory. A night holds the directory's lock from before
// it reads anything until it has written everything; a second numdraw that finds it held
// never plays a night of its own: it waits a few seconds for the other to end, so that
// what it reports is settled, and stops. The configuration editor holds the lock shared
// for the moment it writes its files; a night waits that moment out.

#include "numdraw/night/night.h"
#include "platform/files/directory_lock.h"

namespace bingo::numdraw {

enum class GameLock {
  Taken,
  NotNeeded,     // a check: it writes nothing, so it takes no lock
  NightRunning,  // another night holds it, still after the wait
  NightRan,      // another night held it and has ended: tonight is that night's
  Busy,          // another program held it for the whole wait
  NoDirectory,   // the game directory could not be opened to lock it
  Unavailable,   // its file system gives no lock (the lock's error() says why)
};

// Waits night.settings.lock_wait at most.
GameLock lock_game_directory(Night& night, platform::DirectoryLock& lock);
// The message for a lock that was not taken; the night then writes nothing. A file
// system without locks would stop every night the same way, so that is a fault for the
// sysop to fix (status 1), not a run that met another (status 3).
void tell_lock_not_taken(Night& night, GameLock outcome, const platform::DirectoryLock& lock);

}  // namespace bingo::numdraw
