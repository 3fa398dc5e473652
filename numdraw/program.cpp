#include "numdraw/program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numdraw/command_line.h"
#include "numdraw/finish.h"
#include "numdraw/keeping/night_keep.h"
#include "numdraw/night/night.h"
#include "numdraw/night_report.h"
#include "numdraw/run_night.h"
#include "numdraw/run_recovery.h"
#include "numdraw/run_undo.h"
#include "numdraw/start_up.h"
#include "platform/files/board_settings.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/files/file_status.h"
#include "platform/files/privileges.h"
#include "platform/files/shown_text.h"
#include "platform/files/standard_streams.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/no_terminal_console.h"

#include "bingo_release.h"

#ifndef BINGO_VERSION
#define BINGO_VERSION "unknown"
#endif

namespace bingo::numdraw {

namespace {

constexpr std::string_view kUsage =
    "Usage: numdraw [-q|--quiet] [--check] [--discard-interrupted] CONFIG-FILE [EVENT]\n"
    "       numdraw [-q|--quiet] --recover CONFIG-FILE\n"
    "       numdraw [-q|--quiet] [--check] --undo CONFIG-FILE\n"
    "       numdraw -h|--help | -V|--version\n";

constexpr std::string_view kHelp =
    "Plays one night of the Bingo game in the current directory: confirms flagged\n"
    "bingos, calls the night's numbers, keeps the high scores, writes the bulletins\n"
    "and resets a finished game. EVENT turns every pause off.\n"
    "\n"
    "  -q, --quiet    nothing on standard output on a good night; problems on stderr\n"
    "      --check    read and check every file, tell what tonight would do; write\n"
    "                 nothing, print nothing on the printer\n"
    "      --recover  only finish or throw away a night that a crash or a power cut\n"
    "                 interrupted, and end (at boot, before the board starts)\n"
    "      --undo     take back the last night, when no file it wrote has changed\n"
    "                 since; with --check, tell what it would restore\n"
    "      --discard-interrupted\n"
    "                 throw away a night that was interrupted and cannot be finished:\n"
    "                 every file it put in place is put back from the old file it\n"
    "                 kept, every change made since stays; play no night\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version and the licence\n"
    "\n"
    "Settings: BINGO_DRIVE_A ... BINGO_DRIVE_Z (the host directory of each DOS drive),\n"
    "BINGO_LPT1 ... BINGO_LPT5 (a device, file or FIFO per printer port, or none),\n"
    "BINGO_RUN_AS (the account to run as when started as root; default: the owner of\n"
    "the game directory); BINGO_STATE_DIR (where each night keeps what it replaced,\n"
    "for --undo; default $STATE_DIRECTORY, $XDG_STATE_HOME/bingo or\n"
    "~/.local/state/bingo); TERM, COLORTERM and LANG/LC_ALL/LC_CTYPE for the screen.\n"
    "The BINGO_ settings may also be NAME=VALUE lines in /etc/bingo/board (or the\n"
    "file BINGO_BOARD names); one set in the environment wins.\n"
    "\n"
    "Exit status: 0 the night ran (or was taken back); 1 a damaged or missing file\n"
    "or a failed write stopped it (or nothing was taken back); 2 a wrong command\n"
    "line; 3 another run holds the game directory; 4 standard output could not be\n"
    "written. See numdraw(1).\n";

const char* environment(const char* name) { return std::getenv(name); }

// A line as it goes out to standard output or standard error: cleaned of every control
// (a path or a name the door wrote may hold any byte), in the locale's character set.
std::string shown_line(std::string_view line, platform::Charset charset) {
  return platform::text_in_charset(platform::shown_host_text(line), charset);
}

// Standard error's lines carry the program's name in front, as GNU programs write them.
void complain(std::string_view text, platform::Charset charset) {
  std::string line = "numdraw: ";
  line += shown_line(text, charset);
  line += '\n';
  (void)platform::write_all(platform::kStandardError, line);
}

// Lines already worded for standard error (the refusal of a run as root), each cleaned.
void tell_lines(std::string_view text, platform::Charset charset) {
  std::string lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines += shown_line(text.substr(0, end), charset) + "\n";
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  (void)platform::write_all(platform::kStandardError, lines);
}

// The answer to --help or --version; a failed write is told (finish.h).
int written_or_told(std::string_view bytes) {
  if (platform::write_all(platform::kStandardOutput, bytes) == 0) return answered_status(exit_status::kRan, true);
  complain(std::string("write error on standard output: ") + std::strerror(errno), platform::Charset::Ascii);
  return answered_status(exit_status::kRan, false);
}

// Where the transcript's lines go. Nobody watches a screen (cron mails what a job prints):
// the lines go to standard output as they come, and the problems also to standard error,
// once only when the two are the same file. On a terminal the lines would tear the
// screen, so the problems wait until it is left. Quiet: only the problems, on standard
// error, after the line that says what ran.
class TranscriptOutput {
 public:
  TranscriptOutput(bool quiet, bool watched, std::string header, platform::Charset charset)
      : quiet_(quiet), watched_(watched), one_stream_(platform::same_open_file(platform::kStandardOutput, platform::kStandardError)),
        header_(std::move(header)), charset_(charset) {}

