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

namespace bingo::platform {

namespace {

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

Charset locale_charset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return is_utf8_codeset(codeset) ? Charset::Utf8 : Charset::Ascii;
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
