#pragma once
// The PC's printer ports LPT1 to LPT5 (the devices Lpt1:Bin and on) on the host's
// printers, with the status byte of the PC BIOS printer service.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bingo::platform {

inline constexpr int kPrinterPorts = 5;

// Where each port leads: a host device or file per port; an empty entry takes the default,
// the entry "none" leads nowhere (printer_map.h builds the map from the environment).
struct PrinterMap {
  std::array<std::string, kPrinterPorts> devices;
};

// A port, once asked about or written to, stays open until the object goes: a FIFO's
// reader (a plain `cat fifo > file`) sees the end of its input when the last writer
// closes, so opening and closing for every question would lose the lines that follow.
class PrinterPorts {
 public:
  // Tells whether a default printer device is present on the host.
  using DeviceExists = std::function<bool(const std::string& path)>;

  // Default devices are looked for on the host's /dev.
  explicit PrinterPorts(PrinterMap map);
  PrinterPorts(PrinterMap map, DeviceExists device_exists);
  ~PrinterPorts();
  PrinterPorts(const PrinterPorts&) = delete;
  PrinterPorts& operator=(const PrinterPorts&) = delete;
  // The printer count of the BIOS equipment word: the ports that lead somewhere, at most 3.
  int installed_count() const;
  // The BIOS status byte of a port (0 = LPT1): 90h is selected and not busy.
  std::uint8_t status(int port) const;
  // Writes the bytes raw to the port. 0 or a negative DOS error code.
  std::int16_t write(int port, std::string_view bytes);
  // The host device or file a port leads to, "" when it leads nowhere.
  std::string target(int port) const;

 private:
  bool configured(int port) const;
  // The port's open descriptor, opened without waiting when it is not open yet (`create`:
  // a configured file may be made); -1 when it cannot be opened.
  int port_fd(int port, bool create) const;
  void close_port(int port) const;
  PrinterMap map_;
  DeviceExists device_exists_;
  mutable std::array<int, kPrinterPorts> open_fds_{-1, -1, -1, -1, -1};
};

}  // namespace bingo::platform