  void start(Transcript& transcript) {
    if (shown()) {
      out(header_);
      transcript.set_sink([this](std::string_view line) { out(line); });
    }
    transcript.set_problem_sink([this](std::string_view line, std::string_view text) { problem(line, text); });
  }

  void finish(const std::vector<std::string>& closing_lines, int status) {
    if (watched_) {
      for (const std::string& line : waiting_) complain(line, charset_);
    }
    for (const std::string& line : closing_lines) {
      if (shown()) out(line);
      else if (quiet_ && status != 0) {
        problem_header();
        complain(line, charset_);
      }
    }
    flush();
  }

  // The status the run ends with (finish.h): a transcript that could not be written is
  // told on standard error.
  int status(int run_status) const {
    if (stdout_errno_ == 0) return answered_status(run_status, true);
    complain(std::string("write error on standard output: ") + std::strerror(stdout_errno_), charset_);
    return answered_status(run_status, false);
  }

 private:
  bool shown() const { return !quiet_ && !watched_; }
  void problem_header() {
    if (!quiet_ || header_told_) return;
    header_told_ = true;
    complain(header_, charset_);
  }
  // The players' lines, a hundred on a big night, go out together with the line after
  // them; every other line goes out as it comes.
  void out(std::string_view line) {
    pending_ += shown_line(line, charset_);
    pending_ += '\n';
    if (!line.starts_with("Player: ") || pending_.size() > 4096) flush();
  }
  void flush() {
    if (pending_.empty()) return;
    if (platform::write_all(platform::kStandardOutput, pending_) != 0 && stdout_errno_ == 0) stdout_errno_ = errno != 0 ? errno : EIO;
    pending_.clear();
  }
  void problem(std::string_view line, std::string_view text) {
    if (shown() && one_stream_) {
      out(std::string("numdraw: ") + std::string(text));
      flush();
      return;
    }
    if (shown()) out(line);
    flush();
    problem_header();
    if (watched_) waiting_.emplace_back(text);
    else complain(text, charset_);
  }

