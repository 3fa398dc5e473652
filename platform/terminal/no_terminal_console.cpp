/*
 * Waiting sleeps the full time and reports no key, while a request for input ends the process
 * through stop_program.
 */
#include "platform/terminal/no_terminal_console.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace bingo::platform {

bool NoTerminalConsole::pause(std::chrono::milliseconds duration) {
  delay(duration);
  return false;
}

void NoTerminalConsole::delay(std::chrono::milliseconds duration) {
  if (duration > std::chrono::milliseconds::zero()) std::this_thread::sleep_for(duration);
}

// The qualified call binds to this class's noreturn version, so no Input need be returned.
Input NoTerminalConsole::next_input() { NoTerminalConsole::stop_program("No keyboard to read keys from."); }

void NoTerminalConsole::stop_program(std::string_view message) {
  std::string line = std::string(message) + "\n";
  // A failed or short write is ignored; the exit follows regardless.
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  std::exit(EXIT_FAILURE);
}

}  // namespace bingo::platform
