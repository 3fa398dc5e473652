#include "numdraw/program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numdraw/command_line.h"
#include "numdraw/night.h"
#include "numdraw/night_report.h"
#include "numdraw/run_night.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/no_terminal_console.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/files/privileges.h"

#ifndef BINGO_VERSION
#define BINGO_VERSION "unknown"
#endif

namespace bingo::numdraw {

namespace {

constexpr std::string_view kUsage =
    "Usage: numdraw [-q|--quiet] [--check] [--discard-interrupted] CONFIG-FILE [EVENT]\n"
    "       numdraw -h|--help | -V|--version\n";

constexpr std::string_view kHelp =
    "Plays one night of the Bingo game in the current directory: confirms flagged\n"
    "bingos, calls the night's numbers, keeps the high scores, writes the bulletins\n"
    "and resets a finished game. EVENT turns every pause off.\n"
    "\n"
    "  -q, --quiet    nothing on standard output on a good night; problems on stderr\n"
    "      --check    read and check every file, tell what tonight would do; write\n"
    "                 nothing, print nothing on the printer\n"
    "      --discard-interrupted\n"
    "                 throw away a night that was interrupted and cannot be finished,\n"
    "                 leaving every file as it stands; play no night\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version\n"
    "\n"
    "Settings: BINGO_DRIVE_A ... BINGO_DRIVE_Z (the host directory of each DOS drive),\n"
    "BINGO_LPT1 ... BINGO_LPT5 (a device, file or FIFO per printer port, or none),\n"
    "BINGO_RUN_AS (the account to run as when started as root; default: the owner of\n"
    "the game directory); TERM, COLORTERM and LANG/LC_ALL/LC_CTYPE for the screen.\n"
    "\n"
    "Exit status: 0 the night ran; 1 a damaged or missing file or a failed write\n"
    "stopped it; 2 a wrong command line; 3 another run holds the game directory.\n"
    "See numdraw(1).\n";

const char* environment(const char* name) { return std::getenv(name); }

void write_line(int fd, std::string_view line) {
  std::string bytes(line);
  bytes += '\n';
  (void)platform::write_all(fd, bytes);
}

// Where the transcript's lines go. Nobody watches a screen (cron mails what a job prints):
// the lines go to standard output as they come, and the problems also to standard error.
// On a terminal the lines would tear the screen, so the problems wait until it is left.
// Quiet: only the problems, on standard error, after the line that says what ran.
class TranscriptOutput {
 public:
  TranscriptOutput(bool quiet, bool watched, std::string header)
      : quiet_(quiet), watched_(watched), header_(std::move(header)) {}

  void start(Transcript& transcript) {
    if (!quiet_ && !watched_) {
      write_line(STDOUT_FILENO, header_);
      transcript.set_sink([this](std::string_view line) { out(line); });
    }
    transcript.set_problem_sink([this](std::string_view line) { problem(line); });
  }

  void finish(const std::string& summary, int status) {
    if (watched_) {
      for (const std::string& line : waiting_) write_line(STDERR_FILENO, line);
    }
    if (!quiet_ && !watched_) {
      out(summary);
      flush();
    }
    if (quiet_ && status != 0) {
      problem_header();
      write_line(STDERR_FILENO, summary);
    }
  }

 private:
  void problem_header() {
    if (!quiet_ || header_told_) return;
    header_told_ = true;
    write_line(STDERR_FILENO, header_);
  }
  // The players' lines, a hundred on a big night, go out together with the line after
  // them; every other line goes out as it comes.
  void out(std::string_view line) {
    pending_ += line;
    pending_ += '\n';
    if (!line.starts_with("Player: ") || pending_.size() > 4096) flush();
  }
  void flush() {
    (void)platform::write_all(STDOUT_FILENO, pending_);
    pending_.clear();
  }
  void problem(std::string_view line) {
    flush();
    problem_header();
    if (watched_) waiting_.emplace_back(line);
    else write_line(STDERR_FILENO, line);
  }

  bool quiet_;
  bool watched_;
  std::string header_;
  bool header_told_ = false;
  std::vector<std::string> waiting_;
  std::string pending_;
};

}  // namespace

int run_program(int argc, char** argv, platform::RandomSource& random, const platform::Clock& clock) {
  const ProgramOptions options = parse_program_options(argc, argv);
  if (!options.unknown.empty()) {
    std::fprintf(stderr, "numdraw: unknown option %s\n", options.unknown.c_str());
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return exit_status::kCommandLine;
  }
  if (options.help) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
    return exit_status::kRan;
  }
  if (options.version) {
    std::fputs("numdraw " BINGO_VERSION "\n", stdout);
    return exit_status::kRan;
  }
  // A full disk, a file-size limit or a reader gone from a pipe is a failed write that the
  // night tells, never the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::error_code error;
  const std::string directory = std::filesystem::current_path(error).string();
  // Before anything is opened: root takes on the game directory's owner.
  const platform::PrivilegeChange privileges = platform::give_up_root(directory, environment("BINGO_RUN_AS"));
  if (privileges.kind == platform::PrivilegeChange::Kind::Failed) {
    std::fprintf(stderr, "numdraw: started as root, could not run as %s (%s); nothing was done\n",
                 privileges.account.c_str(), privileges.error.c_str());
    return exit_status::kFileTrouble;
  }
  // A check tells in lines what the night would do; it draws no screen.
  platform::HostConsole host;
  if (options.check) host.console = std::make_unique<platform::NoTerminalConsole>();
  else host = platform::open_host_console_with_reason();
  std::unique_ptr<platform::Console> console = std::move(host.console);
  platform::DosFileSystem files(platform::drive_map_from_environment(environment), directory);
  platform::PrinterPorts printers(platform::printer_map_from_environment(environment));
  platform::Pc pc{*console, files, printers, clock, random};
  int status = 0;
  {
    auto night = std::make_unique<Night>(pc);
    night->settings.check_only = options.check;
    night->settings.discard_interrupted = options.discard_interrupted && !options.check;
    const std::string tail = command_tail(options.words);
    night->settings.config_name = config_file_name(tail);
    night->settings.pause_seconds = options.check ? 0 : parse_event_option(tail);
    TranscriptOutput output(options.quiet, console->is_watched(), run_header(*night, BINGO_VERSION, directory));
    output.start(night->transcript);
    // A terminal is there but shows no windows (its size, a background job): say why.
    if (host.no_screen && host.no_screen->set_aside()) {
      night->transcript.add("No windows", platform::no_screen_reason(*host.no_screen));
    }
    status = run_night(*night, tail, [&](const Night& ended) {
      console->present();
      output.finish(night_summary(ended), ended.exit_status);
    });
  }
  return status;
}

}  // namespace bingo::numdraw
