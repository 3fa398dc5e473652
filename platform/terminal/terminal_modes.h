#pragma once
// The terminal's modes while a program runs and the way back: raw keyboard input
// (termios), autowrap off and, when asked, mouse reports on the way in; mouse reports off,
// the saved termios, default colours, the terminal's own cursor shape, a visible cursor
// and autowrap on the way out. A stop (SIGTSTP) leaves and a continue enters again, so the
// shell the terminal goes back to never receives mouse reports.
// restore() only writes a prepared byte string and calls tcsetattr, both
// async-signal-safe (POSIX signal-safety(7)), so signal handlers may call it; it
// does its work once however often it is called.

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/presenter.h"

namespace bingo::platform {

// Mouse reports On asks for presses, releases and the wheel (mode 1000) as SGR reports
// (mode 1006), which have no limit on the column.

class TerminalModes {
 public:
  // `termios_fd` is the terminal whose line settings change; the strings go to `out_fd`.
  TerminalModes(int termios_fd, int out_fd, ColourMode mode, MouseReports mouse = MouseReports::Off);
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // Saves the line settings and enters raw mode; false when the terminal refuses.
  bool enter();
  // Back to the saved settings; the cursor goes to the position last set.
  void restore() noexcept;
  // Raw mode again after the program was stopped and continued (SIGCONT).
  void reenter() noexcept;
  // Ends the session: restores, and reenter() no longer applies.
  void close() noexcept;
  // Where the terminal's cursor is left at the end (the text cursor of the last frame).
  void set_exit_cursor(int row, int column) noexcept;
  // The last row of the picture shown that holds anything (0: none).
  void set_picture_bottom(int row) noexcept;
  // restore() for a signal that ends the program: the text cursor may stand high in the
  // picture, where the shell's prompt would write over it, so the cursor goes to the
  // picture's last row and a line end follows (scrolling when that is the terminal's last).
  void restore_ending() noexcept;
  bool raw() const { return raw_on_ != 0; }

 private:
  void write_bytes(const char* bytes, std::size_t length) const noexcept;
  void restore_with_cursor(int row, int column, bool line_end) noexcept;

  int termios_fd_;
  int out_fd_;
  termios saved_{};
  termios raw_{};
  char enter_[32] = {};
  std::size_t enter_length_ = 0;
  char leave_[64] = {};
  std::size_t leave_length_ = 0;
  volatile std::sig_atomic_t open_ = 0;
  volatile std::sig_atomic_t raw_on_ = 0;
  volatile std::sig_atomic_t exit_row_ = 0;
  volatile std::sig_atomic_t exit_column_ = 0;
  volatile std::sig_atomic_t picture_bottom_ = 0;
};

// Autowrap off, so that the glyph in row 25, column 80 never scrolls (DECAWM).
inline constexpr char kEnterSequence[] = "\x1b[?7l";
// Mouse reports on and off; off in the reverse order, so the terminal never falls back to
// the old report form that cannot give a column beyond 223.
inline constexpr char kMouseOnSequence[] = "\x1b[?1000h\x1b[?1006h";
inline constexpr char kMouseOffSequence[] = "\x1b[?1006l\x1b[?1000l";

}  // namespace bingo::platform
