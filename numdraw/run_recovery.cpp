#include "numdraw/run_recovery.h"

#include "numdraw/console/console_screens.h"
#include "numdraw/finish.h"
#include "numdraw/keeping/interrupted_runs.h"
#include "numdraw/start_up.h"
#include "platform/files/directory_lock.h"

namespace bingo::numdraw {

int run_recovery(Night& night, const std::function<void(const Night&)>& tell_end) {
  platform::DirectoryLock lock;
  StartUp start;
  if (!start_up_on_console(night, lock, start)) {
    return finish_run(night, {.end_screen = false, .tell_end = tell_end, .transaction = nullptr, .journal_name = {}});
  }
  // A recovery plays no night, whatever it found; it says so when there was nothing.
  (void)tell_start_up(night, start, lock);
  using Kind = platform::RecoveryOutcome::Kind;
  if (start.may_go_on() && start.night.kind == Kind::None && start.undo.kind == Kind::None) tell_nothing_waiting(night);
  // A recovery writes nothing of its own: the host's recovery removed each journal it settled.
  return finish_run(night, {.end_screen = true, .tell_end = tell_end, .transaction = nullptr, .journal_name = {}});
}

}  // namespace bingo::numdraw
