#include "platform/printers/printer_ports.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/host/dos_error_codes.h"
#include "platform/host/write_all.h"
#include "platform/host/wide_text.h"
#include "platform/host/win32_errors.h"
#include "platform/printers/printer_map.h"
#include "platform/printers/printer_status.h"

namespace bingo::platform {

namespace {

bool is_device_path(const std::string& path) { return path.starts_with("\\\\.\\"); }

// A port device (\\.\LPT1) exists when Windows names it: QueryDosDevice answers for the
// name after the device prefix. Anything else is a file that exists or not.
bool host_device_exists(const std::string& path) {
  if (is_device_path(path)) {
    wchar_t target[512];
    return ::QueryDosDeviceW(wide_text(path.substr(4)).c_str(), target, 512) != 0;
  }
  return ::GetFileAttributesW(wide_text(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A configured path may be created as a file; a device never is, as on Linux under /dev.
bool may_create(const std::string& path) { return !is_device_path(path); }

// Windows takes both slashes; the directory of a path is up to the last of either.
std::string directory_of_path(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

PrinterPorts::PrinterPorts(PrinterMap map) : PrinterPorts(std::move(map), host_device_exists) {}

PrinterPorts::PrinterPorts(PrinterMap map, DeviceExists device_exists)
    : map_(std::move(map)), device_exists_(std::move(device_exists)) {}

PrinterPorts::~PrinterPorts() {
  for (int port = 0; port < kPrinterPorts; ++port) close_port(port);
}

// The port opened for appending, shared with other readers and writers as a device or a
// log file is; its handle is kept as a C library descriptor, which write_all writes through.
int PrinterPorts::port_fd(int port, bool create) const {
  if (open_fds_[port] >= 0) return open_fds_[port];
  const std::string path = target(port);
  if (path.empty()) return -1;
  const DWORD disposition = create && configured(port) && may_create(path) ? OPEN_ALWAYS : OPEN_EXISTING;
  HANDLE handle = ::CreateFileW(wide_text(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return -1;
  }
  open_fds_[port] = fd;
  return fd;
}

void PrinterPorts::close_port(int port) const {
  if (open_fds_[port] < 0) return;
  ::_close(open_fds_[port]);  // closes the handle under it too
  open_fds_[port] = -1;
}

// Windows gives a program no status lines of a port (the spooler and the port driver
// keep them), so a port, a file or a pipe that opens is ready, as a file is on Linux.
std::uint8_t PrinterPorts::status(int port) const {
  const std::string path = target(port);
  if (path.empty()) return bios_printer::kNoPrinter;
  if (configured(port) && may_create(path) && ::GetFileAttributesW(wide_text(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    // A file not yet there is ready when its directory is there to make it in.
    const DWORD directory = ::GetFileAttributesW(wide_text(directory_of_path(path)).c_str());
    return directory != INVALID_FILE_ATTRIBUTES && (directory & FILE_ATTRIBUTE_DIRECTORY) != 0
               ? bios_printer::kReady
               : bios_printer::kNoPrinter;
  }
  return port_fd(port, false) < 0 ? bios_printer::kNoPrinter : bios_printer::kReady;
}

std::int16_t PrinterPorts::write(int port, std::string_view bytes) {
  if (port < 0 || port >= kPrinterPorts || target(port).empty()) return -dos_error::kWriteFault;
  const int fd = port_fd(port, true);
  if (fd < 0) return dos_error_from_win32(::GetLastError());
  const std::int16_t error = write_all(fd, bytes);
  // A reader that went away, or a printer that failed, is looked for afresh next time.
  if (error != 0) close_port(port);
  return error;
}

}  // namespace bingo::platform
