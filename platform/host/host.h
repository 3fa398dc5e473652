#pragma once
// The low room of the host layer: the host's calls as every other room makes them, whole.
// It holds the DOS error codes with the one for each errno value, writing every byte to
// a descriptor and reading every byte from one, host paths joined and halved, and a sleep
// that signals do not cut short. It knows no DOS name, no terminal and no printer, and
// includes nothing of the other rooms.
// Used by the files, terminal and printers rooms; numdraw and cfgedit reach it through
// the files room, or name a header of it where they write a descriptor or join a path.

#include "platform/host/dos_error_codes.h"
#include "platform/host/host_path.h"
#include "platform/host/read_all.h"
#include "platform/host/sleep_for.h"
#include "platform/host/write_all.h"
