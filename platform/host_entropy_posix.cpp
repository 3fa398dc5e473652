#include "platform/host_entropy.h"

#include <ctime>

namespace bingo::platform {

namespace {

std::uint64_t nanoseconds(clockid_t clock) {
  timespec stamp{};
  ::clock_gettime(clock, &stamp);
  return static_cast<std::uint64_t>(stamp.tv_sec) * 1000000000ULL + static_cast<std::uint64_t>(stamp.tv_nsec);
}

}  // namespace

// CLOCK_REALTIME and CLOCK_MONOTONIC nanoseconds, the second turned half about, so that
// two runs started in the same nanosecond of the day still differ by their uptime.
std::uint64_t host_entropy() {
  const std::uint64_t realtime = nanoseconds(CLOCK_REALTIME);
  const std::uint64_t monotonic = nanoseconds(CLOCK_MONOTONIC);
  return realtime ^ (monotonic << 32 | monotonic >> 32);
}

}  // namespace bingo::platform
