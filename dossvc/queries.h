#pragma once
// BIOS and DOS queries: the equipment list, printer status, the current drive and
// directory, and whether a file can be opened.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/dos_files.h"
#include "platform/printers/printer_ports.h"

namespace bingo::dossvc {

struct Equipment {
  std::int16_t diskette_present = 0;   // bit 0
  std::int16_t coprocessor = 0;        // bit 1
  std::int16_t initial_video_mode = 0; // bits 4-5
  std::int16_t diskette_drives = 0;    // bits 6-7, drives minus one
  std::int16_t bit_8 = 0;
  std::int16_t serial_ports = 0;       // bits 9-11
  std::int16_t game_port = 0;          // bit 12
  std::int16_t bit_13 = 0;
  std::int16_t printers = 0;           // bits 14-15
};

Equipment get_equipment(const platform::PrinterPorts& printers);
// 1 when the port's status byte is exactly 90h (selected and not busy), else 0.
std::int16_t printer_ready(const platform::PrinterPorts& printers, std::int16_t port);
std::int16_t get_drive(const platform::DosFileSystem& files);
// Writes the directory (no drive, no leading backslash) and a NUL into buffer, which must
// hold at least 64 characters (otherwise nothing is done). 0 or a negative DOS error code.
std::int16_t get_directory(const platform::DosFileSystem& files, std::int16_t drive, std::string& buffer);
// name ends in a NUL byte, as the callers pass it. 0 or a negative DOS error code.
std::int16_t file_open_error(const platform::DosFileSystem& files, std::string_view name);

}  // namespace bingo::dossvc
