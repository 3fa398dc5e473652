/*
 * Works out where printer ports lead, reaching the environment and the host's devices only through
 * the functions passed in.
 */
#include "platform/printers/printer_map.h"

namespace bingo::platform {

PrinterMap printer_map_from_environment(const std::function<const char*(const char*)>& getenv) {
  PrinterMap map;
  for (int port = 0; port < kPrinterPorts; ++port) {
    std::string name = "BINGO_LPT" + std::to_string(port + 1);
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    // An unset variable leaves the entry empty; assigning a null pointer to a string would be
    // undefined.
    if (value != nullptr) map.devices[port] = value;
  }
  return map;
}

std::string default_printer_device(int port, const std::function<bool(const std::string&)>& exists) {
  if (port < 0 || port >= kPrinterPorts) return "";
  for (std::string path : {"/dev/lp" + std::to_string(port), "/dev/usb/lp" + std::to_string(port)}) {
    if (exists(path)) return path;
  }
  return "";
}

}  // namespace bingo::platform
