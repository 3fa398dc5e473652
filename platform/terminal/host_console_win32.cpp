#include "platform/terminal/host_console.h"

#include <windows.h>

#include <cstdlib>

#include "platform/terminal/no_terminal_console.h"
#include "platform/terminal/win32_console.h"

namespace bingo::platform {

namespace {

std::optional<std::string> env_value(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

// The console's cells take Unicode (WriteConsoleOutputW), whatever the code page.
Charset locale_charset() { return Charset::Utf8; }

// A console needs no TERM to be drawn on: the console's own name stands in when TERM is
// unset, so that only a TERM=dumb someone set (a program run under a Unix terminal
// through a compatibility layer, say) keeps the screen off.
HostEnvironment current_host_environment() {
  HostEnvironment env;
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  env.stdout_is_terminal = is_console(output) && is_console(::GetStdHandle(STD_INPUT_HANDLE));
  env.term = env_value("TERM");
  if (!env.term || env.term->empty()) env.term = "windows-console";
  env.colorterm = env_value("COLORTERM");
  env.bingo_mouse = env_value("BINGO_MOUSE");
  env.codeset = "UTF-8";
  env.in_background = false;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (env.stdout_is_terminal && ::GetConsoleScreenBufferInfo(output, &info)) {
    env.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    env.columns = info.srWindow.Right - info.srWindow.Left + 1;
  }
  return env;
}

std::unique_ptr<Console> open_host_console(MouseUse use) { return open_host_console_with_reason(use).console; }

HostConsole open_host_console_with_reason(MouseUse use) {
  const HostEnvironment env = current_host_environment();
  const HostChoice choice = choose_host_console(env, use);
  if (!choice.terminal) return {std::make_unique<NoTerminalConsole>(), why_no_screen(env)};
  // The console reports clicks to any program that asks; BINGO_MOUSE=off still keeps
  // them out.
  const MouseReports mouse =
      use == MouseUse::WhereReported && !mouse_turned_off(env.bingo_mouse) ? MouseReports::On : MouseReports::Off;
  return {std::make_unique<Win32Console>(::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE), mouse),
          std::nullopt};
}

}  // namespace bingo::platform
