#include "numdraw/run_recovery.h"

#include "numdraw/console/console_screens.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/start_up.h"
#include "platform/files/directory_lock.h"

namespace bingo::numdraw {

int run_recovery(Night& night, const std::function<void(const Night&)>& tell_end) {
  platform::DirectoryLock lock;
  const StartUp start = start_up(night, lock);
  if (!start.command_line_error.empty()) {
    show_command_line_error(night, start.command_line_error);
    if (tell_end) tell_end(night);
    return night.exit_status;
  }
  night.recovered = start.night;
  console_start_up(night);
  // A recovery plays no night, whatever it found; it says so when there was nothing.
  (void)tell_start_up(night, start, lock);
  using Kind = platform::RecoveryOutcome::Kind;
  if (start.may_go_on() && start.night.kind == Kind::None && start.undo.kind == Kind::None) tell_nothing_waiting(night);
  show_end_screen(night);
  if (tell_end) tell_end(night);
  return night.exit_status;
}

}  // namespace bingo::numdraw
