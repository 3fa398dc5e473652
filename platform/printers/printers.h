#pragma once
// The printers room of the host layer: the PC's printer ports LPT1 to LPT5 on the host's
// printer devices, files or pipes. It holds the map of where each port leads, the ports
// themselves (kept open for a night) and the PC BIOS status byte worked out from what a
// Linux printer driver reports. Of the rest of the host layer it uses only the low room
// (platform/host: the DOS error codes, the full write, host paths).
// Used by dossvc (the printer service) and numdraw.

#include "platform/printers/printer_map.h"
#include "platform/printers/printer_ports.h"
#include "platform/printers/printer_status.h"
