#pragma once
// The terminal room of the host layer: the PC's screen and keyboard, and the mouse where
// the terminal reports it, on a Linux terminal.
// It holds video memory and the console interface with its back ends (the real terminal,
// the headless console of the tests, the no-terminal console of cron), the screen writer
// (the presenter, which plans each frame, and the terminal sequences it writes) and the
// decoder of keys and mouse reports (all pure), the terminal's modes, signals and family,
// the teletype text output, the background-job check and code page 437 as glyphs. Of the
// rest of the host layer it uses only the low room (platform/host: the full write and
// the sleep).
// Used by winkit and tui (cells and keys only), numdraw and cfgedit (which open a console).

#include "platform/terminal/background_job.h"
#include "platform/terminal/console.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/headless_console.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/key.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/no_terminal_console.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_family.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_sequences.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/text_output.h"
#include "platform/terminal/video_memory.h"
