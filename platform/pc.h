#pragma once
// The PC the programs run on, as one set of references handed to every step.

#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/files/dos_files.h"
#include "platform/printers/printer_ports.h"
#include "platform/random_source.h"

namespace bingo::platform {

struct Pc {
  Console& console;
  DosFileSystem& files;
  PrinterPorts& printers;
  const Clock& clock;
  RandomSource& random;
};

}  // namespace bingo::platform
