/*
 * Ports count from 0 but variables from 1, so BINGO_LPT1 fills devices[0]; without a `getenv`
 * every entry stays empty.
 */
#include "platform/printers/printer_map.h"

namespace bingo::platform {

PrinterMap printer_map_from_environment(const std::function<const char*(const char*)>& getenv) {
  PrinterMap map;
  for (int port = 0; port < kPrinterPorts; ++port) {
    std::string name = "BINGO_LPT" + std::to_string(port + 1);
    const char* value = getenv ? getenv(name.c_str()) : nullptr;
    if (value != nullptr) map.devices[port] = value;
  }
  return map;
}

}  // namespace bingo::platform
