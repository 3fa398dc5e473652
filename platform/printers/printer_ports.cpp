#include "platform/printers/printer_ports.h"

#include "platform/printers/printer_map.h"

// Which port leads where, alike on every host; opening, writing and the status lines are
// the host's own (printer_ports_posix.cpp, printer_ports_win32.cpp).

namespace bingo::platform {

bool PrinterPorts::configured(int port) const { return !map_.devices[port].empty(); }

std::string PrinterPorts::target(int port) const {
  if (port < 0 || port >= kPrinterPorts) return "";
  if (configured(port)) return map_.devices[port] == kNoPrinterSetting ? "" : map_.devices[port];
  return default_printer_device(port, device_exists_);
}

int PrinterPorts::installed_count() const {
  int count = 0;
  for (int port = 0; port < kPrinterPorts; ++port) {
    if (!target(port).empty()) ++count;
  }
  // The equipment word has two bits for the count.
  return count > 3 ? 3 : count;
}

}  // namespace bingo::platform
