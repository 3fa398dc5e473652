/*
 * Reads the facts a choice of console rests on, decides from them, and opens the console chosen.
 * The decision takes its facts from a HostEnvironment argument instead of the process, so it can
 * be worked out for a made-up environment too. open_host_console runs the steps in order and hands
 * the resulting capabilities to the terminal console.
 */
#include "platform/host_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "platform/no_terminal_console.h"
#include "platform/terminal_console.h"

namespace bingo::platform {

namespace {

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Hyphens and underscores are dropped and ASCII capitals lowered by hand, so "UTF-8", "utf8" and
// "UTF_8" all match whatever the locale.
bool is_utf8(const std::string& codeset) {
  std::string lower;
  for (char c : codeset) {
    if (c != '-' && c != '_') lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return lower == "utf8";
}

}  // namespace

HostChoice choose_host_console(const HostEnvironment& env) {
  HostChoice choice;
  // The order matters: term is dereferenced only once it is known to hold a value.
  if (!env.stdout_is_terminal || !env.term || env.term->empty() || *env.term == "dumb") {
    return choice;
  }
  choice.terminal = true;
  choice.caps.charset = is_utf8(env.codeset) ? Charset::Utf8 : Charset::Ascii;
  // The Linux console shows 16 colours only, with bold for the bright ones.
  if (*env.term == "linux") {
    choice.caps.colour = ColourMode::LinuxConsole;
  } else if (env.colorterm && (*env.colorterm == "truecolor" || *env.colorterm == "24bit")) {
    choice.caps.colour = ColourMode::TrueColour;
  }
  add_family_capabilities(terminal_family(env.term, env.hints), choice.caps);
  return choice;
}

HostEnvironment current_host_environment() {
  HostEnvironment env;
  env.stdout_is_terminal = isatty(STDOUT_FILENO) != 0;
  env.term = env_value("TERM");
  env.colorterm = env_value("COLORTERM");
  env.hints = current_terminal_hints();
  // The user's character set is that of LC_CTYPE; the programs themselves run in
  // the C locale, which is put back at once.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied before the switch, because a later setlocale call may overwrite the string it returned.
  std::string previous = current ? current : "C";
  // When the user's locale cannot be set, codeset stays empty and the choice falls to the ASCII
  // charset.
  if (std::setlocale(LC_CTYPE, "") != nullptr) env.codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return env;
}

std::unique_ptr<Console> open_host_console() {
  const HostChoice choice = choose_host_console(current_host_environment());
  if (!choice.terminal) return std::make_unique<NoTerminalConsole>();
  int in_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Only a descriptor opened here is marked as owned; standard input, the fallback, is not.
  bool owns = in_fd >= 0;
  if (in_fd < 0 && isatty(STDIN_FILENO)) in_fd = STDIN_FILENO;
  return std::make_unique<TerminalConsole>(in_fd, STDOUT_FILENO, choice.caps, owns);
}

}  // namespace bingo::platform
