// The test door of the whole-game tests, built into this suite too for the season.
#include "../numdraw/test_door.cpp"  // NOLINT(bugprone-suspicious-include)
