#pragma once
// The PC the programs run on, as one set of references handed to every step.

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/printer_ports.h"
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
