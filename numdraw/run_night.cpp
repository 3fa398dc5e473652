#include "numdraw/run_night.h"

#include <memory>
#include <optional>
#include <string>

#include "numdraw/console/console.h"
#include "numdraw/console/console_screens.h"
#include "numdraw/finish.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/night_keep.h"
#include "numdraw/keeping/night_places.h"
#include "numdraw/start_up.h"
#include "numdraw/steps/night_steps.h"
#include "platform/files/directory_lock.h"

namespace bingo::numdraw {

namespace {

// The gate, the check of the night's files, the countdown, then the last night or the
// players and the draw, then the high scores, the news and the reset. A step that ends the
// night returns here early; what the steps planned is then written in one commit.
void night_steps(Night& night) {
  if (game_gate(night) == StepResult::EndNight) return;
  if (calling_tonight(night) && check_night_files(night) == StepResult::EndNight) return;
  if (calling_countdown(night) == StepResult::EndNight) return;
  if (is_last_night(night)) {
    last_night(night);
  } else {
    if (players_pass(night) == StepResult::EndNight) return;
    if (draw_step(night) == StepResult::EndNight) return;
  }
  if (high_score_step(night) == StepResult::EndNight) return;
  if (news_step(night) == StepResult::EndNight) return;
  game_reset(night);
}

// How many times a night starts over when another program (the door on another node)
// keeps writing the files it read.
constexpr int kMostStarts = 8;

// Back to the night as the start-up left it, for a night that starts over.
void start_over(Night& night, const gamefiles::GameStats& stats, const ConsoleState& console, int status) {
  night.read = NightFiles{};
  std::destroy_at(&night.decided);
  std::construct_at(&night.decided);
  night.stats = stats;
  night.console_state = console;
  night.exit_status = status;
}

// One play of the night's steps, then (but for a check) their commit, watched by `keep`;
// whether another program wrote a file the night read before it was in place.
bool play_once(Night& night, std::optional<NightKeep>& keep) {
  if (check_night_places(night) != StepResult::GoOn) return false;
  keep.emplace(night);
  platform::FileTransaction& transaction = night.decided.file_transaction.emplace(
      night.pc.files, night_journal_path(night), journal_date(night.pc.clock.now()));
  transaction.set_may_touch(night_may_touch(night));
  if (keep->wanted()) transaction.set_observer(&*keep);
  night_steps(night);
  if (is_check(night.settings)) return false;
  commit_night(night);
  // A night committed but not all in place prints with the run that finishes it.
  if (transaction.in_place()) print_kept_lines(night, transaction.after_commit());
  return night.decided.commit == NightDecisions::Commit::Changed;
}

// Should another program write a file the night read before the night is in place,
// nothing is written and the night starts over from its reading, so that what the door
// wrote is never lost.
void play_night(Night& night) {
  const gamefiles::GameStats stats = night.stats;
  const ConsoleState console = night.console_state;
  const int status = night.exit_status;
  std::optional<NightKeep> keep;
  for (int start = 1; play_once(night, keep); ++start) {
    const std::string changed = night.decided.changed_file;
    if (start == kMostStarts) {
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, changed + " kept changing while the night ran (another program writes it); nothing of "
                                    "tonight's run was written.");
      break;
    }
    show_problem(night, changed + " was written by another program while the night ran; the night starts over "
                                  "from its reading.");
    start_over(night, stats, console, status);
  }
  if (keep) tell_night_keep(night, *keep);
}

}  // namespace

int run_night(Night& night, const std::function<void(const Night&)>& tell_end) {
  platform::DirectoryLock lock;
  StartUp start;
  if (!start_up_on_console(night, lock, start)) {
    return finish_run(night, {.end_screen = false, .tell_end = tell_end, .transaction = nullptr, .journal_name = {}});
  }
  open_night_screen(night);
  if (tell_start_up(night, start, lock) == StepResult::GoOn) play_night(night);
  return finish_run(night, {.end_screen = true,
                            .tell_end = tell_end,
                            .transaction = &night.decided.file_transaction,
                            .journal_name = kNightJournalName});
}

}  // namespace bingo::numdraw
