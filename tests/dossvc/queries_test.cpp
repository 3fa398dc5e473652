/*
 * Checks the DOS-style queries for equipment, printers, the current directory and opening a file
 * against a scratch directory on the host. The directory tests map drive C onto that scratch tree,
 * so a DOS path built from the answers can be followed back to a host file. Failures come back as
 * negative numbers, and output buffers are compared byte for byte, padding included.
 */
#include "dossvc/queries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace bingo::dossvc {
namespace {

namespace fs = std::filesystem;
using platform::DosFileSystem;
using platform::DriveMap;
using platform::PrinterMap;
using platform::PrinterPorts;

// The callback answers false for every name, so only the map differs between tests.
PrinterPorts ports_with(PrinterMap map) {
  return PrinterPorts(std::move(map), [](const std::string&) { return false; });
}

TEST(GetEquipment, PrinterCountFromThePorts) {
  // Four configured ports are reported as 3: the count stops there and does not wrap to 0.
  for (auto [configured, count] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 3}}) {
    PrinterMap map;
    for (int port = 0; port < configured; ++port) map.devices[port] = "/dev/null";
    Equipment equipment = get_equipment(ports_with(map));
    EXPECT_EQ(equipment.printers, count);
    EXPECT_EQ(equipment.initial_video_mode, 2);  // 80 x 25 colour, a mode the window kit takes
  }
}

TEST(PrinterReady, OnlyForAReadyPort) {
  testing::ScratchDir scratch;
  PrinterMap map;
  // The printer file does not exist yet, but its directory does, and that port still counts as
  // ready. Port 0 has no device at all.
  map.devices[1] = (scratch.path() / "printer2.prn").string();
#ifdef _WIN32
  map.devices[2] = "\\\\.\\BINGOTESTNOSUCHLPT";  // a device Windows has not
#else
  map.devices[2] = "/dev/bingo-test-no-such-lp";
#endif
  PrinterPorts ports = ports_with(map);
  EXPECT_EQ(printer_ready(ports, 0), 0);
  EXPECT_EQ(printer_ready(ports, 1), 1);
  EXPECT_EQ(printer_ready(ports, 2), 0);
  EXPECT_EQ(printer_ready(ports, -1), 0);
  EXPECT_EQ(printer_ready(ports, 5), 0);
}

class DirectoryQueries : public ::testing::Test {
 protected:
  // Links in the scratch path are resolved first because a later test compares host paths as text.
  // The base is built from scratch, so scratch must stay declared before it.
  DirectoryQueries() : base(fs::canonical(scratch.path())) {
    fs::create_directories(base / "c/PCB/Game");
    drives.roots[platform::kDriveC] = (base / "c").string();
  }
  testing::ScratchDir scratch;
  fs::path base;
  DriveMap drives;
};

// CFGEDIT's start directory: letter, ":\", the directory up to its NUL, and a backslash.
std::string start_directory(const DosFileSystem& files) {
  std::string buffer(65, ' ');
  // Drives count from 0 in get_drive but from 1 here, where 0 means the current drive: C is 2
  // there and 3 here.
  if (get_directory(files, static_cast<std::int16_t>(get_drive(files) + 1), buffer) != 0) return "?";
  std::string directory = buffer.substr(0, buffer.find('\0'));
  std::string start = std::string(1, static_cast<char>('A' + get_drive(files))) + ":\\";
  if (!directory.empty()) start += directory + "\\";
  return start;
}

TEST_F(DirectoryQueries, DirectoryLeadsBackToTheSameFiles) {
  scratch.write("c/PCB/Game/BINGO.HLP", "help");
  DosFileSystem files(drives, (base / "c/PCB/Game").string());
  EXPECT_EQ(get_drive(files), 2);
  std::string buffer(65, ' ');
  ASSERT_EQ(get_directory(files, 0, buffer), 0);
  // Eight characters and the NUL fill 9 bytes; the other 56 of the 65 keep their blanks. The
  // explicit length keeps the NUL in the expected string.
  EXPECT_EQ(buffer, std::string("PCB\\Game\0", 9) + std::string(56, ' '));

  const std::string help = start_directory(files) + "Bingo.Hlp";
  EXPECT_EQ(help, "C:\\PCB\\Game\\Bingo.Hlp");
  EXPECT_EQ(file_open_error(files, help + '\0'), 0);
  std::string host;
  ASSERT_EQ(files.host_path(help, host), 0);
  EXPECT_EQ(host, (base / "c/PCB/Game/BINGO.HLP").generic_string());
}

TEST_F(DirectoryQueries, RootDirectoryIsEmpty) {
  DosFileSystem files(drives, (base / "c").string());
  EXPECT_EQ(start_directory(files), "C:\\");
}

TEST_F(DirectoryQueries, ShortBufferIsLeftAlone) {
  DosFileSystem files(drives, (base / "c/PCB/Game").string());
  // The directory itself would fit easily, so it is the buffer's length that is refused.
  std::string buffer(63, ' ');
  EXPECT_LT(get_directory(files, 0, buffer), 0);
  EXPECT_EQ(buffer, std::string(63, ' '));
}

TEST_F(DirectoryQueries, LongDirectoryIsWrittenWhole) {
  const std::string deep = "c/" + std::string(40, 'a') + "/" + std::string(40, 'B');
  fs::create_directories(base / deep);
  DosFileSystem files(drives, (base / deep).string());
  std::string buffer(65, ' ');
  ASSERT_EQ(get_directory(files, 0, buffer), 0);
  // The result is 40 + 1 + 40 characters and a NUL, 82 bytes, so the 65-byte buffer grows and
  // callers cannot rely on its old size.
  EXPECT_EQ(buffer, std::string(40, 'a') + "\\" + std::string(40, 'B') + '\0');
}

TEST_F(DirectoryQueries, UnmappedDriveIsAnError) {
  DosFileSystem files(drives, (base / "c").string());
  std::string buffer(65, ' ');
  // Drive 1 is A, which the fixture leaves unmapped; the result is DOS error 15, invalid drive,
  // negated.
  EXPECT_EQ(get_directory(files, 1, buffer), -15);
  EXPECT_EQ(buffer, std::string(65, ' '));
}

TEST_F(DirectoryQueries, FileOpenError) {
  DosFileSystem files(drives, (base / "c/PCB/Game").string());
  // A missing file gives -2, while a missing directory on the way to it gives -3. The lengths
  // count the closing NUL.
  EXPECT_EQ(file_open_error(files, std::string("Winners\0", 8)), -2);
  scratch.write("c/PCB/Game/WINNERS", "table");
  EXPECT_EQ(file_open_error(files, std::string("Winners\0", 8)), 0);
  EXPECT_EQ(file_open_error(files, std::string("C:\\NOPE\\Winners\0", 16)), -3);
  EXPECT_EQ(file_open_error(files, std::string("Bingo.Cfg\0", 10)), -2);
}

}  // namespace
}  // namespace bingo::dossvc
