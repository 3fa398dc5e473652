#include "numdraw/run_night.h"

#include <memory>
#include <optional>
#include <string>

#include "gamefiles/config_file.h"
#include "numdraw/command_line.h"
#include "numdraw/console.h"
#include "numdraw/console_windows.h"
#include "numdraw/game_lock.h"
#include "numdraw/interrupted_night.h"
#include "numdraw/night_files.h"
#include "numdraw/night_keep.h"
#include "numdraw/night_places.h"
#include "numdraw/night_steps.h"
#include "numdraw/undo_night.h"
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

// The files listed, the steps, then the commit; should another program write a file the
// night read before it is in place, nothing is written and the night starts over from
// its reading, so that what the door wrote is never lost.
void play_night(Night& night, std::optional<NightKeep>& keep) {
  const gamefiles::GameStats stats = night.stats;
  const ConsoleState console = night.console_state;
  const int status = night.exit_status;
  for (int start = 1;; ++start) {
    if (check_night_places(night) != StepResult::GoOn) return;
    keep.emplace(night);
    platform::FileTransaction& transaction = night.decided.file_transaction.emplace(
        night.pc.files, night_journal_path(night), journal_date(night.pc.clock.now()));
    transaction.set_may_touch(night_may_touch(night));
    if (keep->wanted()) transaction.set_observer(&*keep);
    night_steps(night);
    if (night.settings.check_only) return;
    commit_night(night);
    // A night committed but not all in place prints with the run that finishes it.
    if (transaction.in_place()) print_kept_lines(night, transaction.printer_lines());
    if (night.decided.commit != NightDecisions::Commit::Changed) return;
    const std::string changed = night.decided.changed_file;
    if (start == kMostStarts) {
      night.exit_status = exit_status::kFileTrouble;
      show_problem(night, changed + " kept changing while the night ran (another program writes it); nothing of "
                                    "tonight's run was written.");
      return;
    }
    show_problem(night, changed + " was written by another program while the night ran; the night starts over "
                                  "from its reading.");
    night.read = NightFiles{};
    std::destroy_at(&night.decided);
    std::construct_at(&night.decided);
    night.stats = stats;
    night.console_state = console;
    night.exit_status = status;
  }
}

void keep_bulletin_paths(Night& night, std::string_view config_bytes) {
  gamefiles::BulletinPaths paths = gamefiles::read_bulletin_paths(config_bytes);
  night.settings.no_bulletins = paths.none;
  night.settings.text_bulletin_path = paths.text_bulletin_path;
  night.settings.ansi_bulletin_path = paths.ansi_bulletin_path;
}

}  // namespace

void take_command_tail(NightSettings& settings, std::string_view command_tail) {
  settings.pause_seconds = settings.check_only || settings.recover_only ? 0 : parse_event_option(command_tail);
  settings.config_name = config_file_name(command_tail);
}

int run_night(Night& night, std::string_view command_tail, const std::function<void(const Night&)>& tell_end) {
  take_command_tail(night.settings, command_tail);
  const bool named = !command_tail.empty();
  std::string config_bytes;
  const std::int16_t config_error =
      named ? night.pc.files.read_file(night.settings.config_name, config_bytes, kMostGameFileBytes) : 0;
  if (!named || config_error != 0) {
    night.exit_status = exit_status::kCommandLine;
    show_command_line_error(night, !named ? std::string("No configuration file was named.")
                                                : "Could not open " + night.settings.config_name + " in " +
                                                      night.pc.files.host_directory() + ": " +
                                                      error_words(config_error));
    if (tell_end) tell_end(night);
    return night.exit_status;
  }
  night.ansi = AnsiSequences::build();
  keep_bulletin_paths(night, config_bytes);
  platform::DirectoryLock lock;
  // A check writes nothing and so needs no lock; it leaves an interrupted night as it is.
  const GameLock locked = night.settings.check_only ? GameLock::NotNeeded : lock_game_directory(night, lock);
  platform::RecoveryOutcome& recovered = night.recovered;
  platform::RecoveryOutcome undone;
  if (locked == GameLock::Taken) {
    // The interrupted night first: its temporaries are not stale until it is finished, and
    // a journal that could not be dealt with keeps them for the run that can.
    recovered = recover_interrupted_night(night);
    undone = recover_interrupted_undo(night);
    using Kind = platform::RecoveryOutcome::Kind;
    const auto settled = [](Kind kind) { return kind == Kind::None || kind == Kind::Completed || kind == Kind::Discarded; };
    if (settled(recovered.kind) && settled(undone.kind)) {
      remove_stale_temporaries(night);
    }
  }
  console_start_up(night);
  if (!night.settings.recover_only) open_night_screen(night);
  StepResult ready = StepResult::EndNight;
  if (locked == GameLock::NotNeeded) {
    tell_waiting_journal(night);
    ready = StepResult::GoOn;
  } else if (locked != GameLock::Taken) {
    tell_lock_not_taken(night, locked, lock);
  } else {
    ready = tell_recovery(night, recovered);
    print_kept_lines(night, recovered.printer_lines);
    if (ready == StepResult::GoOn) ready = tell_undo_recovery(night, undone);
  }
  // A recovery at boot plays no night, whatever it found.
  if (night.settings.recover_only) {
    using Kind = platform::RecoveryOutcome::Kind;
    const bool free = locked == GameLock::Taken || locked == GameLock::NotNeeded;
    if (free && recovered.kind == Kind::None && undone.kind == Kind::None) tell_nothing_waiting(night);
    ready = StepResult::EndNight;
  }
  std::optional<NightKeep> keep;
  if (ready == StepResult::GoOn) play_night(night, keep);
  if (keep) tell_night_keep(night, *keep);
  show_end_screen(night);
  if (tell_end) tell_end(night);
  std::optional<platform::FileTransaction>& transaction = night.decided.file_transaction;
  if (std::int16_t error = transaction ? transaction->remove_journal() : 0; error != 0) {
    night.exit_status = exit_status::kFileTrouble;
    night.transcript.add_problem("Problem", "Could not remove " + std::string(kNightJournalName) + ": " +
                                                error_words(error) + "; the next run removes it.");
  }
  return night.exit_status;
}

}  // namespace bingo::numdraw
