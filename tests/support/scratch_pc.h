#pragma once
// A PC for a test, a fuzz target or a benchmark: the DOS files of host directories, printer
// ports that lead nowhere unless the test says where, a clock that stands still, and for
// the text user interface the screen, the window kit and block file access over it. A
// ScratchPc brings a scratch directory of its own as drive C's root and current directory.

#include <filesystem>
#include <string>

#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/files/drive_map.h"
#include "platform/terminal/headless_console.h"
#include "platform/pc.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/random_source.h"
#include "platform/terminal/video_memory.h"
#include "support/scratch_dir.h"
#include "winkit/window_kit.h"

namespace bingo::testing {

// Drive C at `root`, and no other drive.
inline platform::DriveMap drive_c_at(const std::string& root) {
  platform::DriveMap drives;
  drives.roots[platform::kDriveC] = root;
  return drives;
}

// The drives as the programs make them when no BINGO_DRIVE_x is set: C is the host's "/".
inline platform::DriveMap drives_as_unset() {
  return platform::drive_map_from_environment([](const char*) -> const char* { return nullptr; });
}

inline platform::PrinterMap printers_nowhere() {
  platform::PrinterMap map;
  map.devices.fill(std::string(platform::kNoPrinterSetting));
  return map;
}

// Where a PC's files and printers lead and where its clock stands.
struct PcSetup {
  platform::DriveMap drives;
  std::string current_directory;  // host path
  platform::PrinterMap printers = printers_nowhere();
  platform::LocalTime time{};
};

// A PC around a console and a random source that the caller keeps. No printer device is
// looked for on the host: a port leads only where the setup says.
struct HostPc {
  HostPc(platform::Console& console, platform::RandomSource& random, const PcSetup& setup)
      : files(setup.drives, setup.current_directory),
        printers(setup.printers, [](const std::string&) { return false; }),
        clock(setup.time),
        pc{console, files, printers, clock, random} {}
  HostPc(const HostPc&) = delete;
  HostPc& operator=(const HostPc&) = delete;

  platform::DosFileSystem files;
  platform::PrinterPorts printers;
  platform::FixedClock clock;
  platform::Pc pc;
};

// A PC with a console of its own, no random values, and the screen, the window kit and
// block file access that the text user interface runs on.
template <class ConsoleType = platform::HeadlessConsole>
struct ScreenPc {
  explicit ScreenPc(const PcSetup& setup) : host(console, random, setup) {}

  ConsoleType console;
  platform::SequenceRandom random{{}};
  HostPc host;
  platform::Pc& pc = host.pc;
  dossvc::Screen screen{console};
  winkit::WindowKit kit{screen};
  dossvc::BlockFiles block_files{host.files};

  platform::VideoMemory& video() { return console.video(); }
  std::string text_at(int row, int column, int length) const { return console.video().text_at(row, column, length); }
  std::uint8_t attr_at(int row, int column) const { return console.video().get(row, column).attr; }
};

// A scratch directory as drive C's root, and its current directory: the root, or a
// directory made below it.
struct ScratchRoot {
  explicit ScratchRoot(const std::string& subdirectory)
      : current(subdirectory.empty() ? dir.str() : make_directory(dir.path() / subdirectory)) {}

  ScratchDir dir;
  std::string current;  // host path

 private:
  static std::string make_directory(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
    return path.string();
  }
};

template <class ConsoleType = platform::HeadlessConsole>
struct ScratchPc : ScratchRoot, ScreenPc<ConsoleType> {
  explicit ScratchPc(const std::string& subdirectory = "")
      : ScratchRoot(subdirectory), ScreenPc<ConsoleType>(PcSetup{drive_c_at(dir.str()), current}) {}
};

}  // namespace bingo::testing
