#include "dossvc/queries.h"

namespace bingo::dossvc {

Equipment get_equipment(const platform::PrinterPorts& printers) {
  // This host has no BIOS equipment word: the fixed part describes a plain colour PC with
  // one diskette drive and a maths coprocessor; only the printer count is measured.
  Equipment equipment;
  equipment.diskette_present = 1;
  equipment.coprocessor = 1;
  equipment.initial_video_mode = 2;  // 80 x 25 colour
  equipment.diskette_drives = 0;     // one drive
  equipment.serial_ports = 0;
  equipment.printers = static_cast<std::int16_t>(printers.installed_count());
  return equipment;
}

std::int16_t printer_ready(const platform::PrinterPorts& printers, std::int16_t port) {
  if (port < 0 || port >= platform::kPrinterPorts) return 0;
  return printers.status(port) == 0x90 ? 1 : 0;
}

std::int16_t get_drive(const platform::DosFileSystem& files) { return files.current_drive(); }

std::int16_t get_directory(const platform::DosFileSystem& files, std::int16_t drive, std::string& buffer) {
  // The DOS call fills a 64-byte buffer; a smaller one is left alone.
  if (buffer.size() < 64) return -platform::dos_error::kInvalidFunction;
  std::string directory;
  if (std::int16_t error = files.current_directory(drive, directory); error != 0) return error;
  // A directory too long for DOS is written whole: the buffer grows rather than cut it.
  directory.push_back('\0');
  if (directory.size() > buffer.size()) buffer.resize(directory.size());
  buffer.replace(0, directory.size(), directory);
  return 0;
}

std::int16_t file_open_error(const platform::DosFileSystem& files, std::string_view name) {
  // DOS reads the name up to its NUL byte.
  return files.open_error(name.substr(0, name.find('\0')));
}

}  // namespace bingo::dossvc
