// NUMDRAW: one night of the bingo game, run by the board's daily event.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "numdraw/command_line.h"
#include "numdraw/night.h"
#include "numdraw/run_night.h"
#include "platform/dos_files.h"
#include "platform/drive_map.h"
#include "platform/host_console.h"
#include "platform/host_random.h"
#include "platform/printer_map.h"
#include "platform/printer_ports.h"

namespace {

const char* environment(const char* name) { return std::getenv(name); }

}  // namespace

int main(int argc, char** argv) {
  using namespace bingo;
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(
        "Usage: numdraw CONFIG-FILE [EVENT]\n"
        "Plays one night of the Bingo game in the current directory: confirms flagged\n"
        "bingos, calls the night's numbers, keeps the high scores, writes the bulletins\n"
        "and resets a finished game. EVENT turns every pause off.\n"
        "Exit status: 0 the night ran, 1 a damaged or missing file or a failed write,\n"
        "2 a wrong command line. See numdraw(1).\n",
        stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::fputs("numdraw " BINGO_VERSION "\n", stdout);
    return 0;
  }
  platform::HostConsole host = platform::open_host_console_with_reason();
  std::unique_ptr<platform::Console> console = std::move(host.console);
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  platform::DosFileSystem files(platform::drive_map_from_environment(environment), directory);
  // A night killed while it replaced a file may have left its temporary beside it.
  files.remove_stale_temporaries();
  platform::PrinterPorts printers(platform::printer_map_from_environment(environment));
  platform::SystemClock clock;
  platform::HostRandom random;
  platform::Pc pc{*console, files, printers, clock, random};
  int status = 0;
  {
    auto night = std::make_unique<numdraw::Night>(pc);
    // Nobody watches a screen (cron mails what a job prints): tell the night in lines.
    // On a terminal the lines would tear the screen, so they stay in memory.
    if (!console->is_watched()) {
      night->transcript.set_sink([](std::string_view line) {
        std::string bytes(line);
        bytes += '\n';
        platform::write_all(STDOUT_FILENO, bytes);
      });
      // A terminal is there but shows no windows (its size, a background job): say why.
      if (host.no_screen && host.no_screen->set_aside()) {
        night->transcript.add("No windows", platform::no_screen_reason(*host.no_screen));
      }
    }
    status = numdraw::run_night(*night, numdraw::command_tail(argc, argv));
  }
  console->present();
  return status;
}