  bool quiet_;
  bool watched_;
  bool one_stream_;
  std::string header_;
  platform::Charset charset_;
  bool header_told_ = false;
  std::vector<std::string> waiting_;
  std::string pending_;
  int stdout_errno_ = 0;
};

// The run its mode asks for, whose closing lines go out through `output`; its status.
int run_in_mode(Night& night, platform::Console& console, TranscriptOutput& output) {
  const auto closing = [&](const Night& ended) {
    console.present();
    output.finish(closing_lines(ended), ended.exit_status);
  };
  switch (night.settings.mode) {
    case RunMode::Undo:
      return run_undo(night, [&](const Night& ended, const std::string& summary) {
        console.present();
        output.finish({summary}, ended.exit_status);
      });
    case RunMode::Recover: return run_recovery(night, closing);
    case RunMode::Night:
    case RunMode::Check:
    case RunMode::Discard: break;
  }
  return run_night(night, closing);
}

// Options that cannot run are told, with the usage after them.
bool refused(const ProgramOptions& options, platform::Charset charset) {
  if (!options.unknown.empty()) complain("unknown option " + platform::shown_host_text(options.unknown), charset);
  else if (options.check && options.recover) complain("--check and --recover do not go together", charset);
  else if (options.undo && options.recover) complain("--undo and --recover do not go together", charset);
  else return false;
  (void)platform::write_all(platform::kStandardError, kUsage);
  return true;
}

// Which account root's run became, for the transcript's first line.
std::string run_as(const platform::PrivilegeChange& privileges) {
  if (privileges.kind != platform::PrivilegeChange::Kind::Switched) return "";
  return "; started as root, runs as " + platform::shown_host_text(privileges.account);
}

}  // namespace

int run_program(int argc, char** argv, platform::RandomSource& random, const platform::Clock& clock) {
  const ProgramOptions options = parse_program_options(argc, argv);
  // A full disk, a file-size limit or a reader gone from a pipe is a failed write that the
  // run tells, never the end of the program.
  // (Windows has neither signal: there they are failed writes already.)
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // The transcript and the complaints are written in the locale's character set, as the
  // screens are drawn.
  const platform::Charset charset = platform::locale_charset();
  if (refused(options, charset)) return exit_status::kCommandLine;
  if (options.help) return written_or_told(std::string(kUsage) + std::string(kHelp));
  if (options.version) return written_or_told(release::version_text("numdraw"));
  // The board's settings, for every mode alike; the environment wins over them.
  const platform::BoardSettings board = platform::read_board_settings(environment);
  if (!board.problem.empty()) {
    complain(board.problem + "; nothing was done", charset);
    return exit_status::kFileTrouble;
  }
  const platform::EnvironmentLookup setting = platform::with_board_settings(environment, board);
  if (const std::string problem = platform::drive_settings_problem(setting); !problem.empty()) {
    complain(problem + "; nothing was done", charset);
    return exit_status::kFileTrouble;
  }
  // Before anything is read: root gives up root for the game directory's account, or stops.
  const platform::PrivilegeChange privileges =
      platform::give_up_root(setting("BINGO_RUN_AS"), environment("PWD"), kHomelessStateRoot);
  if (const std::string problem = platform::privilege_problem("numdraw", privileges); !problem.empty()) {
    tell_lines(problem, charset);
    return exit_status::kFileTrouble;
  }
  const std::string& directory = privileges.directory;
  NightSettings settings;
  take_command_line(settings, options);
  // A check tells in lines what the night would do, a recovery what it found and an undo
  // what it puts back: only a night and a discard draw a screen.
  platform::HostConsole host;
  if (settings.mode == RunMode::Night || settings.mode == RunMode::Discard) host = platform::open_host_console_with_reason();
  else host.console = std::make_unique<platform::NoTerminalConsole>();
  std::unique_ptr<platform::Console> console = std::move(host.console);
  platform::DosFileSystem files(platform::drive_map_from_environment(setting), directory);
  if (privileges.kind == platform::PrivilegeChange::Kind::KeptRoot) files.keep_to_root_only_directories();
  platform::PrinterPorts printers(platform::printer_map_from_environment(setting));
  platform::Pc pc{*console, files, printers, clock, random};
  int status = 0;
  {
    auto night = std::make_unique<Night>(pc);
    night->settings = std::move(settings);
    night->settings.account = privileges.kind == platform::PrivilegeChange::Kind::Switched
                                  ? privileges.account
                                  : platform::effective_account_name();
    const KeepPlace keep = keep_place_from_environment(setting, privileges.state_directory);
    night->settings.keep_root = keep.root;
    night->settings.keep_trouble = keep.trouble;
    TranscriptOutput output(options.quiet, console->is_watched(),
                            run_header(*night, BINGO_VERSION, directory) + run_as(privileges), charset);
    output.start(night->transcript);
    // A terminal is there but shows no windows (its size, a background job): say why.
    if (host.no_screen && host.no_screen->set_aside()) {
      night->transcript.add("No windows", platform::no_screen_reason(*host.no_screen));
    }
    status = output.status(run_in_mode(*night, *console, output));
  }
  return status;
}

}  // namespace bingo::numdraw
