#pragma once
// The PC BIOS printer status byte (interrupt 17h) from the status a Linux printer driver
// reports through its LPGETSTATUS ioctl.

#include <cstdint>

namespace bingo::platform {

namespace bios_printer {
inline constexpr std::uint8_t kTimeOut = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kPaperOut = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;
// Selected and not busy, nothing else: the one status the programs print on.
inline constexpr std::uint8_t kReady = kNotBusy | kSelected;
// What a port that leads nowhere (or cannot be opened) reports.
inline constexpr std::uint8_t kNoPrinter = kTimeOut | kIoError;
}  // namespace bios_printer

enum class PrinterKind {
  kParallel,  // the lp driver, character major 6
  kUsb,       // the usblp driver, character major 180
  kOther,     // a file, a pipe or another device: no printer status to read
};

PrinterKind printer_kind(bool character_device, unsigned major);

// The BIOS byte from a raw status of the given kind.
// Parallel: the raw status register; the BIOS keeps its top five bits and inverts
// acknowledge (40h) and error (08h), i.e. (raw AND F8h) XOR 48h.
// USB: the IEEE 1284 port status (20h paper empty, 10h selected, 08h no error) has no busy
// line, so it reads as never busy: a ready USB printer (18h) gives 90h.
// Other kinds have no status: a target that could be opened is ready.
std::uint8_t bios_printer_status(PrinterKind kind, int raw_status);

}  // namespace bingo::platform
