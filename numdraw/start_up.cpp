#include "numdraw/start_up.h"

#include "gamefiles/config_file.h"
#include "numdraw/command_line.h"
#include "numdraw/keeping/interrupted_night.h"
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
  return "Could not open " + name + " in " + night.pc.files.host_directory() + ": " + error_words(error);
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
  // A check writes nothing and so needs no lock; it leaves an interrupted run as it is.
  if (night.settings.check_only) return start;
  start.locked = lock_game_directory(night, lock);
  if (start.locked != GameLock::Taken) return start;
  // The interrupted runs first, now that the bulletin paths tell which files a journal may
  // name: their temporaries are not stale until both are settled.
  start.night = recover_interrupted_night(night);
  start.undo = recover_interrupted_undo(night);
  if (settled(start.night.kind) && settled(start.undo.kind)) remove_stale_temporaries(night);
  return start;
}

}  // namespace bingo::numdraw
