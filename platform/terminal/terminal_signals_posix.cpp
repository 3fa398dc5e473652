/*
 * Turns signals and process exit into calls on the active console's terminal modes. The bridge's
 * constructor publishes itself in g_bridge and installs the handlers; each handler loads that
 * pointer and does nothing to the terminal when it is null. Ending and stop signals restore the
 * terminal before the default action runs, while continue and resize write a byte to the wake
 * pipe. The handlers save and restore errno, so interrupted code doesn't see it change.
 */
#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace bingo::platform {

namespace {

// The signal bridge's process-wide state (see the header): the active bridge, and
// whether the atexit backstop is registered (atexit cannot be undone, so once).
struct BridgeState {
  std::atomic<SignalBridge*> active{nullptr};
  std::atomic<bool> atexit_registered{false};
};
BridgeState g_bridge;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT,
                                  SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void restore_active() noexcept {
  if (SignalBridge* bridge = g_bridge.active.load()) bridge->modes().restore();
}

void restore_active_ending() noexcept {
  if (SignalBridge* bridge = g_bridge.active.load()) bridge->modes().restore_ending();
}

void wake_active() noexcept {
  if (SignalBridge* bridge = g_bridge.active.load()) {
    const char byte = SignalBridge::kRepaint;
    [[maybe_unused]] ssize_t n = ::write(bridge->wake_fd(), &byte, 1);
  }
}

void set_handler(int sig, void (*handler)(int), int flags, struct sigaction* previous = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, previous);
}

// Installs the handler unless the program was started with the signal ignored (nohup,
// a background job of a script): such a signal stays ignored, as shells expect.
void take_signal(int sig, void (*handler)(int), int flags, struct sigaction& previous) {
  set_handler(sig, handler, flags, &previous);
  // The flag is tested first because sa_handler is meaningful only without SA_SIGINFO. `previous`
  // keeps SIG_IGN, so the destructor puts the ignored state back too.
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) sigaction(sig, &previous, nullptr);
}

// Same order as the constructor installs them: the nine ending signals fill previous_[0] to [8],
// these three [9] to [11].
constexpr int kOtherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

void on_ending_signal(int sig) {
  const int saved_errno = errno;
  restore_active_ending();
  // SA_RESETHAND has put back the default action; SA_NODEFER lets it act at once.
  raise(sig);
  errno = saved_errno;
}

void on_stop_signal(int);

void on_stop_signal(int) {
  const int saved_errno = errno;
  restore_active();
  set_handler(SIGTSTP, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  // SIGTSTP is blocked while its own handler runs; without this the raise would stay pending until
  // after our handler was back in place, and the program would not stop here.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  set_handler(SIGTSTP, on_stop_signal, SA_RESTART);
  errno = saved_errno;
}

void on_continue_signal(int) {
  const int saved_errno = errno;
  // Raw mode comes back before the repaint is asked for; reenter() does nothing when the modes are
  // closed or already raw.
  if (SignalBridge* bridge = g_bridge.active.load()) bridge->modes().reenter();
  wake_active();
  errno = saved_errno;
}

void on_resize_signal(int) {
  const int saved_errno = errno;
  wake_active();
  errno = saved_errno;
}

void at_exit_backstop() {
  // Must precede the restore, since final_update() draws only while the terminal is raw.
  if (SignalBridge* bridge = g_bridge.active.load()) bridge->final_update();
  restore_active();
}

}  // namespace

SignalBridge::SignalBridge(TerminalModes& modes, int wake_fd, std::function<void()> final_update)
    : modes_(modes), wake_fd_(wake_fd), final_update_(std::move(final_update)) {
  // Published before any handler is installed, so the first signal already finds the bridge.
  g_bridge.active.store(this);
  std::size_t i = 0;
  for (int sig : kEndingSignals) {
    take_signal(sig, on_ending_signal, SA_RESETHAND | SA_NODEFER, previous_[i++]);
  }
  take_signal(SIGTSTP, on_stop_signal, SA_RESTART, previous_[i++]);
  set_handler(SIGCONT, on_continue_signal, SA_RESTART, &previous_[i++]);
  set_handler(SIGWINCH, on_resize_signal, SA_RESTART, &previous_[i++]);
  if (!g_bridge.atexit_registered.exchange(true)) std::atexit(at_exit_backstop);
}

SignalBridge::~SignalBridge() {
  std::size_t i = 0;
  for (int sig : kEndingSignals) sigaction(sig, &previous_[i++], nullptr);
  for (int sig : kOtherSignals) sigaction(sig, &previous_[i++], nullptr);
  SignalBridge* expected = this;
  // Clears the pointer only if it still names this bridge, leaving a later one active.
  g_bridge.active.compare_exchange_strong(expected, nullptr);
}

FrameSignalBlock::FrameSignalBlock() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, &old_);
}

// Puts back the earlier mask instead of unblocking, so blocks can nest; signals held meanwhile
// arrive once unblocked.
FrameSignalBlock::~FrameSignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace bingo::platform
