#include "numdraw/start_up.h"

#include "gamefiles/config_file.h"
#include "numdraw/command_line.h"
#include "numdraw/console/console.h"
#include "numdraw/console/console_screens.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/interrupted_runs.h"
#include "numdraw/keeping/night_files.h"
#include "numdraw/keeping/undo_night.h"

namespace bingo::numdraw {

namespace {

using Kind = platform::RecoveryOutcome::Kind;

// Whether an interrupted run's journal is dealt with. Until it is, its temporaries are
// not stale: a journal refused, changed, failed or with a temporary lost keeps them for
// the run that can finish it.
bool settled(Kind kind) {
  switch (kind) {
    case Kind::None:
    case Kind::Completed:
    case Kind::Discarded:
    case Kind::RolledBack:
      return true;
    case Kind::Refused:
    case Kind::Failed:
    case Kind::Changed:
    case Kind::TemporaryLost:
      return false;
  }
  return false;
}

// The configuration file the command tail names, into `bytes`; "" or why it cannot be read.
std::string read_configuration(Night& night, std::string& bytes) {
  const std::string& name = night.settings.config_name;
  if (name.empty()) return "No configuration file was named.";
  const std::int16_t error = night.pc.files.read_file(name, bytes, kMostGameFileBytes);
  if (error == 0) return "";
  return "Could not open " + name + " in " + night.pc.files.host_directory() + ": " + refusal_words(night, error);
}

void keep_bulletin_paths(Night& night, std::string_view config_bytes) {
  gamefiles::BulletinPaths paths = gamefiles::read_bulletin_paths(config_bytes);
  night.settings.no_bulletins = paths.none;
  night.settings.text_bulletin_path = paths.text_bulletin_path;
  night.settings.ansi_bulletin_path = paths.ansi_bulletin_path;
}

// --undo stands above the others, --check above a discard; a discard beside a
// recovery or an undo throws away the interrupted night they find.
RunMode run_mode(const ProgramOptions& options) {
  if (options.undo) return RunMode::Undo;
  if (options.recover) return RunMode::Recover;
  if (options.check) return RunMode::Check;
  if (options.discard_interrupted) return RunMode::Discard;
  return RunMode::Night;
}

}  // namespace

void take_command_line(NightSettings& settings, const ProgramOptions& options) {
  settings.mode = run_mode(options);
  settings.undo_check = settings.mode == RunMode::Undo && options.check;
  settings.interrupted_night = options.discard_interrupted && !options.check ? platform::RecoveryMode::Discard
                                                                              : platform::RecoveryMode::Finish;
  take_command_tail(settings, command_tail(options.words));
}

void take_command_tail(NightSettings& settings, std::string_view command_tail) {
  settings.pause_seconds =
      is_check(settings) || settings.mode == RunMode::Recover ? 0 : parse_event_option(command_tail);
  settings.config_name = config_file_name(command_tail);
}

StepResult tell_start_up(Night& night, const StartUp& start, const platform::DirectoryLock& lock) {
  const bool undo = night.settings.mode == RunMode::Undo;
  if (start.locked == GameLock::NotNeeded) {
    tell_waiting(night, undo ? kInterruptedUndo : kInterruptedNight);
    return StepResult::GoOn;
  }
  if (start.locked != GameLock::Taken) {
    tell_lock_not_taken(night, start.locked, lock);
    return StepResult::EndNight;
  }
  const int status_before = night.exit_status;
  StepResult ready = tell_recovery(night, start.night, kInterruptedNight);
  if (undo) {
    // A night finished or thrown away now kept nothing, and the undo then finds no record
    // to take back; only a journal that could not be dealt with stops it.
    ready = night.exit_status == status_before ? StepResult::GoOn : StepResult::EndNight;
  } else {
    print_kept_lines(night, start.night.after_commit);
  }
  if (ready == StepResult::GoOn) ready = tell_recovery(night, start.undo, kInterruptedUndo);
  return ready;
}

StartUp start_up(Night& night, platform::DirectoryLock& lock) {
  StartUp start;
  std::string config_bytes;
  start.command_line_error = read_configuration(night, config_bytes);
  if (!start.command_line_error.empty()) {
    night.exit_status = exit_status::kCommandLine;
    return start;
  }
  night.ansi = AnsiSequences::build();
  keep_bulletin_paths(night, config_bytes);
  find_printer(night);
  // A check writes nothing and so needs no lock; it leaves an interrupted run as it is.
  if (is_check(night.settings)) return start;
  start.locked = lock_game_directory(night, lock);
  if (start.locked != GameLock::Taken) return start;
  // The interrupted runs first, now that the bulletin paths tell which files a journal may
  // name: their temporaries are not stale until both are settled.
  start.night = recover_interrupted_night(night);
  night.recovered = start.night;
  start.undo = recover_interrupted_undo(night);
  if (settled(start.night.kind) && settled(start.undo.kind)) remove_stale_temporaries(night);
  return start;
}

bool start_up_on_console(Night& night, platform::DirectoryLock& lock, StartUp& start) {
  start = start_up(night, lock);
  if (!start.command_line_error.empty()) {
    show_command_line_error(night, start.command_line_error);
    return false;
  }
  console_start_up(night);
  return true;
}

}  // namespace bingo::numdraw
