// numdraw as the program runs, with a draw that gives the same numbers for the same seed
// and a clock that stands still, so that a test can run a night twice and compare the
// bytes: BINGO_TEST_SEED (a number) and BINGO_TEST_DATE (YYYY-MM-DD) set them.

#include <cstdio>
#include <cstdlib>

#include "numdraw/program.h"
#include "support/seeded_random.h"

int main(int argc, char** argv) {
  const char* seed = std::getenv("BINGO_TEST_SEED");
  bingo::testing::SeededRandom random(seed != nullptr ? std::strtoull(seed, nullptr, 10) : 1996);
  bingo::platform::LocalTime now{1996, 3, 14, 2, 30, 0, 0};
  if (const char* date = std::getenv("BINGO_TEST_DATE")) {
    std::sscanf(date, "%d-%d-%d", &now.year, &now.month, &now.day);
  }
  bingo::platform::FixedClock clock(now);
  // What each night keeps for an undo goes to the build, not to the home of whoever runs
  // the tests, unless the test names a place of its own.
#ifdef _WIN32
  if (std::getenv("XDG_STATE_HOME") == nullptr) _putenv_s("XDG_STATE_HOME", BINGO_TEST_STATE_HOME);
#else
  setenv("XDG_STATE_HOME", BINGO_TEST_STATE_HOME, 0);
#endif
  return bingo::numdraw::run_program(argc, argv, random, clock);
}
