/*
 * Checks the system clock by turning its local fields back into a time_t and comparing that with
 * readings taken just before and after.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace bingo::platform {
namespace {

TEST(SystemClock, ShowsTheLocalTimeOfDay) {
  std::time_t before = std::time(nullptr);
  LocalTime now = SystemClock().now();
  std::time_t after = std::time(nullptr);
  std::tm fields{};
  fields.tm_year = now.year - 1900;
  fields.tm_mon = now.month - 1;
  fields.tm_mday = now.day;
  fields.tm_hour = now.hour;
  fields.tm_min = now.minute;
  fields.tm_sec = now.second;
  // -1 makes mktime work out daylight saving time from the date itself.
  fields.tm_isdst = -1;
  std::time_t shown = std::mktime(&fields);
  EXPECT_GE(shown, before - 1);
  EXPECT_LE(shown, after);
  EXPECT_GE(now.microsecond, 0);
  EXPECT_LT(now.microsecond, 1000000);
}

}  // namespace
}  // namespace bingo::platform
