#include "platform/clock.h"

#include <ctime>

namespace bingo::platform {

LocalTime SystemClock::now() const {
  timespec stamp{};
  ::clock_gettime(CLOCK_REALTIME, &stamp);
  std::tm local{};
  ::localtime_r(&stamp.tv_sec, &local);
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  // A leap second (tm_sec 60) is shown as the last second of its minute, as DOS would.
  time.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  time.microsecond = static_cast<int>(stamp.tv_nsec / 1000);
  return time;
}

}  // namespace bingo::platform
