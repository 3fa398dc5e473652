/*
 * Draws two fixed-text windows over whatever screen is showing and takes each down again after one
 * key or click. Both functions go the same way: open a framed window on the kit, print constant
 * lines at rows counted from the window's own top, then hand over to wait_and_close. They keep no
 * state between calls. The row numbers are set by hand to suit the lengths of the text arrays, so
 * a change to an array has to be checked against the rows printed after it.
 */
#include "cfgedit/info_screens.h"

#include <array>
#include <string_view>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;
namespace frame = winkit::frame;
namespace opening = winkit::opening;
namespace shadow = winkit::shadow;

namespace {

// Printed from row 2, these seven lines take rows 2 to 8, and the next block starts at row 10.
constexpr std::array<std::string_view, 7> kIntroduction = {
    "Welcome to Bingo!  When Bingo was first released it was",
    "rather easy to setup.  Now that more features have been",
    "added it can get a bit confusing. The Setup program will",
    "create Single or Multiple .CFG file(s) with appropiate ",
    "parameters.  This will make it easier for Sysops to edit",
    "or create .CFG files.  No need to keep the documentation",
    "handy.",
};

// Five entries printed from row 10 take rows 10 to 14, which keeps them clear of the signature on
// row 16.
constexpr std::array<std::string_view, 5> kDonation = {
    "",
    "",
    "",
    "If you like and use Bingo please consider sending a cash",
    "donation.  See Support for more details.",
};

// The parts are joined by the compiler as adjacent literals, so BINGO_VERSION has to be a macro
// that expands to a string literal.
constexpr std::string_view kSignature = "cfgedit " BINGO_VERSION ": see the README and cfgedit(1)";

// Where this program's own documentation is; the contact lines of the window.
constexpr std::array<std::string_view, 4> kSupportLines = {
    "The README that comes with this program",
    "explains setting up the door and the nightly",
    "run; the manual pages cfgedit(1) and",
    "numdraw(1) describe both programs in full.",
};
constexpr std::string_view kSupportHint = "Type  man cfgedit  at a shell prompt.";
constexpr std::string_view kSupportClose = "Press any key to return to the menu.";

// Any key, extended ones too, or a click is taken and dropped, so it never reaches the menu.
void wait_and_close(winkit::WindowKit& kit, platform::Console& console) {
  console.wait_key_or_click();
  kit.close_window();
}

}  // namespace

void show_introduction(winkit::WindowKit& kit, platform::Console& console) {
  const std::int16_t white = dossvc::make_attribute(kBrightWhite, kBlack);
  kit.open_window(2, 10, 18, 60, white, frame::kDoubleLine, shadow::kBottomLeft, opening::kFromCentre);
  kit.window_title(winkit::title::kTopCentre, "Introduction");
  std::int16_t row = 2;
  for (std::string_view line : kIntroduction) kit.window_print_at(row++, 2, white, line);
  // The row is set afresh instead of carried on from the loop, which leaves it at 9. An eighth
  // introduction line would fill row 9, and a ninth would be overwritten by the first line of this
  // block.
  row = 10;
  for (std::string_view line : kDonation) kit.window_print_at(row++, 2, white, line);
  kit.window_print_centred(16, dossvc::make_attribute(kCyan, kBlack), kSignature);
  wait_and_close(kit, console);
}

void show_support(winkit::WindowKit& kit, platform::Console& console) {
  kit.open_window(3, 15, 18, 50, dossvc::make_attribute(kBrightWhite, kBlack), frame::kSingleWithTriangle,
                  shadow::kBottomLeft, opening::kFromCentre);
  kit.window_print_centred(2, dossvc::make_attribute(kBrown, kBlack), "Support");
  kit.window_print_centred(4, dossvc::make_attribute(kCyan, kBlack), "You can get Support for the Bingo Door from:");
  std::int16_t row = 6;
  // Four lines from row 6 end on row 9. A fifth would still fit on row 10, but a sixth would share
  // row 11 with the hint.
  for (std::string_view line : kSupportLines) {
    kit.window_print_centred(row++, dossvc::make_attribute(kLightGrey, kBlack), line);
  }
  kit.window_print_centred(11, dossvc::make_attribute(kMagenta, kBlack), kSupportHint);
  kit.window_print_centred(13, dossvc::make_attribute(kRed, kBlack), kSupportClose);
  wait_and_close(kit, console);
}

}  // namespace bingo::cfgedit
