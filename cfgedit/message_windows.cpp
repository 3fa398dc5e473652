/*
 * Shows a short message in a window of its own and removes it again. The functions share one
 * sequence: choose the tone sweep, open, print, wait for a time or a key, close, and go back to
 * silence. The sound is a setting on the shared kit, so without the last step later windows would
 * inherit the tone sweep.
 */
#include "cfgedit/message_windows.h"

#include <chrono>
#include <string>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;
namespace frame = winkit::frame;
namespace opening = winkit::opening;
namespace shadow = winkit::shadow;

namespace {

using winkit::window_sound::kSilent;
using winkit::window_sound::kToneSweep;

std::int16_t white_on_blue() { return dossvc::make_attribute(kBrightWhite, kBlue); }

}  // namespace

void show_illegal_entry(winkit::WindowKit& kit, platform::Console& console) {
  kit.window_sound = kToneSweep;
  kit.open_window(10, 20, 3, 40, white_on_blue(), frame::kSingleLine, shadow::kNone, opening::kAtOnce);
  // A string_view cannot be joined to a literal with +, so the shared words are made a std::string
  // first.
  kit.window_print(1, std::string(kIllegalEntry) + " -- Press F1 for Help");
  console.pause(std::chrono::seconds(2));
  kit.close_window();
  kit.window_sound = kSilent;
}

void show_no_config_file(winkit::WindowKit& kit, platform::Console& console) {
  kit.window_sound = kToneSweep;
  kit.open_window(10, 10, 4, 60, white_on_blue(), frame::kDoubleLine, shadow::kBottomLeft, opening::kFromCentre);
  kit.window_print(1, kNoConfigFile);
  kit.window_print(2, kRunFirstTime);
  console.pause(std::chrono::seconds(3));
  kit.close_window();
  kit.window_sound = kSilent;
}

void show_file_failure(winkit::WindowKit& kit, platform::Console& console, std::string_view what,
                       std::string_view reason) {
  kit.window_sound = kToneSweep;
  // Five rows high, one more than the window for a missing file, because three lines are printed
  // instead of two.
  kit.open_window(10, 10, 5, 60, white_on_blue(), frame::kDoubleLine, shadow::kBottomLeft, opening::kFromCentre);
  kit.window_print(1, what);
  kit.window_print(2, reason);
  kit.window_print(3, "Press any key");
  console.wait_key_or_click();
  kit.close_window();
  kit.window_sound = kSilent;
}

}  // namespace bingo::cfgedit
