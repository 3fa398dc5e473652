#include "platform/host/sleep_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <signal.h>
#include <sys/time.h>

namespace bingo::platform {
namespace {

std::atomic<int> alarms{0};
void count_alarm(int) { ++alarms; }

// A timer that rings every millisecond, its signal caught without SA_RESTART so that
// each one cuts a sleep in progress short with EINTR.
class RingingTimer {
 public:
  RingingTimer() {
    struct sigaction action {};
    action.sa_handler = count_alarm;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, &old_action_);
    const itimerval every_millisecond{{0, 1000}, {0, 1000}};
    ::setitimer(ITIMER_REAL, &every_millisecond, &old_timer_);
  }
  ~RingingTimer() {
    ::setitimer(ITIMER_REAL, &old_timer_, nullptr);
    ::sigaction(SIGALRM, &old_action_, nullptr);
  }
  RingingTimer(const RingingTimer&) = delete;
  RingingTimer& operator=(const RingingTimer&) = delete;

 private:
  struct sigaction old_action_ {};
  itimerval old_timer_{};
};

// Signals that arrive during the sleep do not end it: it lasts at least as long as asked.
// (Only a bound below: how much longer a busy machine lets it run is not the sleep's.)
TEST(SleepFor, SleepsTheWholeWhileThroughSignals) {
  constexpr std::chrono::milliseconds kWhile{60};
  const int before = alarms;
  const auto start = std::chrono::steady_clock::now();
  {
    RingingTimer timer;
    sleep_for(kWhile);
  }
  const auto slept = std::chrono::steady_clock::now() - start;
  EXPECT_GE(slept, kWhile);
  EXPECT_GT(alarms, before) << "no signal arrived during the sleep";
}

}  // namespace
}  // namespace bingo::platform
