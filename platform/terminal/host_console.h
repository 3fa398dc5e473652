#pragma once
// The console the programs open: the real terminal when there is one to draw on,
// otherwise the no-terminal console (cron, a pipe, a file, TERM unset or dumb, a
// background job, a terminal smaller than the 80 x 25 screen).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/console.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_family.h"
#include "platform/terminal/mouse_reports.h"

namespace bingo::platform {

// The character set of the environment's locale (LC_ALL, LC_CTYPE, LANG): UTF-8, or ASCII
// for any other; the program's own locale is left as it was.
Charset locale_charset();
// Whether a character set's name (nl_langinfo(CODESET)) is UTF-8, however spelled.
bool is_utf8_codeset(const std::string& codeset);

// What the choice depends on, as read from the process's environment.
struct HostEnvironment {
  bool stdout_is_terminal = false;
  std::optional<std::string> term;       // TERM
  std::optional<std::string> colorterm;  // COLORTERM
  std::string codeset;                   // nl_langinfo(CODESET) in the user's LC_CTYPE
  bool in_background = false;            // a background job of its controlling terminal
  int rows = 0;                          // the terminal's size (TIOCGWINSZ); 0: it does not say
  int columns = 0;
  TerminalHints hints{};                 // what tells terminals of one TERM apart
  std::optional<std::string> bingo_mouse{};  // BINGO_MOUSE: "off" keeps the mouse out
};

// Whether the program answers the mouse: numdraw never does; cfgedit does where the
// terminal reports it and BINGO_MOUSE does not say off.
enum class MouseUse : std::uint8_t { None, WhereReported };

// Why nothing is drawn on the terminal the program was started from.
enum class NoScreenCause : std::uint8_t {
  NotATerminal,  // standard output is a pipe or a file (cron, a log)
  TermUnset,     // TERM unset or empty
  TermDumb,      // TERM=dumb
  Background,    // a background job: the terminal belongs to the foreground job
  TooSmall,      // fewer cells than the 80 x 25 screen
};

struct NoScreen {
  NoScreenCause cause = NoScreenCause::NotATerminal;
  int rows = 0;  // the terminal's size, for TooSmall
  int columns = 0;
  // A terminal TERM says can be drawn on was set aside (a background job, its size):
  // someone may be looking at it, so the program says why it shows no screen.
  bool set_aside() const { return cause == NoScreenCause::Background || cause == NoScreenCause::TooSmall; }
  friend bool operator==(const NoScreen&, const NoScreen&) = default;
};

// Nothing when the terminal can be drawn on.
std::optional<NoScreen> why_no_screen(const HostEnvironment& env);
// The cause in words, one line without a full stop ("the terminal is 80 x 24; ...").
std::string no_screen_reason(const NoScreen& no_screen);

struct HostChoice {
  bool terminal = false;
  TerminalCapabilities caps;
  MouseReports mouse = MouseReports::Off;
  friend bool operator==(const HostChoice&, const HostChoice&) = default;
};

HostChoice choose_host_console(const HostEnvironment& env, MouseUse use = MouseUse::None);
// BINGO_MOUSE's words for "no mouse": off, no, 0 or false, in any case.
bool mouse_turned_off(const std::optional<std::string>& setting);
// The environment of this process (the locale is read and put back as it was).
HostEnvironment current_host_environment();

std::unique_ptr<Console> open_host_console(MouseUse use = MouseUse::None);

// The console opened, and why it is the no-terminal console when it is.
struct HostConsole {
  std::unique_ptr<Console> console;
  std::optional<NoScreen> no_screen;
};
HostConsole open_host_console_with_reason(MouseUse use = MouseUse::None);

}  // namespace bingo::platform
