#pragma once
// The console room of numdraw: the maintenance console. It holds the windows (where each
// stands, its colours, frame, shadow and opening), the operations every step shows and
// prints with (console.h: the pause, the step, the message, the lists, the printer), each
// also told to the transcript, and the screens built from them (the title, the night
// screen, the bingo window, the end screen, the command-line error).
// Used by the steps, the keeping room and the top of numdraw; it uses only the night's
// context.

#include "numdraw/console/console.h"
#include "numdraw/console/console_screens.h"
#include "numdraw/console/console_windows.h"
