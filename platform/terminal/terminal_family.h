#pragma once
// Which kind of terminal the programs draw on, as far as the screen writer cares:
// whether its erases blank in the pen's colour and whether it repeats a glyph (REP).
// TERM names the terminal that talks to the program; the variables a terminal sets
// for its children (TMUX, STY, VTE_VERSION, XTERM_VERSION) tell apart the ones that
// share a TERM name.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/presenter.h"

namespace bingo::platform {

enum class TerminalFamily : std::uint8_t {
  Unknown,          // blanks written, nothing repeated
  Xterm,            // xterm itself
  Vte,              // GNOME Terminal and the other VTE terminals
  XtermCompatible,  // TERM=xterm* from another emulator (PuTTY, mosh, ...)
  Tmux,
  Screen,           // GNU screen
  LinuxConsole,
  Rxvt,             // rxvt-unicode
};

struct TerminalHints {
  std::optional<std::string> tmux;           // TMUX
  std::optional<std::string> sty;            // STY, GNU screen's session
  std::optional<std::string> vte_version;    // VTE_VERSION, e.g. "7600" for 0.76
  std::optional<std::string> xterm_version;  // XTERM_VERSION
  friend bool operator==(const TerminalHints&, const TerminalHints&) = default;
};

TerminalFamily terminal_family(const std::optional<std::string>& term, const TerminalHints& hints);
TerminalHints current_terminal_hints();

// Whether the family reports the mouse as SGR reports (modes 1000 and 1006) when asked:
// xterm, VTE, the other xterm emulators, tmux and rxvt-unicode. Not the Linux console,
// whose mouse belongs to gpm, GNU screen, which passes no reports on, or a terminal we
// do not know.
bool reports_mouse(TerminalFamily family);

// Sets what the family's erases, repeats and scrolls do (leaves charset and colour alone).
void add_family_capabilities(TerminalFamily family, TerminalCapabilities& caps);

}  // namespace bingo::platform
