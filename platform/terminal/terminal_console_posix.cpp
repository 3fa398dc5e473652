#include "platform/terminal/terminal_console.h"

#include "platform/host/sleep_for.h"
#include "platform/host/write_all.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace bingo::platform {

namespace {

int termios_fd_for(int in_fd, int out_fd) { return in_fd >= 0 && isatty(in_fd) ? in_fd : out_fd; }

// The last row that shows anything: a character, or a background other than black. (A
// blank on black looks like the terminal's own cleared screen.)
int last_drawn_row(const VideoMemory& video) {
  for (int row = kScreenRows; row >= 1; --row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = video.get(row, column);
      const bool blank = cell.ch == 0x00 || cell.ch == ' ' || cell.ch == 0xFF;
      if (!blank || (cell.attr & 0x70) != 0) return row;
    }
  }
  return 0;
}

int poll_timeout_ms(std::optional<KeyDecoder::Time> timeout) {
  if (!timeout) return -1;
  if (*timeout <= KeyDecoder::Time::zero()) return 0;
  // Round up, so a wait never ends just before its deadline and spins.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(*timeout).count();
  return static_cast<int>(std::min<long long>(ms, 1000 * 60 * 60));
}

}  // namespace

TerminalConsole::TerminalConsole(int in_fd, int out_fd, TerminalCapabilities caps, bool owns_in_fd,
                                 MouseReports mouse)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      owns_in_fd_(owns_in_fd),
      caps_(caps),
      modes_(termios_fd_for(in_fd, out_fd), out_fd, caps.colour, in_fd >= 0 ? mouse : MouseReports::Off),
      decoder_(caps.charset, in_fd >= 0 && mouse == MouseReports::On) {
  if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
  bridge_ = std::make_unique<SignalBridge>(modes_, wake_[1], [this] { present(); });
  modes_.enter();
}

TerminalConsole::~TerminalConsole() {
  present();
  modes_.close();
  bridge_.reset();
  for (int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
  if (owns_in_fd_ && in_fd_ >= 0) ::close(in_fd_);
}

TerminalConsole::Time TerminalConsole::now() { return std::chrono::steady_clock::now().time_since_epoch(); }

void TerminalConsole::present() {
  if (drain_wake_pipe()) shown_.reset();
  PresentedFrame frame = present_frame(shown_, video(), caps_);
  if (!frame.bytes.empty()) write_frame(frame.bytes);
  shown_ = std::move(frame.shown);
  modes_.set_exit_cursor(video().cursor_row(), video().cursor_column());
  modes_.set_picture_bottom(last_drawn_row(video()));
}

void TerminalConsole::write_frame(std::string_view bytes) {
  FrameSignalBlock block;  // one write, never cut by a restore in the middle
  // A terminal that is gone takes nothing more; the program goes on without a screen.
  (void)write_all(out_fd_, bytes, kWaitAsLongAsItTakes);
}

bool TerminalConsole::drain_wake_pipe() {
  if (wake_[0] < 0) return false;
  bool woken = false;
  char buf[64];
  while (::read(wake_[0], buf, sizeof buf) > 0) woken = true;
  return woken;
}

void TerminalConsole::take_input() {
  char buf[256];
  while (in_fd_ >= 0 && !input_closed_) {
    // Read only what is there: raw mode makes a read return at once, but a terminal
    // whose raw mode failed would block.
    pollfd p{in_fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
    ssize_t n = ::read(in_fd_, buf, sizeof buf);
    if (n > 0) {
      decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), now());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      input_closed_ = true;  // readable but nothing to read: the terminal hung up
    }
  }
}

void TerminalConsole::wait_for_input(std::optional<Time> timeout) {
  pollfd fds[2];
  nfds_t count = 0;
  if (wake_[0] >= 0) fds[count++] = {wake_[0], POLLIN, 0};
  const nfds_t input = count;
  const bool reading = in_fd_ >= 0 && !input_closed_;
  if (reading) fds[count++] = {in_fd_, POLLIN, 0};
  int ready = ::poll(fds, count, poll_timeout_ms(timeout));
  if (ready <= 0) return;
  if (wake_[0] >= 0 && (fds[0].revents & POLLIN)) present();  // repaints after a resize
  if (reading && fds[input].revents != 0) take_input();
}

bool TerminalConsole::key_waiting() {
  if (in_fd_ < 0) return false;
  take_input();
  return decoder_.key_waiting(now());
}

bool TerminalConsole::pause(std::chrono::milliseconds duration) {
  present();
  const Time deadline = now() + duration;
  for (;;) {
    if (key_waiting()) return true;
    const Time at = now();
    if (input_closed_ && !decoder_.deadline()) {
      delay(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - at));
      return false;
    }
    if (at >= deadline) return false;
    Time until = deadline;
    if (auto decided = decoder_.deadline()) until = std::min(until, *decided);
    wait_for_input(until - at);
  }
}

void TerminalConsole::delay(std::chrono::milliseconds duration) {
  present();
  sleep_for(duration);
}

Input TerminalConsole::next_input() {
  for (;;) {
    if (in_fd_ < 0) stop_program("No keyboard to read keys from.");
    take_input();
    if (auto input = decoder_.take_input(now())) return *input;
    if (input_closed_) stop_program("The terminal has gone.");
    std::optional<Time> timeout;
    if (auto decided = decoder_.deadline()) timeout = *decided - now();
    wait_for_input(timeout);
  }
}

void TerminalConsole::sound(Sound sound) {
  if (sound == Sound::Beep) write_frame("\a");
}

bool TerminalConsole::video_mode_supported() const {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return true;
  return size.ws_row >= kScreenRows && size.ws_col >= kScreenColumns;
}

void TerminalConsole::stop_program(std::string_view message) {
  present();
  // Below the screen, so the message does not land inside the last picture.
  modes_.set_exit_cursor(kScreenRows, 1);
  modes_.close();
  std::string line = "\n" + std::string(message) + "\n";
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  std::exit(EXIT_FAILURE);
}

}  // namespace bingo::platform
