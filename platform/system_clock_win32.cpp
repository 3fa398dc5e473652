#include "platform/clock.h"

#include <windows.h>

namespace bingo::platform {

// GetLocalTime gives the date and time of day in the time zone Windows is set to, as the
// fields DOS's own clock had; its milliseconds are the finest part Windows keeps there.
LocalTime SystemClock::now() const {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  LocalTime time;
  time.year = local.wYear;
  time.month = local.wMonth;
  time.day = local.wDay;
  time.hour = local.wHour;
  time.minute = local.wMinute;
  time.second = local.wSecond > 59 ? 59 : local.wSecond;
  time.microsecond = local.wMilliseconds * 1000;
  return time;
}

}  // namespace bingo::platform
