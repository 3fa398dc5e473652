#pragma once
// The console on a real terminal: video memory shown in the terminal's top-left
// 80 x 25 cells, keys read from it raw and decoded as the PC keyboard gives them.
// The screen is updated whenever the program waits (a key, a pause, a delay) and
// at the end; the terminal is put back as it was at every way out (see
// terminal_signals.h). No alternate screen: what a program leaves stays visible.

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/terminal/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_signals.h"

namespace bingo::platform {

class TerminalConsole : public Console {
 public:
  // `out_fd` is a terminal; keys are read from `in_fd` (-1: none). The console
  // closes `in_fd` at the end when it owns it. With MouseReports::On the terminal reports
  // the mouse while the console runs (see terminal_modes.h), and clicks are read too.
  TerminalConsole(int in_fd, int out_fd, TerminalCapabilities caps, bool owns_in_fd,
                  MouseReports mouse = MouseReports::Off);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // False when raw mode could not be set; the console then still shows the screen.
  bool raw_mode() const { return modes_.raw(); }

  bool key_waiting() override;
  bool pause(std::chrono::milliseconds duration) override;
  void delay(std::chrono::milliseconds duration) override;
  void present() override;
  // Beep rings the terminal's bell (BEL). A terminal has no speaker for the window
  // kit's click and tone sweeps, and a bell at every window would be noise: silent.
  void sound(Sound sound) override;
  bool is_watched() const override { return true; }
  bool has_keyboard() const override { return in_fd_ >= 0; }
  // The terminal has room for 80 x 25 cells (TIOCGWINSZ; a terminal that does not say
  // is taken to have room).
  bool video_mode_supported() const override;
  [[noreturn]] void stop_program(std::string_view message) override;

 protected:
  Input next_input() override;

 private:
  using Time = KeyDecoder::Time;
  static Time now();
  // Waits up to `timeout` (nullopt: without end) for bytes or a wake-up and takes them in.
  void wait_for_input(std::optional<Time> timeout);
  void take_input();
  // A resize or continue asked for a repaint through the self-pipe.
  bool drain_wake_pipe();
  void write_frame(std::string_view bytes);

  int in_fd_;
  int out_fd_;
  bool owns_in_fd_;
  bool input_closed_ = false;
  TerminalCapabilities caps_;
  int wake_[2] = {-1, -1};
  TerminalModes modes_;
  std::unique_ptr<SignalBridge> bridge_;
  KeyDecoder decoder_;
  std::optional<ShownScreen> shown_;
};

}  // namespace bingo::platform
