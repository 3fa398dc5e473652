#pragma once
// Where tonight's files lie, checked before the night reads or writes anything: each game
// file under one spelling only, and the news bulletins clear of every file the night
// reads or writes. Both are decided on the host's files, not on the names as written.

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Two host files that are one DOS name (BINGO.001 and bingo.001): which one the door
// reads is anyone's guess, so the night stops and names them all; a game directory that
// cannot be listed stops it too, for it may hide two. Then a news bulletin
// that would be written over a game file, "Winners", a high-score bulletin, the
// configuration file or the other news bulletin stops the night, naming its
// configuration line and the file.
StepResult check_night_places(Night& night);

}  // namespace bingo::numdraw
