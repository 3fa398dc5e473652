#pragma once
// Where the printer ports lead: one setting per port (BINGO_LPT1 to BINGO_LPT5) and the
// host's printer devices by default.

#include <functional>
#include <string>
#include <string_view>

#include "platform/printers/printer_ports.h"

namespace bingo::platform {

// The setting value that makes a port lead nowhere, e.g. to keep a second printer of the
// host out of the printer count.
inline constexpr std::string_view kNoPrinterSetting = "none";

// BINGO_LPTn=/path points port n at a device or a file; "none" disconnects it; an unset
// or empty variable leaves the port to its default device.
PrinterMap printer_map_from_environment(const std::function<const char*(const char*)>& getenv);

// The default device of a port (0 = LPT1), else "" (the port leads nowhere). Linux:
// /dev/lp<port> when present, else /dev/usb/lp<port> when present. Windows: the port
// device \\.\LPT<port + 1> when Windows has it (LPT1 to LPT3 only).
std::string default_printer_device(int port, const std::function<bool(const std::string&)>& exists);

}  // namespace bingo::platform
