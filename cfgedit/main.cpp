// cfgedit: the configuration editor of the Bingo door, on the host's terminal.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "cfgedit/command_line.h"
#include "cfgedit/data_directory.h"
#include "cfgedit/editor.h"
#include "cfgedit/no_screen_message.h"
#include "cfgedit/program.h"
#include "cfgedit/script_commands.h"
#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/files/board_settings.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/files/privileges.h"
#include "platform/files/shown_text.h"
#include "platform/terminal/host_console.h"
#include "platform/host_random.h"
#include "platform/pc.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/files/privileges.h"
#include "platform/host/write_all.h"
#include "winkit/window_kit.h"

namespace {

constexpr int kExitNoKeyboard = 3;

std::string current_host_directory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}

// --help and --version are the program's answer: a write that fails (a full disk, a
// reader gone from the pipe) is told on standard error and ends non-zero.
int answered(const std::string& text) {
#ifdef SIGPIPE  // Windows has none: a reader gone is a failed write there already
  std::signal(SIGPIPE, SIG_IGN);
#endif
  if (bingo::platform::write_all(STDOUT_FILENO, text) == 0) return 0;
  std::cerr << "cfgedit: write error on standard output: " << std::strerror(errno) << '\n';
  return bingo::cfgedit::kExitOutputLost;
}

}  // namespace

int main(int argc, char** argv) {
  namespace cfgedit = bingo::cfgedit;
  const cfgedit::CommandLine command = cfgedit::parse_command_line({argv + 1, argv + argc});
  switch (command.action) {
    case cfgedit::CommandAction::Help: return answered(cfgedit::help_text());
    case cfgedit::CommandAction::Version: return answered(cfgedit::version_text());
    case cfgedit::CommandAction::Wrong:
      std::cerr << "cfgedit: " << bingo::platform::shown_host_text(command.complaint) << "\n" << cfgedit::usage_text();
      return cfgedit::kExitUsage;
    case cfgedit::CommandAction::Run:
    case cfgedit::CommandAction::Show:
    case cfgedit::CommandAction::Set:
    case cfgedit::CommandAction::Generate: break;
  }

  namespace platform = bingo::platform;
  // The board's settings, as the nightly run reads them; the environment wins over them.
  const platform::EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  const platform::BoardSettings board = platform::read_board_settings(environment);
  if (!board.problem.empty()) {
    std::cerr << "cfgedit: " << board.problem << "; nothing was done\n";
    return 1;
  }
  const platform::EnvironmentLookup setting = platform::with_board_settings(environment, board);
  if (const std::string problem = platform::drive_settings_problem(setting); !problem.empty()) {
    std::cerr << "cfgedit: " << problem << "; nothing was done\n";
    return 1;
  }
  // Before anything is read: root gives up root for the game directory's account, or stops.
  const platform::PrivilegeChange privileges = platform::give_up_root(setting("BINGO_RUN_AS"), std::getenv("PWD"));
  if (const std::string problem = platform::privilege_problem("cfgedit", privileges); !problem.empty()) {
    std::cerr << problem;
    return 1;
  }
  if (cfgedit::is_script_command(command.action)) {
    return cfgedit::run_script_command_on_host(
        command, privileges.directory.empty() ? current_host_directory() : privileges.directory,
        privileges.kind == platform::PrivilegeChange::Kind::KeptRoot, setting);
  }
  platform::HostConsole host = platform::open_host_console_with_reason(platform::MouseUse::WhereReported);
  std::unique_ptr<platform::Console> console = std::move(host.console);
  if (!console->has_keyboard()) {
    std::cerr << bingo::cfgedit::no_screen_message(host.no_screen);
    return kExitNoKeyboard;
  }

  const platform::DriveMap drives = platform::drive_map_from_environment(setting);
  platform::DosFileSystem files(drives, privileges.directory.empty() ? "." : privileges.directory);
  if (privileges.kind == platform::PrivilegeChange::Kind::KeptRoot) files.keep_to_root_only_directories();
  platform::PrinterPorts printers(platform::printer_map_from_environment(setting));
  platform::SystemClock clock;
  platform::HostRandom random;
  platform::Pc pc{*console, files, printers, clock, random};

  bingo::dossvc::Screen screen(*console);
  bingo::winkit::WindowKit kit(screen);
  bingo::dossvc::BlockFiles block_files(files);
  bingo::cfgedit::Editor editor(pc, screen, kit, block_files);

  bingo::cfgedit::StartOptions options;
  options.places = bingo::cfgedit::data_places(drives, bingo::cfgedit::host_place_sources());
  bingo::cfgedit::MenuSearch search;
  const int status = bingo::cfgedit::run_cfgedit(editor, options, &search);
  if (status == bingo::cfgedit::kExitMenuLoadingError) {
    // The places follow right below "Menu loading error", on rows made blank for them,
    // once the terminal is back in its normal modes: a list longer than the screen's rest
    // would push the error off the top. Nothing touches the console after this.
    for (int row = 2; row <= platform::kScreenRows; ++row) {
      for (int column = 1; column <= platform::kScreenColumns; ++column) console->video().put(row, column, platform::Cell{});
    }
    console->present();
    console->video().set_cursor(2, 1);
    console.reset();
    std::cerr << bingo::cfgedit::menu_search_report(options.places, search);
  }
  if (const std::string passed_over = bingo::cfgedit::passed_over_report(options.places, search); !passed_over.empty()) {
    // Told once the screens are left: a line written while they are drawn would tear them.
    console.reset();
    std::cerr << passed_over;
  }
  return status;
}
