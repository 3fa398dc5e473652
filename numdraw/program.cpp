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
#include "numdraw/night.h"
#include "numdraw/night_keep.h"
#include "numdraw/night_report.h"
#include "numdraw/run_night.h"
#include "numdraw/start_up.h"
#include "numdraw/undo_night.h"
#include "platform/files/board_settings.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/files/privileges.h"
#include "platform/files/shown_text.h"
#include "platform/files/standard_streams.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/no_terminal_console.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"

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
    "                 throw away a night that was interrupted and cannot be finished,\n"
    "                 leaving every file as it stands; play no night\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version and the licence\n"
    "\n"
    "Settings: BINGO_DRIVE_A ... BINGO_DRIVE_Z (the host directory of each DOS drive),\n"
    "BINGO_LPT1 ... BINGO_LPT5 (a device, file or FIFO per printer port, or none),\n"
    "BINGO_RUN_AS (the account to run as when started as root; default: the owner of\n"
    "the game directory); BINGO_STATE_DIR (where each night keeps what it replaced,\n"
    "for --undo; default $STATE_DIRECTORY, $XDG_STATE_HOME/bingo or\n"
    "~/.local/state/bingo); TERM, COLORTERM and LANG/LC_ALL/LC_CTYPE for the screen.\n"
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

// --version in the GNU form: the program, its package and release, the copyright, the
// licence.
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

// What was printed on standard output is the program's answer: a failed write (a full
// disk, a reader gone from the pipe) must not pass for a good run.
int written_or_told(std::string_view bytes, int status) {
  if (platform::write_all(platform::kStandardOutput, bytes) == 0) return status;
  complain(std::string("write error on standard output: ") + std::strerror(errno), platform::Charset::Ascii);
  return exit_status::kOutputLost;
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

  // The status the run ends with: a transcript that could not be written is told on
  // standard error and ends the run with its own status, unless the night's is worse.
  int status(int night_status) const {
    if (stdout_errno_ == 0) return night_status;
    complain(std::string("write error on standard output: ") + std::strerror(stdout_errno_), charset_);
    return night_status == exit_status::kRan ? exit_status::kOutputLost : night_status;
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
  if (!options.unknown.empty()) {
    complain("unknown option " + platform::shown_host_text(options.unknown), charset);
    (void)platform::write_all(platform::kStandardError, kUsage);
    return exit_status::kCommandLine;
  }
  if (options.check && options.recover) {
    complain("--check and --recover do not go together", charset);
    (void)platform::write_all(platform::kStandardError, kUsage);
    return exit_status::kCommandLine;
  }
  if (options.undo && options.recover) {
    complain("--undo and --recover do not go together", charset);
    (void)platform::write_all(platform::kStandardError, kUsage);
    return exit_status::kCommandLine;
  }
  if (options.help) return written_or_told(std::string(kUsage) + std::string(kHelp), exit_status::kRan);
  if (options.version) return written_or_told(release::version_text("numdraw"), exit_status::kRan);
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
  // A check tells in lines what the night would do, and a recovery what it found; neither
  // draws a screen.
  platform::HostConsole host;
  // An undo tells in lines what it puts back; it has no night screen to draw.
  if (options.check || options.recover || options.undo) host.console = std::make_unique<platform::NoTerminalConsole>();
  else host = platform::open_host_console_with_reason();
  std::unique_ptr<platform::Console> console = std::move(host.console);
  platform::DosFileSystem files(platform::drive_map_from_environment(setting), directory);
  if (privileges.kind == platform::PrivilegeChange::Kind::KeptRoot) files.keep_to_root_only_directories();
  platform::PrinterPorts printers(platform::printer_map_from_environment(setting));
  platform::Pc pc{*console, files, printers, clock, random};
  int status = 0;
  {
    auto night = std::make_unique<Night>(pc);
    night->settings.check_only = options.check;
    night->settings.recover_only = options.recover;
    const KeepPlace keep = keep_place_from_environment(setting, privileges.state_directory);
    night->settings.keep_root = keep.root;
    night->settings.keep_trouble = keep.trouble;
    night->settings.discard_interrupted = options.discard_interrupted && !options.check;
    take_command_tail(night->settings, command_tail(options.words));
    TranscriptOutput output(options.quiet, console->is_watched(),
                            run_header(*night, BINGO_VERSION, directory) + (options.undo ? "; taking back the last night" : "") +
                                run_as(privileges),
                            charset);
    output.start(night->transcript);
    if (options.undo) {
      status = run_undo(*night, [&](const Night& ended, const std::string& summary) {
        console->present();
        output.finish({summary}, ended.exit_status);
      });
    } else {
      // A terminal is there but shows no windows (its size, a background job): say why.
      if (host.no_screen && host.no_screen->set_aside()) {
        night->transcript.add("No windows", platform::no_screen_reason(*host.no_screen));
      }
      status = run_night(*night, [&](const Night& ended) {
        console->present();
        output.finish(closing_lines(ended), ended.exit_status);
      });
    }
    status = output.status(status);
  }
  return status;
}

}  // namespace bingo::numdraw
