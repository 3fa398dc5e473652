/*
 * Builds the console's whole screens from the window layouts, printing each text into the window
 * opened last. The window sound in night.kit is shared state, so a screen that wants the tone
 * sweep turns it on before opening its window and silences it after closing. The windows of
 * open_night_screen stay open, and the bingo window comes and goes above them. The end screen and
 * the command-line error instead clear the screen, leave their window standing and place the
 * cursor below it before presenting the result.
 */
#include "numdraw/console/console_screens.h"

#include "dossvc/attributes.h"
#include "numdraw/console/console.h"
#include "numdraw/console/console_windows.h"
#include "platform/files/shown_text.h"

namespace bingo::numdraw {

namespace {

// The attribute is set before the clear so that the emptied screen takes these colours. It stays
// the current one for whatever night.text writes next.
void clear_screen_in(Night& night, std::int16_t foreground, std::int16_t background) {
  night.text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(foreground, background)));
  night.text.clear_screen();
}

}  // namespace

void console_start_up(Night& night) {
  // Both lists begin at row 7, the first row inside windows whose top is 6, so this has to run
  // before a name is listed.
  night.console_state.players_row = 7;
  night.console_state.winners_row = 7;
  night.text.clear_screen();
  clear_screen_in(night, colour::kBlue, colour::kBrightWhite);
  night.kit.window_sound = winkit::window_sound::kToneSweep;
  open_console_window(night, kTitleWindow);
  night.kit.window_print(1, kVersionText);
  night.kit.window_print(3, kProgramText);
  night.kit.window_print(5, "Tonight's draw, winners and bulletins");
  console_pause(night);
  night.kit.close_window();
  // Silenced only after the close, so that the title window sweeps on closing as well as on
  // opening.
  night.kit.window_sound = winkit::window_sound::kSilent;
  clear_screen_in(night, colour::kLightGrey, colour::kBlack);
}

void open_night_screen(Night& night) {
  open_console_window(night, kTitleBarWindow);
  night.kit.window_print(1, "Bingo v3.0 Maintenance Program");
  open_console_window(night, kBackgroundWindow);
  open_console_window(night, kPlayersWindow);
  night.kit.window_title(winkit::title::kTopCentre, "Players");
  open_console_window(night, kWinnersWindow);
  night.kit.window_title(winkit::title::kTopCentre, "Winners");
  // Opened last so that it is on top of the stack: the line printed below, and the steps that
  // follow, land here and not in Winners.
  open_console_window(night, kExecutionWindow);
  night.kit.window_title(winkit::title::kTopCentre, "Execution Window");
  night.transcript.add("Step", "Reading the system game stats.");
  night.kit.window_print(1, "Reading the system game stats.");
}

// The window covers columns 30 to 49, between Players (2 to 28) and Winners (from 52), so the name
// just listed stays visible during the pause. The printer line is only kept here, because the
// night may still fail before its commit.
void show_bingo_window(Night& night, std::string_view name) {
  night.kit.window_sound = winkit::window_sound::kToneSweep;
  list_winner(night, name);
  open_console_window(night, kBingoWindow);
  night.kit.window_print(1, "Bingo!!!");
  night.kit.window_print(2, "We have a winner");
  console_pause(night);
  print_after_commit(night, "NumDraw has confirmed " + platform::shown_name(name) + " has a bingo.");
  night.kit.close_window();
  night.kit.window_sound = winkit::window_sound::kSilent;
}

// The pause comes before the clear, or the last step's text would vanish unread. The cursor ends
// on row 7 + 8 + 1 = 16.
void show_end_screen(Night& night) {
  console_pause(night);
  clear_screen_in(night, colour::kLightGrey, colour::kBlack);
  open_console_window(night, kClosingWindow);
  night.kit.window_print(1, kVersionText);
  night.kit.window_print(2, kProgramText);
  night.kit.window_print(4, "Tonight's run is over.");
  night.kit.window_print(5, "The game files hold the game");
  night.kit.window_print(6, "until the next night's run.");
  // Below the closing window, so that what the shell prints next leaves it readable.
  night.text.locate(kClosingWindow.top + kClosingWindow.rows + 1, 1);
  night.pc.console.present();
}

void show_command_line_error(Night& night, std::string_view why) {
  night.text.clear_screen();
  night.kit.window_sound = winkit::window_sound::kSilent;
  open_console_window(night, kCommandLineErrorWindow);
  const std::string_view lines[] = {"Command Line Error", "Command line - Numdraw Bingo.cfg", "",
                                    "You can use any one of the .CFG files", "if you are running a Multi Node BBS"};
  for (int i = 0; i < 5; ++i) {
    // The empty third entry leaves row 3 of the window blank: the texts land on rows 1, 2, 4 and
    // 5, and the transcript gets no empty line.
    if (lines[i].empty()) continue;
    night.kit.window_print(static_cast<std::int16_t>(i + 1), lines[i]);
    night.transcript.add("Error", lines[i]);
  }
  night.kit.window_title(winkit::title::kBottomCentre, kVersionText);
  night.transcript.add_problem("Error", why);
  night.text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(colour::kLightGrey, colour::kBlack)));
  // Row 7 + 7 + 2 = 16, clear of the window, which ends at row 13.
  night.text.locate(kCommandLineErrorWindow.top + kCommandLineErrorWindow.rows + 2, 1);
  // Cut to the screen's width so that a long path keeps to one row; the transcript was given the
  // whole text above.
  night.text.write(why.substr(0, platform::kScreenColumns));
  night.text.locate(22, 1);
  night.pc.console.present();
}

}  // namespace bingo::numdraw
