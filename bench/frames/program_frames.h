#pragma once
// Screens the programs really show, for the screen writer's benchmark: numdraw's
// night and cfgedit's form and help pages, run through the headless console on a
// scratch directory and kept as a terminal would be sent them (at every update).

#include <string>
#include <vector>

#include "platform/terminal/video_memory.h"

namespace bingo::bench {

struct NightFrames {
  // Every screen of a calling night of ten players, as it was presented.
  std::vector<platform::VideoMemory> frames;
  std::string error;  // empty when the night ran
};

struct EditorFrames {
  platform::VideoMemory menu;          // the menu bar at start
  platform::VideoMemory overview;      // F1 on the bar: the help page "All about Bingo"
  platform::VideoMemory scrolled;      // the same page one line further down
  platform::VideoMemory form;          // First Time Configuration, the first field
  platform::VideoMemory field_help;    // F1 in the form's first field
  platform::VideoMemory typed;         // the form again, one character typed into the field
  std::string error;                   // empty when every screen showed what it should
};

NightFrames night_frames();
// `data_directory`: where the built bingo.MNU and Bingo.Hlp are.
EditorFrames editor_frames(const std::string& data_directory);

}  // namespace bingo::bench
