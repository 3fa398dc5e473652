#include "platform/host/sleep_for.h"

#include <cerrno>
#include <ctime>

namespace bingo::platform {

void sleep_for(std::chrono::milliseconds duration) {
  if (duration <= std::chrono::milliseconds::zero()) return;
  // nanosleep(2) leaves what is left of an interrupted sleep in its second argument.
  timespec left{static_cast<time_t>(duration.count() / 1000),
                static_cast<long>(duration.count() % 1000) * 1000000L};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace bingo::platform
