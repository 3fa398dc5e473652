#include "platform/terminal/terminal_family.h"

#include <cstdlib>
#include <string_view>

namespace bingo::platform {

namespace {

bool starts_with(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// VTE_VERSION is major * 10000 + minor * 100 + micro without the leading 0.
int vte_version(const std::optional<std::string>& text) {
  if (!text) return 0;
  int value = 0;
  for (char c : *text) {
    if (c < '0' || c > '9' || value > 100000) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

TerminalFamily terminal_family(const std::optional<std::string>& term, const TerminalHints& hints) {
  if (!term) return TerminalFamily::Unknown;
  if (starts_with(*term, "linux")) return TerminalFamily::LinuxConsole;
  if (starts_with(*term, "tmux")) return TerminalFamily::Tmux;
  const bool screen_name = starts_with(*term, "screen");
  const bool xterm_name = starts_with(*term, "xterm");
  // Inside tmux (and not in a GNU screen started there) the pane is tmux whatever
  // TERM says; tmux's own default TERM is "screen".
  if ((screen_name || xterm_name) && hints.tmux && !hints.sty) return TerminalFamily::Tmux;
  if (screen_name) return TerminalFamily::Screen;
  if (xterm_name) {
    // VTE before 0.52 had no REP, and its old parser printed sequences it did not know.
    if (hints.vte_version) return vte_version(hints.vte_version) >= 5200 ? TerminalFamily::Vte
                                                                        : TerminalFamily::XtermCompatible;
    if (hints.xterm_version) return TerminalFamily::Xterm;
    return TerminalFamily::XtermCompatible;
  }
  if (starts_with(*term, "rxvt-unicode")) return TerminalFamily::Rxvt;
  return TerminalFamily::Unknown;
}

TerminalHints current_terminal_hints() {
  return TerminalHints{env_value("TMUX"), env_value("STY"), env_value("VTE_VERSION"), env_value("XTERM_VERSION")};
}

void add_family_capabilities(TerminalFamily family, TerminalCapabilities& caps) {
  switch (family) {
    // Their terminfo entries (xterm, xterm-256color, linux, rxvt-unicode) have bce
    // and ech; tmux erases in the pen's background too, though its entry says not.
    case TerminalFamily::Xterm:
    case TerminalFamily::Vte:
    case TerminalFamily::Tmux:
      caps.erase_in_pen_colour = true;
      // REP: xterm since patch #32, tmux (3.3 checked), VTE from its 0.52 parser on.
      caps.repeat_ascii = true;
      break;
    case TerminalFamily::XtermCompatible:
    case TerminalFamily::LinuxConsole:
    case TerminalFamily::Rxvt:
      caps.erase_in_pen_colour = true;
      caps.repeat_ascii = false;
      break;
    // GNU screen erases in the default colours unless "bce on" was set (its manual:
    // bce off by default), and repeats nothing.
    case TerminalFamily::Screen:
    case TerminalFamily::Unknown:
      caps.erase_in_pen_colour = false;
      caps.repeat_ascii = false;
      break;
  }
  // Every family named has DECSTBM, DL and IL (their terminfo: csr, dl, il); a
  // terminal we do not know may be a VT100, which has no DL.
  caps.scroll_region = family != TerminalFamily::Unknown;
}

bool reports_mouse(TerminalFamily family) {
  switch (family) {
    case TerminalFamily::Xterm:
    case TerminalFamily::Vte:
    case TerminalFamily::XtermCompatible:
    case TerminalFamily::Tmux:
    case TerminalFamily::Rxvt: return true;
    case TerminalFamily::Screen:
    case TerminalFamily::LinuxConsole:
    case TerminalFamily::Unknown: return false;
  }
  return false;
}

}  // namespace bingo::platform
