/*
 * Checks terminal_family(), which names a terminal from TERM and hint variables, and
 * add_family_capabilities(), which turns that family into the erase, repeat and scroll flags. Both
 * tests are tables, so a new family needs a row in each.
 */
#include "platform/terminal/terminal_family.h"

#include <gtest/gtest.h>

namespace bingo::platform {
namespace {

TEST(TerminalFamily, ComesFromTermAndTheVariablesTheTerminalSets) {
  struct Case {
    const char* what;
    std::optional<std::string> term;
    TerminalHints hints;
    TerminalFamily family;
  };
  const std::string set = "x";
  // Hints can outrank TERM: "screen" with only the first hint is tmux, but with the second as well
  // it is GNU screen. The fourth hint does not make a terminal xterm when the first is set too.
  // The third is a version number, where 7600 gives Vte and 5002, below 0.52, gives
  // XtermCompatible.
  const Case cases[] = {
      {"no TERM", std::nullopt, {}, TerminalFamily::Unknown},
      {"a terminal we do not know", "vt100", {}, TerminalFamily::Unknown},
      {"the Linux console", "linux", {}, TerminalFamily::LinuxConsole},
      {"tmux's own TERM", "tmux-256color", {}, TerminalFamily::Tmux},
      {"tmux's default TERM inside tmux", "screen", {set, {}, {}, {}}, TerminalFamily::Tmux},
      {"xterm named inside tmux", "xterm-256color", {set, {}, {}, set}, TerminalFamily::Tmux},
      {"GNU screen", "screen.xterm-256color", {}, TerminalFamily::Screen},
      {"GNU screen started inside tmux", "screen", {set, set, {}, {}}, TerminalFamily::Screen},
      {"xterm itself", "xterm", {{}, {}, {}, "XTerm(379)"}, TerminalFamily::Xterm},
      {"GNOME Terminal", "xterm-256color", {{}, {}, "7600", {}}, TerminalFamily::Vte},
      {"a VTE from before 0.52", "xterm", {{}, {}, "5002", {}}, TerminalFamily::XtermCompatible},
      {"PuTTY, mosh, ssh from anywhere", "xterm-256color", {}, TerminalFamily::XtermCompatible},
      {"rxvt-unicode", "rxvt-unicode-256color", {}, TerminalFamily::Rxvt},
  };
  for (const Case& c : cases) EXPECT_EQ(terminal_family(c.term, c.hints), c.family) << c.what;
}

TEST(TerminalFamily, ErasesRepeatsAndScrollsOnlyWhereTheFamilyDoes) {
  struct Case {
    TerminalFamily family;
    bool erase;
    bool repeat;
    bool scroll;
  };
  const Case cases[] = {
      {TerminalFamily::Unknown, false, false, false},     {TerminalFamily::Screen, false, false, true},
      {TerminalFamily::XtermCompatible, true, false, true}, {TerminalFamily::LinuxConsole, true, false, true},
      {TerminalFamily::Rxvt, true, false, true},          {TerminalFamily::Xterm, true, true, true},
      {TerminalFamily::Vte, true, true, true},            {TerminalFamily::Tmux, true, true, true},
  };
  for (const Case& c : cases) {
    // Each flag starts as the opposite of what is expected, so a flag the function leaves alone
    // fails the test. Screen, for instance, starts as true, true, false and must end as false,
    // false, true. Charset and colour must come through unchanged.
    TerminalCapabilities caps{Charset::Ascii, ColourMode::LinuxConsole, !c.erase, !c.repeat, !c.scroll};
    add_family_capabilities(c.family, caps);
    EXPECT_EQ(caps, (TerminalCapabilities{Charset::Ascii, ColourMode::LinuxConsole, c.erase, c.repeat, c.scroll}))
        << static_cast<int>(c.family);
  }
}

}  // namespace
}  // namespace bingo::platform
