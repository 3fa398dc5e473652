#pragma once
// The console when nobody watches (cron, a pipe, a file, a terminal of type dumb, a
// background job, a terminal smaller than the screen):
// video memory is kept, so the programs behave as on a screen, but nothing is
// drawn, no escape sequence is sent and the terminal's settings are never touched.
// Pauses still take their time; there is no keyboard to end them.

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/terminal/background_job.h"
#include "platform/terminal/console.h"

namespace bingo::platform {

class NoTerminalConsole : public Console {
 public:
  NoTerminalConsole() = default;
  // A background job of a terminal: while the console lives, what the program prints
  // reaches that terminal even under `stty tostop` (see background_job.h).
  struct BackgroundJob {};
  explicit NoTerminalConsole(BackgroundJob) { output_stops_ignored_.emplace(); }

  bool key_waiting() override { return false; }
  bool pause(std::chrono::milliseconds duration) override;
  void delay(std::chrono::milliseconds duration) override;
  void present() override {}
  void sound(Sound) override {}
  bool is_watched() const override { return false; }
  bool has_keyboard() const override { return false; }
  bool video_mode_supported() const override { return true; }
  // Prints the message on standard error as a plain line and exits with status 1.
  [[noreturn]] void stop_program(std::string_view message) override;

 protected:
  // Nothing will ever be typed: the program is stopped rather than left hanging.
  Input next_input() override;

 private:
  std::optional<TerminalOutputStopsIgnored> output_stops_ignored_;
};

}  // namespace bingo::platform
