#include "platform/host/write_all.h"

#include <cerrno>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "platform/host/dos_error_codes.h"
#include "platform/host/sleep_for.h"

namespace bingo::platform {

namespace {

// Sets a signal to be ignored for the life of the object and puts the old action back.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal_number) : signal_number_(signal_number) {
    // A program that ignores it already (the nightly run does, for all its life) costs
    // one look, not a change and its undoing.
    if (::sigaction(signal_number_, nullptr, &old_) != 0 || old_.sa_handler == SIG_IGN) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = ::sigaction(signal_number_, &ignore, nullptr) == 0;
  }
  ~IgnoredSignal() {
    if (saved_) ::sigaction(signal_number_, &old_, nullptr);
  }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int signal_number_;
  struct sigaction old_ {};
  bool saved_ = false;
};

}  // namespace

std::int16_t write_all(int fd, std::string_view bytes, int busy_wait_ms) {
  IgnoredSignal no_size_signal(SIGXFSZ);
  IgnoredSignal no_pipe_signal(SIGPIPE);
  int waited_ms = 0;
  constexpr int kRetryMs = 10;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const bool busy = written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (busy && busy_wait_ms == kWaitAsLongAsItTakes) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, 100);
      continue;
    }
    // A device may say it can be written and still be busy: the wait is timed, not polled.
    if (busy && waited_ms < busy_wait_ms) {
      sleep_for(std::chrono::milliseconds(kRetryMs));
      waited_ms += kRetryMs;
      continue;
    }
    if (written == 0) errno = ENOSPC;
    return dos_error_from_errno(errno);
  }
  return 0;
}

}  // namespace bingo::platform
