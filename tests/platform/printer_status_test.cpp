/*
 * Checks the pure decisions behind printer support, with no real printer involved: raw status to
 * BIOS status byte, device major to printer kind, port number to default device, and environment
 * settings to a printer map. The kind matters because the same raw byte is translated differently
 * for each. Device presence and environment variables come in through lambdas, so results do not
 * depend on the machine running the tests.
 */
#include "platform/printers/printer_status.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/printers/printer_map.h"

namespace bingo::platform {
namespace {

TEST(BiosPrinterStatus, Translations) {
  struct Case {
    const char* title;
    PrinterKind kind;
    int raw;
    std::uint8_t bios;
  };
  // The parallel rows agree with keeping the bits of F8h and flipping 48h: DFh becomes D8h, then
  // 90h. The USB rows keep 38h, flip 08h and set 80h, since there is no busy line to report: 00h
  // becomes 88h.
  const Case cases[] = {
      // Parallel raw register: 80h not busy, 40h ack (low = active), 20h paper out,
      // 10h selected, 08h no error (low = error); bits 0-2 are not status.
      {"parallel ready", PrinterKind::kParallel, 0xD8, 0x90},
      {"parallel ready, floating low bits", PrinterKind::kParallel, 0xDF, 0x90},
      {"parallel busy", PrinterKind::kParallel, 0x58, 0x10},
      {"parallel acknowledging", PrinterKind::kParallel, 0x98, 0xD0},
      {"parallel paper out", PrinterKind::kParallel, 0xF8, 0xB0},
      {"parallel error", PrinterKind::kParallel, 0xD0, 0x98},
      {"parallel off line", PrinterKind::kParallel, 0xC8, 0x80},
      // USB port status: 20h paper empty, 10h selected, 08h no error; no busy line.
      {"usb ready", PrinterKind::kUsb, 0x18, 0x90},
      {"usb paper empty", PrinterKind::kUsb, 0x38, 0xB0},
      {"usb not selected", PrinterKind::kUsb, 0x08, 0x80},
      {"usb error", PrinterKind::kUsb, 0x10, 0x98},
      {"usb nothing", PrinterKind::kUsb, 0x00, 0x88},
      {"file or pipe", PrinterKind::kOther, 0x00, 0x90},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(bios_printer_status(c.kind, c.raw)), static_cast<int>(c.bios)) << c.title;
  }
}

TEST(PrinterKind, ByDeviceMajor) {
  EXPECT_EQ(printer_kind(true, 6), PrinterKind::kParallel);
  EXPECT_EQ(printer_kind(true, 180), PrinterKind::kUsb);
  EXPECT_EQ(printer_kind(true, 1), PrinterKind::kOther);   // /dev/null and the like
  EXPECT_EQ(printer_kind(false, 6), PrinterKind::kOther);  // a file: its st_rdev means nothing
}

#ifdef _WIN32
// Windows' own ports, LPT1 to LPT3, where it has them.
TEST(DefaultPrinterDevice, WindowsPortsOnly) {
  // LPT4 is listed as present, so the result for port 3 tests the three-port limit and not a
  // missing device. The gap at LPT2 must not move LPT3 down to port 1.
  const std::set<std::string> present = {"\\\\.\\LPT1", "\\\\.\\LPT3", "\\\\.\\LPT4"};
  auto exists = [&](const std::string& path) { return present.count(path) > 0; };
  EXPECT_EQ(default_printer_device(0, exists), "\\\\.\\LPT1");
  EXPECT_EQ(default_printer_device(1, exists), "");
  EXPECT_EQ(default_printer_device(2, exists), "\\\\.\\LPT3");
  EXPECT_EQ(default_printer_device(3, exists), "") << "the PC had three ports";
  EXPECT_EQ(default_printer_device(5, exists), "");
}

#else
TEST(DefaultPrinterDevice, ParallelFirstThenUsb) {
  // The USB number follows the port number: port 1 has no /dev/lp1 and takes /dev/usb/lp1, while
  // /dev/usb/lp0, passed over by port 0, is not handed to another port.
  const std::set<std::string> present = {"/dev/lp0", "/dev/usb/lp0", "/dev/usb/lp1"};
  auto exists = [&](const std::string& path) { return present.count(path) > 0; };
  EXPECT_EQ(default_printer_device(0, exists), "/dev/lp0");
  EXPECT_EQ(default_printer_device(1, exists), "/dev/usb/lp1");
  EXPECT_EQ(default_printer_device(2, exists), "");
  EXPECT_EQ(default_printer_device(5, exists), "");
}
#endif

TEST(PrinterMapFromEnvironment, OneSettingPerPort) {
  const std::map<std::string, std::string> environment = {
      {"BINGO_LPT1", "/var/spool/bingo.prn"}, {"BINGO_LPT3", "none"}, {"BINGO_LPT5", ""}, {"BINGO_LPT6", "/x"}};
  // Like getenv, the lookup returns null for an unset name; the pointers it returns stay valid
  // because the map outlives the call.
  PrinterMap map = printer_map_from_environment([&](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  // BINGO_LPT3 lands at index 2, one below its number. "none" is kept as written at this stage,
  // and BINGO_LPT6 has no slot among the five.
  EXPECT_EQ(map.devices, (std::array<std::string, kPrinterPorts>{"/var/spool/bingo.prn", "", "none", "", ""}));
}

}  // namespace
}  // namespace bingo::platform
