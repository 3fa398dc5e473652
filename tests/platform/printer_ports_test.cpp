#include "platform/printers/printer_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printers/printer_status.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

// No default device is present, so only what a test configures leads anywhere.
PrinterPorts ports_with(PrinterMap map) {
  return PrinterPorts(std::move(map), [](const std::string&) { return false; });
}

TEST(PrinterPorts, FileTargetTakesRawBytesAndIsReady) {
  testing::ScratchDir scratch;
  PrinterMap map;
  map.devices[1] = (scratch.path() / "lpt2.prn").string();
  PrinterPorts ports = ports_with(map);
  EXPECT_EQ(ports.status(1), 0x90);
  EXPECT_FALSE(scratch.exists("lpt2.prn"));  // asking the status creates nothing
  EXPECT_EQ(ports.write(1, "Numbers are now being called for Bingo!!\r\n"), 0);
  EXPECT_EQ(ports.write(1, std::string("\x1b\xcd\n", 3)), 0);
  EXPECT_EQ(scratch.read("lpt2.prn"), std::string("Numbers are now being called for Bingo!!\r\n\x1b\xcd\n"));
  EXPECT_EQ(ports.status(1), 0x90);
}

// A FIFO read by a plain `cat fifo > file`, started before the night: the port stays
// open from the first question to the end, so the reader never sees an end of input
// between the check and the lines.
TEST(PrinterPorts, AFifosReaderGetsEveryLine) {
  testing::ScratchDir scratch;
  const std::string fifo = (scratch.path() / "lpt1").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char buffer[256];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
  });
  {
    PrinterMap map;
    map.devices[0] = fifo;
    PrinterPorts ports = ports_with(map);
    // The reader's open may come a moment later, as cat's would.
    for (int tries = 0; tries < 200 && ports.status(0) != 0x90; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(ports.status(0), 0x90);
    EXPECT_EQ(ports.status(0), 0x90);
    EXPECT_EQ(ports.write(0, "Numbers are now being called for Bingo!!\r\n"), 0);
    EXPECT_EQ(ports.status(0), 0x90);
    EXPECT_EQ(ports.write(0, "The Bingo Game has been reset and is ready for a new game!\r\n"), 0);
  }
  reader.join();
  EXPECT_EQ(received, "Numbers are now being called for Bingo!!\r\nThe Bingo Game has been reset and is ready for a new game!\r\n");
}

TEST(PrinterPorts, MissingDeviceIsNotReadyAndTakesNothing) {
  PrinterMap map;
  map.devices[0] = "/dev/bingo-test-no-such-lp";
  map.devices[2] = "/nonexistent-bingo-dir/lpt3.prn";
  PrinterPorts ports = ports_with(map);
  for (int port : {0, 1, 2, 4}) {
    EXPECT_NE(ports.status(port), 0x90) << port;
    EXPECT_LT(ports.write(port, "x\r\n"), 0) << port;
  }
  EXPECT_NE(::access("/dev/bingo-test-no-such-lp", F_OK), 0);  // never created
  EXPECT_NE(ports.status(-1), 0x90);
  EXPECT_NE(ports.status(5), 0x90);
  EXPECT_LT(ports.write(7, "x"), 0);
}

TEST(PrinterPorts, PipeIsReadyOnlyWithAReader) {
  testing::ScratchDir scratch;
  const std::string fifo = (scratch.path() / "printer.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PrinterMap map;
  map.devices[0] = fifo;
  PrinterPorts ports = ports_with(map);
  EXPECT_NE(ports.status(0), 0x90);
  EXPECT_LT(ports.write(0, "lost\r\n"), 0);  // no reader: fails at once instead of waiting

  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(ports.status(0), 0x90);
  EXPECT_EQ(ports.write(0, "line\r\n"), 0);
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got, 6), "line\r\n");
  ::close(reader);
  EXPECT_LT(ports.write(0, "gone\r\n"), 0);  // the reader left: not ready again
}

TEST(PrinterPorts, CharacterDeviceWithoutPrinterStatus) {
  PrinterMap map;
  map.devices[0] = "/dev/null";
  PrinterPorts ports = ports_with(map);
  EXPECT_EQ(ports.status(0), 0x90);
  EXPECT_EQ(ports.write(0, "x\r\n"), 0);
}

TEST(PrinterPorts, InstalledCountIsAtMostThree) {
  struct Case {
    int configured;
    int count;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{4, 3}}) {
    PrinterMap map;
    for (int port = 0; port < c.configured; ++port) map.devices[port] = "/nonexistent-bingo/lpt" + std::to_string(port);
    EXPECT_EQ(ports_with(map).installed_count(), c.count) << c.configured << " configured";
  }
}

TEST(PrinterPorts, DefaultDevicesCountAndNoneDisconnects) {
  PrinterMap map;
  map.devices[0] = "none";
  PrinterPorts ports(map, [](const std::string& path) { return path == "/dev/lp0" || path == "/dev/usb/lp1"; });
  EXPECT_EQ(ports.target(0), "");
  EXPECT_EQ(ports.target(1), "/dev/usb/lp1");
  EXPECT_EQ(ports.installed_count(), 1);
}

}  // namespace
}  // namespace bingo::platform
