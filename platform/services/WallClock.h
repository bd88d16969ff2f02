#pragma once
// The local date and time of the device: what "today" and "now" mean to daily schedules.
//
// Frame time (Time.h) measures how long the game has run; this is the calendar. Tests fix "now"
// with FixLocalNow, so a schedule computed from it repeats exactly; UseSystemClock returns to
// the device's clock, read in its local time zone. Main thread only.
#include <chrono>
#include <string>

namespace platform {

// A local date and time to the second, with no time zone attached.
using LocalDateTime = std::chrono::local_seconds;

class WallClock {
 public:
  // The fixed time when one is set, else the device's local time.
  static LocalDateTime LocalNow();
  // Midnight at the start of LocalNow's day.
  static LocalDateTime Today();

  static void FixLocalNow(LocalDateTime now);
  static void UseSystemClock();
  static bool IsFixed();

  // A local date and time from its parts; parts out of their usual range carry over
  // (hour 25 is 01:00 of the next day).
  static LocalDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "2024-03-10 20:00:00".
  static std::string Format(LocalDateTime time);
};

}  // namespace platform
