#include "platform/terminal/terminal_modes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace bingo::platform {

namespace {

// Writes n in decimal into buf (at least 11 bytes); returns the length. No locale,
// no allocation: called from signal handlers.
std::size_t format_decimal(int n, char* buf) noexcept {
  char digits[12];
  std::size_t count = 0;
  unsigned value = n < 0 ? 0u : static_cast<unsigned>(n);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < sizeof digits);
  for (std::size_t i = 0; i < count; ++i) buf[i] = digits[count - 1 - i];
  return count;
}

}  // namespace

TerminalModes::TerminalModes(int termios_fd, int out_fd, ColourMode mode, MouseReports mouse)
    : termios_fd_(termios_fd), out_fd_(out_fd) {
  const bool reports = mouse == MouseReports::On;
  const std::string enter = std::string(kEnterSequence) + (reports ? kMouseOnSequence : "");
  enter_length_ = std::min(enter.size(), sizeof enter_);
  std::memcpy(enter_, enter.data(), enter_length_);
  std::string leave = std::string(reports ? kMouseOffSequence : "") + "\x1b[0m\x1b[?7h" +
                      default_cursor_shape_sequence(mode) + "\x1b[?25h";
  leave_length_ = std::min(leave.size(), sizeof leave_);
  std::memcpy(leave_, leave.data(), leave_length_);
}

bool TerminalModes::enter() {
  if (tcgetattr(termios_fd_, &saved_) != 0) return false;
  raw_ = saved_;
  // Keys byte by byte without echo; no flow control, so Ctrl+S and Ctrl+Q are keys;
  // no CR to LF mapping, and Ctrl+V is a key (IEXTEN off). ISIG stays on, so Ctrl+C
  // and Ctrl+Z still interrupt and suspend the way a shell user expects.
  raw_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw_.c_cflag |= CS8;
  raw_.c_cc[VMIN] = 0;
  raw_.c_cc[VTIME] = 0;
  open_ = 1;
  reenter();
  return raw_on_ != 0;
}

void TerminalModes::reenter() noexcept {
  if (!open_ || raw_on_) return;
  const int saved_errno = errno;
  if (tcsetattr(termios_fd_, TCSADRAIN, &raw_) == 0) {
    raw_on_ = 1;
    write_bytes(enter_, enter_length_);
  }
  errno = saved_errno;
}

void TerminalModes::restore() noexcept { restore_with_cursor(exit_row_, exit_column_, false); }

void TerminalModes::restore_ending() noexcept {
  if (picture_bottom_ > 0) {
    restore_with_cursor(picture_bottom_, 1, true);
  } else {
    restore_with_cursor(1, 1, false);  // nothing drawn: the screen is clear
  }
}

void TerminalModes::restore_with_cursor(int row, int column, bool line_end) noexcept {
  if (!raw_on_) return;
  raw_on_ = 0;
  const int saved_errno = errno;
  char buf[sizeof leave_ + 32];
  std::size_t length = 0;
  if (row > 0 && column > 0) {
    buf[length++] = '\x1b';
    buf[length++] = '[';
    length += format_decimal(row, buf + length);
    buf[length++] = ';';
    length += format_decimal(column, buf + length);
    buf[length++] = 'H';
  }
  std::memcpy(buf + length, leave_, leave_length_);
  length += leave_length_;
  // After the colours are reset, so that a line scrolled in takes the terminal's own; the
  // cursor already stands in column 1, so a bare LF ends the line with or without onlcr.
  if (line_end) buf[length++] = '\n';
  write_bytes(buf, length);
  tcsetattr(termios_fd_, TCSADRAIN, &saved_);
  errno = saved_errno;
}

void TerminalModes::close() noexcept {
  restore();
  open_ = 0;
}

void TerminalModes::set_exit_cursor(int row, int column) noexcept {
  exit_row_ = row;
  exit_column_ = column;
}

void TerminalModes::set_picture_bottom(int row) noexcept { picture_bottom_ = row; }

void TerminalModes::write_bytes(const char* bytes, std::size_t length) const noexcept {
  while (length > 0) {
    ssize_t n = ::write(out_fd_, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace bingo::platform
