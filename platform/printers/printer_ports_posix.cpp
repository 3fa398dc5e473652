#include "platform/printers/printer_ports.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/host/dos_error_codes.h"
#include "platform/host/host_path.h"
#include "platform/host/write_all.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_status.h"

namespace bingo::platform {

namespace {

bool host_device_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A configured path may be created as a file; nothing is ever created under /dev, where
// a missing printer device must stay missing (root could create files there).
bool may_create(const std::string& path) { return !path.starts_with("/dev/"); }

// How long a busy printer may keep a line waiting before it counts as not taking it.
constexpr int kBusyWaitMs = 5000;

}  // namespace

PrinterPorts::PrinterPorts(PrinterMap map) : PrinterPorts(std::move(map), host_device_exists) {}

PrinterPorts::PrinterPorts(PrinterMap map, DeviceExists device_exists)
    : map_(std::move(map)), device_exists_(std::move(device_exists)) {}

PrinterPorts::~PrinterPorts() {
  for (int port = 0; port < kPrinterPorts; ++port) close_port(port);
}

int PrinterPorts::port_fd(int port, bool create) const {
  if (open_fds_[port] >= 0) return open_fds_[port];
  const std::string path = target(port);
  if (path.empty()) return -1;
  // Non-blocking: a printer that is off, or a pipe without a reader, must answer at once.
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (create && configured(port) && may_create(path)) flags |= O_CREAT;
  open_fds_[port] = ::open(path.c_str(), flags, 0666);
  return open_fds_[port];
}

void PrinterPorts::close_port(int port) const {
  if (open_fds_[port] < 0) return;
  ::close(open_fds_[port]);
  open_fds_[port] = -1;
}

std::uint8_t PrinterPorts::status(int port) const {
  const std::string path = target(port);
  if (path.empty()) return bios_printer::kNoPrinter;
  if (configured(port) && may_create(path) && ::access(path.c_str(), F_OK) != 0) {
    // A file not yet there is ready when it can be made.
    return ::access(parent_directory(path).c_str(), W_OK | X_OK) == 0 ? bios_printer::kReady
                                                                       : bios_printer::kNoPrinter;
  }
  const int fd = port_fd(port, false);
  if (fd < 0) return bios_printer::kNoPrinter;
  struct stat info {};
  std::uint8_t result = bios_printer::kNoPrinter;
  if (::fstat(fd, &info) == 0) {
    PrinterKind kind = printer_kind(S_ISCHR(info.st_mode), major(info.st_rdev));
    if (kind == PrinterKind::kOther) {
      result = bios_printer::kReady;
    } else {
      int raw = 0;
      if (::ioctl(fd, LPGETSTATUS, &raw) == 0) result = bios_printer_status(kind, raw);
    }
  }
  return result;
}

std::int16_t PrinterPorts::write(int port, std::string_view bytes) {
  if (port < 0 || port >= kPrinterPorts || target(port).empty()) return -dos_error::kWriteFault;
  const int fd = port_fd(port, true);
  if (fd < 0) return dos_error_from_errno(errno);
  const std::int16_t error = write_all(fd, bytes, kBusyWaitMs);
  // A reader that went away, or a printer that failed, is looked for afresh next time.
  if (error != 0) close_port(port);
  return error;
}

}  // namespace bingo::platform
