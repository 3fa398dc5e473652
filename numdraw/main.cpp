// NUMDRAW: one night of the bingo game, run by the board's daily event.

#include "numdraw/program.h"
#include "platform/host_random.h"

int main(int argc, char** argv) {
  bingo::platform::SystemClock clock;
  bingo::platform::HostRandom random;
  return bingo::numdraw::run_program(argc, argv, random, clock);
}
