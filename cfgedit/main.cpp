// cfgedit: the configuration editor of the Bingo door, on the host's terminal.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cfgedit/command_line.h"
#include "cfgedit/data_directory.h"
#include "cfgedit/editor.h"
#include "cfgedit/no_screen_message.h"
#include "cfgedit/program.h"
#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/terminal/host_console.h"
#include "platform/host_random.h"
#include "platform/pc.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/files/privileges.h"
#include "winkit/window_kit.h"

namespace {

constexpr int kExitNoKeyboard = 3;

std::string current_host_directory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}

}  // namespace

int main(int argc, char** argv) {
  namespace cfgedit = bingo::cfgedit;
  const cfgedit::CommandLine command = cfgedit::parse_command_line({argv + 1, argv + argc});
  switch (command.action) {
    case cfgedit::CommandAction::Help: std::cout << cfgedit::help_text(); return 0;
    case cfgedit::CommandAction::Version: std::cout << cfgedit::version_text(); return 0;
    case cfgedit::CommandAction::Wrong:
      std::cerr << "cfgedit: " << command.complaint << "\n" << cfgedit::usage_text();
      return cfgedit::kExitUsage;
    case cfgedit::CommandAction::Run: break;
  }

  namespace platform = bingo::platform;
  // Before anything is opened: root takes on the game directory's owner.
  const platform::PrivilegeChange privileges =
      platform::give_up_root(current_host_directory(), std::getenv("BINGO_RUN_AS"));
  if (privileges.kind == platform::PrivilegeChange::Kind::Failed) {
    std::cerr << "cfgedit: started as root, could not run as " << privileges.account << " (" << privileges.error
              << "); nothing was done\n";
    return 1;
  }
  platform::HostConsole host = platform::open_host_console_with_reason(platform::MouseUse::WhereReported);
  std::unique_ptr<platform::Console> console = std::move(host.console);
  if (!console->has_keyboard()) {
    std::cerr << bingo::cfgedit::no_screen_message(host.no_screen);
    return kExitNoKeyboard;
  }

  const platform::EnvironmentLookup getenv = [](const char* name) { return std::getenv(name); };
  const platform::DriveMap drives = platform::drive_map_from_environment(getenv);
  platform::DosFileSystem files(drives, current_host_directory());
  platform::PrinterPorts printers(platform::printer_map_from_environment(getenv));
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
    // The places follow below the screen, where the window kit's stops go too, once the
    // terminal is back in its normal modes; nothing touches the console after this.
    console->video().set_cursor(platform::kScreenRows, 1);
    console.reset();
    std::cerr << '\n' << bingo::cfgedit::menu_search_report(options.places, search);
  }
  return status;
}
