/*
 * Turns the reason for having no screen into a message that also names the remedy. Causes with
 * words of their own return from inside the switch; a missing terminal falls through to the
 * closing return.
 */
#include "cfgedit/no_screen_message.h"

#include "platform/terminal/video_memory.h"

namespace bingo::cfgedit {

namespace {

const std::string kNeeds = "cfgedit: the configuration editor needs ";
const std::string kSetTerm = "set TERM to the terminal's type (for example xterm or linux) and run it again.\n";

// Columns come first: size_text(80, 25) gives "80 x 25".
std::string size_text(int columns, int rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

}  // namespace

std::string no_screen_message(const std::optional<platform::NoScreen>& no_screen) {
  using platform::NoScreenCause;
  // An absent value counts as NotATerminal, the one case that does not read no_screen, so the
  // cases that do are reached only when it holds something.
  const NoScreenCause cause = no_screen ? no_screen->cause : NoScreenCause::NotATerminal;
  switch (cause) {
    case NoScreenCause::NotATerminal: break;
    case NoScreenCause::TermUnset:
    case NoScreenCause::TermDumb: return "cfgedit: " + platform::no_screen_reason(*no_screen) + ";\n" + kSetTerm;
    case NoScreenCause::Background:
      return kNeeds + "the terminal's foreground;\n"
                      "it was started in the background: run it again without &.\n";
    case NoScreenCause::TooSmall:
      return kNeeds + "a terminal of at least " + size_text(platform::kScreenColumns, platform::kScreenRows) +
             ";\nthis one is " + size_text(no_screen->columns, no_screen->rows) + ".\n";
  }
  // The size is spelled out here, while TooSmall builds it from the screen constants; if those
  // change, this text must follow.
  return kNeeds + "a terminal to read the keyboard from;\nrun it in a terminal of at least 80 x 25.\n";
}

}  // namespace bingo::cfgedit
