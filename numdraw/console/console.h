#pragma once
// The maintenance console: the operations every step uses to show and print what it
// does. Each also tells the transcript.

#include <string>
#include <string_view>
#include <vector>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// Waits pause_seconds, or until a key is pressed; returns at once when it is 0.
void console_pause(Night& night);
// Clears the Execution Window and shows the text on its line 1.
void show_step(Night& night, std::string_view text);
// A message window for one pause, sounding the tone sweep. The window sound is silent
// afterwards, unless `sound_after` says otherwise (the "No one is playing" message leaves
// the sweep on, and the closing window then sweeps too).
void show_message(Night& night, std::string_view text,
                  std::int16_t sound_after = winkit::window_sound::kSilent);
// The same for a message that tells of a problem the sysop must see to: the transcript
// also hands it to its problem sink.
void show_problem(Night& night, std::string_view text);
// The next name in the Players window, black on cyan from row 7, column 4; after row 18
// the list is blanked and starts again at row 7.
void list_player(Night& night, std::string_view name);
// The next name in the Winners window, black on red from row 7, column 54. The list goes
// on below the window; a name past row 25 is only in the transcript.
void list_winner(Night& night, std::string_view name);
// The printer count of the equipment word and the first port whose printer is ready
// (LPT1 when none is), as the start-up of every run finds them.
void find_printer(Night& night);
// Exactly one printer installed, and the detected port selected and not busy now.
bool printer_available(Night& night);
// The text and CR LF, raw, to the device Lpt<printer_port + 1>:Bin.
void printer_line(Night& night, std::string_view text);
// A step's line for the printer, kept with the night's commit: the paper tells only of a
// night that was written. The screen and the transcript show the step as it happens.
void print_after_commit(Night& night, std::string_view text);
// The kept lines, in the order the steps made them, each when printer_available: tonight's
// once its files are all in place, or those of an interrupted night that a run finished.
void print_kept_lines(Night& night, const std::vector<std::string>& lines);

}  // namespace bingo::numdraw
