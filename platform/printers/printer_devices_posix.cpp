/*
 * Only asks `exists` about candidate paths and opens nothing; a port outside 0 to 4 is refused
 * before any question.
 */
#include "platform/printers/printer_map.h"

namespace bingo::platform {

std::string default_printer_device(int port, const std::function<bool(const std::string&)>& exists) {
  if (port < 0 || port >= kPrinterPorts) return "";
  for (std::string path : {"/dev/lp" + std::to_string(port), "/dev/usb/lp" + std::to_string(port)}) {
    if (exists(path)) return path;
  }
  return "";
}

}  // namespace bingo::platform
