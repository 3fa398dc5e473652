#pragma once
// The numdraw program as its main runs it: the command line, giving up root, the console,
// the DOS file system and printers of the host, one night, and the lines that reach the
// mail and the logs. The draw's random source and the clock are given, so that a test
// can run the whole program on a draw of its own.

#include "platform/clock.h"
#include "platform/random_source.h"

namespace bingo::numdraw {

int run_program(int argc, char** argv, platform::RandomSource& random, const platform::Clock& clock);

}  // namespace bingo::numdraw
