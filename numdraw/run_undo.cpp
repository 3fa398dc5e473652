#include "numdraw/run_undo.h"

#include <optional>

#include "numdraw/console/console.h"
#include "numdraw/finish.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/undo_night.h"
#include "numdraw/start_up.h"
#include "platform/files/directory_lock.h"

namespace bingo::numdraw {

namespace {

using platform::RecoveryOutcome;

// Up to the record: the start-up, and what it found told as an undo tells it.
enum class Ready : std::uint8_t { ReadRecord, End, UndoFinished };

Ready get_ready(Night& night, platform::DirectoryLock& lock) {
  const StartUp start = start_up(night, lock);
  if (!start.command_line_error.empty()) {
    show_problem(night, start.command_line_error);
    return Ready::End;
  }
  if (tell_start_up(night, start, lock) == StepResult::EndNight) return Ready::End;
  // An undo run again after a kill is done once the undo it began is finished.
  return start.undo.kind == RecoveryOutcome::Kind::Completed ? Ready::UndoFinished : Ready::ReadRecord;
}

}  // namespace

int run_undo(Night& night, const std::function<void(const Night&, const std::string&)>& tell_end) {
  night.settings.pause_seconds = 0;  // an undo tells in lines and never waits
  const bool check = is_check(night.settings);
  std::string summary;
  std::optional<platform::FileTransaction> plan;
  platform::DirectoryLock lock;
  const Ready ready = get_ready(night, lock);
  if (ready == Ready::UndoFinished) {
    summary = "an interrupted undo was completed";
  } else if (ready == Ready::ReadRecord) {
    summary = take_back(night, plan);
  } else {
    summary = "not run";
  }
  const auto told = [&](const Night& ended) {
    if (tell_end) {
      tell_end(ended, std::string(check ? "Check: " : "Undo: ") + summary + "; exit status " +
                          std::to_string(ended.exit_status));
    }
  };
  return finish_run(night, {.end_screen = false, .tell_end = told, .transaction = &plan, .journal_name = kUndoJournalName});
}

}  // namespace bingo::numdraw
