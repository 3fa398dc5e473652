/*
 * Takes the exclusive lock on the game directory for a night and, when another holds it, works out
 * whether that was a night too. lock_game_directory tries once without waiting, asks what kind of
 * holder is there, and only then spends the wait; the caller hands its answer to
 * tell_lock_not_taken, which sets the exit status and words the message. The identity of
 * Bingo.000, noted before the first try and compared after the wait, shows a night that came and
 * went unseen.
 */
#include "numdraw/keeping/game_lock.h"

#include <cstring>

#include "gamefiles/game_stats_file.h"
#include "numdraw/console/console.h"
#include "platform/files/file_status.h"

namespace bingo::numdraw {

namespace {

// What tells that a night ran: every night that writes replaces or deletes Bingo.000.
struct StatsIdentity {
  // Part of the comparison, so a Bingo.000 that appears or vanishes during the wait counts as a
  // change just as a replaced one does.
  bool exists = false;
  platform::DeviceInode identity;
  friend bool operator==(const StatsIdentity&, const StatsIdentity&) = default;
};

StatsIdentity stats_identity(const Night& night) {
  std::string path;
  bool exists = false;
  if (night.pc.files.file_path(gamefiles::kGameStatsName, path, exists) != 0 || !exists) return {};
  const platform::FileStatus status = platform::file_status(path, platform::Links::Own);
  return StatsIdentity{status.exists, status.identity};
}

}  // namespace

GameLock lock_game_directory(Night& night, platform::DirectoryLock& lock) {
  const std::chrono::milliseconds wait = night.settings.lock_wait;
  using Result = platform::DirectoryLock::Result;
  const std::string& directory = night.pc.files.host_directory();
  // Noted before the first try: taken any later, it could already show the file of a night that
  // ended meanwhile, and the comparison below would find no change.
  const StatsIdentity before = stats_identity(night);
  const Result first = lock.take(directory, platform::DirectoryLock::Mode::Exclusive, std::chrono::milliseconds(0));
  if (first == Result::Taken) return GameLock::Taken;
  if (first == Result::Failed) return GameLock::NoDirectory;
  if (first == Result::Unavailable) return GameLock::Unavailable;
  // An exclusive holder is taken for another night, as the editor's hold is shared. This run then
  // waits without taking the lock, since it will play no night whichever way the wait ends.
  if (platform::DirectoryLock::held_exclusively(directory)) {
    return platform::DirectoryLock::wait_until_no_exclusive_holder(directory, wait) ? GameLock::NightRan
                                                                                    : GameLock::NightRunning;
  }
  // Reached when the holder was shared, or had let go since the first try.
  const Result waited = lock.take(directory, platform::DirectoryLock::Mode::Exclusive, wait);
  if (waited == Result::Unavailable) return GameLock::Unavailable;
  if (waited != Result::Taken) return GameLock::Busy;
  // A night that ended between the two looks above leaves its mark in Bingo.000.
  if (stats_identity(night) != before) {
    // The lock is ours by now, but tonight is already played, so it is given back before the
    // caller is told.
    lock.release();
    return GameLock::NightRan;
  }
  return GameLock::Taken;
}

void tell_lock_not_taken(Night& night, GameLock outcome, const platform::DirectoryLock& lock) {
  const std::string& directory = night.pc.files.host_directory();
  // Stands for each outcome that met another run or no directory; Unavailable replaces it below.
  night.exit_status = exit_status::kLocked;
  switch (outcome) {
    case GameLock::NightRunning:
      show_problem(night, "Another numdraw holds the lock on " + directory +
                              " and runs tonight's night; this run wrote nothing.");
      break;
    case GameLock::NightRan:
      show_problem(night, "Another numdraw held the lock on " + directory +
                              " and ran tonight's night; this run wrote nothing.");
      break;
    case GameLock::Busy:
      show_problem(night, "Another program holds the lock on " + directory + "; this run wrote nothing.");
      break;
    case GameLock::NoDirectory:
      show_problem(night, "The game directory " + directory + " cannot be locked; this run wrote nothing.");
      break;
    case GameLock::Unavailable:
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, "numdraw cannot lock " + directory + ": " + std::strerror(lock.error()));
      break;
    case GameLock::Taken:
    case GameLock::NotNeeded: break;
  }
}

}  // namespace bingo::numdraw
