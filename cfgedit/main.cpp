// cfgedit: the configuration editor of the Bingo door, on the host's terminal.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cfgedit/data_directory.h"
#include "cfgedit/editor.h"
#include "cfgedit/no_screen_message.h"
#include "cfgedit/program.h"
#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/drive_map.h"
#include "platform/host_console.h"
#include "platform/host_random.h"
#include "platform/pc.h"
#include "platform/printer_map.h"
#include "platform/printer_ports.h"
#include "winkit/window_kit.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitNoKeyboard = 3;

#ifdef BINGO_DATA_DIR
constexpr std::string_view kDataDirectory = BINGO_DATA_DIR;
#else
constexpr std::string_view kDataDirectory;
#endif

void print_usage(std::ostream& out) {
  out << "Usage: cfgedit\n"
         "       cfgedit --help | --version\n"
         "Writes and edits the Bingo door's configuration files (Bingo.CFG, Bingo1.CFG ...)\n"
         "in the current directory. See cfgedit(1).\n";
}

std::string current_host_directory() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}

#ifdef BINGO_RELATIVE_DATA_DIR
constexpr std::string_view kRelativeDataDirectory = BINGO_RELATIVE_DATA_DIR;
#else
constexpr std::string_view kRelativeDataDirectory;
#endif

// The data directory beside the installed program (bin/../share/bingo) wins over the one
// named at build time, so that an install into another prefix, or a package, still finds
// its menu file.
std::string installed_host_directory() {
  std::error_code error;
  if (!kRelativeDataDirectory.empty()) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
      const std::filesystem::path beside = program.parent_path() / std::string(kRelativeDataDirectory);
      if (std::filesystem::exists(beside / "bingo.MNU", error)) return beside.string();
    }
  }
  return std::string(kDataDirectory);
}

std::string installed_data_directory(const bingo::platform::DriveMap& drives) {
  const std::string directory = installed_host_directory();
  if (directory.empty()) return {};
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(directory, error);
  return bingo::cfgedit::dos_directory_of(drives, error ? directory : resolved.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option = argv[1];
    if (argc == 2 && option == "--help") {
      print_usage(std::cout);
      return 0;
    }
    if (argc == 2 && option == "--version") {
      std::cout << "cfgedit 3.0\n";
      return 0;
    }
    print_usage(std::cerr);
    return kExitUsage;
  }

  namespace platform = bingo::platform;
  platform::HostConsole host = platform::open_host_console_with_reason();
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
  options.data_directory = installed_data_directory(drives);
  return bingo::cfgedit::run_cfgedit(editor, options);
}
