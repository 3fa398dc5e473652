#pragma once
// The configuration files are written under the game directory's lock, held shared: a
// nightly run holds it alone while it reads and writes the game, so the editor never
// writes a configuration file while a night runs, and a night that starts meanwhile
// waits the moment out. The lock is taken only around each write, never while the sysop
// answers a prompt, so that an editor left open never keeps a night from running.

#include <string>

#include "cfgedit/editor.h"
#include "platform/files/directory_lock.h"

namespace bingo::cfgedit {

// Takes the lock; while a night holds it, says so in a window and waits, until the night
// ends or the sysop gives up with Esc (false). A directory whose file system gives no lock
// is not waited for (false at once). When false, `why_not` says why, for the window that
// tells the file was not written.
bool lock_for_writing(Editor& editor, platform::DirectoryLock& lock, std::string& why_not);

}  // namespace bingo::cfgedit
