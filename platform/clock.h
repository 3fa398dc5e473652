#pragma once
// The PC's clock: the local date and time of day.

#include <cstdint>

namespace bingo::platform {

struct LocalTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

// The host's clock, in local time.
class SystemClock : public Clock {
 public:
  LocalTime now() const override;
};

// A clock that stands where a test puts it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }
  void set(LocalTime time) { time_ = time; }

 private:
  LocalTime time_;
};

}  // namespace bingo::platform
