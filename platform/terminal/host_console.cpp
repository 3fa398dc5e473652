#include "platform/terminal/host_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "platform/terminal/background_job.h"
#include "platform/terminal/no_terminal_console.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/video_memory.h"

namespace bingo::platform {

namespace {

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool is_utf8(const std::string& codeset) {
  std::string lower;
  for (char c : codeset) {
    if (c != '-' && c != '_') lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return lower == "utf8";
}

}  // namespace

Charset locale_charset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return is_utf8(codeset) ? Charset::Utf8 : Charset::Ascii;
}

std::optional<NoScreen> why_no_screen(const HostEnvironment& env) {
  if (!env.stdout_is_terminal) return NoScreen{NoScreenCause::NotATerminal};
  if (!env.term || env.term->empty()) return NoScreen{NoScreenCause::TermUnset};
  if (*env.term == "dumb") return NoScreen{NoScreenCause::TermDumb};
  if (env.in_background) return NoScreen{NoScreenCause::Background};
  // A terminal that does not tell its size is taken to have room.
  const bool known = env.rows > 0 && env.columns > 0;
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
  if (why_no_screen(env)) return choice;
  choice.terminal = true;
  choice.caps.charset = is_utf8(env.codeset) ? Charset::Utf8 : Charset::Ascii;
  // The Linux console shows 16 colours only, with bold for the bright ones.
  if (*env.term == "linux") {
    choice.caps.colour = ColourMode::LinuxConsole;
  } else if (env.colorterm && (*env.colorterm == "truecolor" || *env.colorterm == "24bit")) {
    choice.caps.colour = ColourMode::TrueColour;
  }
  const TerminalFamily family = terminal_family(env.term, env.hints);
  add_family_capabilities(family, choice.caps);
  if (use == MouseUse::WhereReported && reports_mouse(family) && !mouse_turned_off(env.bingo_mouse)) {
    choice.mouse = MouseReports::On;
  }
  return choice;
}

HostEnvironment current_host_environment() {
  HostEnvironment env;
  env.stdout_is_terminal = isatty(STDOUT_FILENO) != 0;
  env.term = env_value("TERM");
  env.colorterm = env_value("COLORTERM");
  env.hints = current_terminal_hints();
  env.bingo_mouse = env_value("BINGO_MOUSE");
  // The user's character set is that of LC_CTYPE; the programs themselves run in
  // the C locale, which is put back at once. It matters only for a screen.
  if (env.stdout_is_terminal) {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string previous = current ? current : "C";
    if (std::setlocale(LC_CTYPE, "") != nullptr) env.codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, previous.c_str());
  }
  env.in_background = in_background_of_terminal();
  winsize size{};
  if (env.stdout_is_terminal && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    env.rows = size.ws_row;
    env.columns = size.ws_col;
  }
  return env;
}

std::unique_ptr<Console> open_host_console(MouseUse use) { return open_host_console_with_reason(use).console; }

HostConsole open_host_console_with_reason(MouseUse use) {
  const HostEnvironment env = current_host_environment();
  const HostChoice choice = choose_host_console(env, use);
  if (!choice.terminal) {
    // A background job may still write to the terminal (its transcript, a message on
    // standard error, which may be the terminal even when standard output is not).
    std::unique_ptr<Console> console = env.in_background
                                           ? std::make_unique<NoTerminalConsole>(NoTerminalConsole::BackgroundJob{})
                                           : std::make_unique<NoTerminalConsole>();
    return {std::move(console), why_no_screen(env)};
  }
  int in_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  bool owns = in_fd >= 0;
  if (in_fd < 0 && isatty(STDIN_FILENO)) in_fd = STDIN_FILENO;
  return {std::make_unique<TerminalConsole>(in_fd, STDOUT_FILENO, choice.caps, owns, choice.mouse), std::nullopt};
}

}  // namespace bingo::platform
