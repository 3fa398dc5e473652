/*
 * Sorts a device by type and major number, then translates its raw status by that kind's rules.
 */
#include "platform/printers/printer_status.h"

namespace bingo::platform {

PrinterKind printer_kind(bool character_device, unsigned major) {
  // Block and character devices number their majors separately, so a major means a printer only on
  // a character device.
  if (!character_device) return PrinterKind::kOther;
  if (major == 6) return PrinterKind::kParallel;
  if (major == 180) return PrinterKind::kUsb;
  return PrinterKind::kOther;
}

std::uint8_t bios_printer_status(PrinterKind kind, int raw_status) {
  const auto raw = static_cast<std::uint8_t>(raw_status);
  switch (kind) {
    case PrinterKind::kParallel:
      return static_cast<std::uint8_t>((raw & 0xF8) ^ (bios_printer::kAcknowledge | bios_printer::kIoError));
    case PrinterKind::kUsb: {
      std::uint8_t status = bios_printer::kNotBusy;
      if (raw & 0x20) status |= bios_printer::kPaperOut;
      if (raw & 0x10) status |= bios_printer::kSelected;
      // This bit is inverted: raw 30h (bit 08h clear) gives 80h + 20h + 10h + 08h = B8h.
      if (!(raw & 0x08)) status |= bios_printer::kIoError;
      return status;
    }
    case PrinterKind::kOther:
      break;
  }
  return bios_printer::kReady;
}

}  // namespace bingo::platform
