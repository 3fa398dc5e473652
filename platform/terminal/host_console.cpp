/*
 * Turns a HostEnvironment that was already read into a decision: draw on the terminal or not, and
 * with which charset, colours and mouse reports. choose_host_console asks why_no_screen first and
 * fills in capabilities only when it finds no obstacle. An opener that gets no terminal asks
 * why_no_screen again with the same environment, so choice and reported cause agree.
 */
#include "platform/terminal/host_console.h"

#include "platform/terminal/video_memory.h"

namespace bingo::platform {

// "UTF-8", "utf8" and "UTF_8" all reduce to "utf8"; letters are lowered by hand, so the locale in
// force plays no part.
bool is_utf8_codeset(const std::string& codeset) {
  std::string lower;
  for (char c : codeset) {
    if (c != '-' && c != '_') lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return lower == "utf8";
}

// The first obstacle found is the one reported: a background job writing to a pipe gives
// NotATerminal, which set_aside() does not count.
std::optional<NoScreen> why_no_screen(const HostEnvironment& env) {
  if (!env.stdout_is_terminal) return NoScreen{NoScreenCause::NotATerminal};
  if (!env.term || env.term->empty()) return NoScreen{NoScreenCause::TermUnset};
  if (*env.term == "dumb") return NoScreen{NoScreenCause::TermDumb};
  if (env.in_background) return NoScreen{NoScreenCause::Background};
  // A terminal that does not tell its size is taken to have room.
  const bool known = env.rows > 0 && env.columns > 0;
  // An 80 x 24 window fails on its rows alone.
  if (known && (env.rows < kScreenRows || env.columns < kScreenColumns)) {
    return NoScreen{NoScreenCause::TooSmall, env.rows, env.columns};
  }
  return std::nullopt;
}

std::string no_screen_reason(const NoScreen& no_screen) {
  switch (no_screen.cause) {
    case NoScreenCause::NotATerminal: return "standard output is not a terminal";
    case NoScreenCause::TermUnset: return "TERM is not set, so nothing says how to draw on this terminal";
    case NoScreenCause::TermDumb: return "TERM=dumb says this terminal cannot be drawn on";
    case NoScreenCause::Background: return "run in the background; the terminal belongs to the foreground job";
    case NoScreenCause::TooSmall:
      return "the terminal is " + std::to_string(no_screen.columns) + " x " + std::to_string(no_screen.rows) +
             " and the screen needs " + std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows);
  }
  return {};
}

bool mouse_turned_off(const std::optional<std::string>& setting) {
  if (!setting) return false;
  std::string lower;
  for (char c : *setting) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  return lower == "off" || lower == "no" || lower == "0" || lower == "false";
}

HostChoice choose_host_console(const HostEnvironment& env, MouseUse use) {
  HostChoice choice;
  // Past this line env.term holds a non-empty value, which the dereferences below rely on.
  if (why_no_screen(env)) return choice;
  choice.terminal = true;
  choice.caps.charset = is_utf8_codeset(env.codeset) ? Charset::Utf8 : Charset::Ascii;
  // The Linux console shows 16 colours only, with bold for the bright ones.
  if (*env.term == "linux") {
    choice.caps.colour = ColourMode::LinuxConsole;
  } else if (env.colorterm && (*env.colorterm == "truecolor" || *env.colorterm == "24bit")) {
    // TERM=linux never gets here, even with COLORTERM=truecolor.
    choice.caps.colour = ColourMode::TrueColour;
  }
  const TerminalFamily family = terminal_family(env.term, env.hints);
  add_family_capabilities(family, choice.caps);
  // The Windows opener works out its own mouse setting, without the family test.
  if (use == MouseUse::WhereReported && reports_mouse(family) && !mouse_turned_off(env.bingo_mouse)) {
    choice.mouse = MouseReports::On;
  }
  return choice;
}

}  // namespace bingo::platform
