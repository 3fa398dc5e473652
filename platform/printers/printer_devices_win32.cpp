#include "platform/printers/printer_map.h"

namespace bingo::platform {

// The PC had three printer ports of its own; Windows names them LPT1 to LPT3 in its device
// namespace, where a printer shared or redirected with `net use LPT1: ...` appears too.
std::string default_printer_device(int port, const std::function<bool(const std::string&)>& exists) {
  if (port < 0 || port >= 3) return "";
  const std::string path = "\\\\.\\LPT" + std::to_string(port + 1);
  return exists(path) ? path : "";
}

}  // namespace bingo::platform
