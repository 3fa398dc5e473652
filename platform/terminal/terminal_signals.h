#pragma once
// The signal bridge: while a terminal console runs, signals that end, stop or
// continue the program, or resize its window, reach that console's terminal modes.
// A signal handler can reach nothing but process-wide state, so the bridge keeps one
// pointer to the active console's SignalBridge; it is the only process-wide state
// of the platform layer, set and cleared by the bridge's constructor and destructor.
//
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals SIGSEGV, SIGBUS, SIGFPE,
//   SIGILL, SIGABRT: the terminal is restored, with the cursor on a line below the
//   picture, then the signal is raised again with its default action (the exit status
//   and any core dump stay as they would be).
// - SIGTSTP: restored, then stopped; SIGCONT: raw mode again and a repaint.
// - SIGWINCH: a repaint.
// - An atexit backstop shows the last frame and restores the terminal when the
//   program ends by exit() without closing its console.
// Repaints are asked for through a self-pipe that the console polls.

#include <array>
#include <csignal>
#include <functional>

#include "platform/terminal/terminal_modes.h"

namespace bingo::platform {

class SignalBridge {
 public:
  // Why the console is woken through the pipe.
  static constexpr char kRepaint = 'r';

  // `final_update` shows the last frame from the atexit backstop (never from a signal).
  SignalBridge(TerminalModes& modes, int wake_fd, std::function<void()> final_update = {});
  ~SignalBridge();
  SignalBridge(const SignalBridge&) = delete;
  SignalBridge& operator=(const SignalBridge&) = delete;

  TerminalModes& modes() const { return modes_; }
  int wake_fd() const { return wake_fd_; }
  void final_update() const {
    if (final_update_ && modes_.raw()) final_update_();
  }

 private:
  TerminalModes& modes_;
  int wake_fd_;
  std::function<void()> final_update_;
  // The handlers in place before, put back when the console closes.
  std::array<struct sigaction, 12> previous_{};
};

// Keeps the signals that would restore or stop the terminal waiting while a frame is
// written, so an escape sequence is never cut in half.
class FrameSignalBlock {
 public:
  FrameSignalBlock();
  ~FrameSignalBlock();
  FrameSignalBlock(const FrameSignalBlock&) = delete;
  FrameSignalBlock& operator=(const FrameSignalBlock&) = delete;

 private:
  sigset_t old_{};
};

}  // namespace bingo::platform
