// The wall clock: a fixed "now" for tests, midnight of today, and dates whose parts carry over.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/WallClock.h"

namespace {

using platform::WallClock;

class WallClockTest : public ::testing::Test {
 protected:
  ~WallClockTest() override { WallClock::UseSystemClock(); }
};

TEST_F(WallClockTest, FixedNowAndTodayAnswerTheFixedDay) {
  WallClock::FixLocalNow(WallClock::Make(2024, 3, 10, 19, 30, 15));
  EXPECT_TRUE(WallClock::IsFixed());
  EXPECT_EQ(WallClock::Format(WallClock::LocalNow()), "2024-03-10 19:30:15");
  EXPECT_EQ(WallClock::Format(WallClock::Today()), "2024-03-10 00:00:00");
  WallClock::UseSystemClock();
  EXPECT_FALSE(WallClock::IsFixed());
}

TEST_F(WallClockTest, PartsOutOfRangeCarryOver) {
  struct Case {
    int Year, Month, Day, Hour, Minute;
    const char* Expected;
  };
  const Case cases[] = {
      {2024, 3, 10, 25, 0, "2024-03-11 01:00:00"},     // hour 25 is 01:00 of the next day
      {2024, 3, 10, 20, 75, "2024-03-10 21:15:00"},    // minutes carry into the hour
      {2024, 12, 31, 24, 0, "2025-01-01 00:00:00"},    // midnight rolls over the year
      {2024, 2, 29, 0, 0, "2024-02-29 00:00:00"},      // a leap day is a day
      {2023, 2, 29, 0, 0, "2023-03-01 00:00:00"},      // and outside a leap year carries on
      {2024, 3, 10, -1, 0, "2024-03-09 23:00:00"},     // a negative hour goes back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::Format(WallClock::Make(c.Year, c.Month, c.Day, c.Hour, c.Minute)), c.Expected)
        << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour << ":" << c.Minute;
  }
}

TEST_F(WallClockTest, SystemClockGivesAPlausibleLocalTime) {
  // Not a timing test: only that the system reading lands on a real calendar day.
  std::string now = WallClock::Format(WallClock::LocalNow());
  ASSERT_EQ(now.size(), 19u);
  EXPECT_GE(std::stoi(now.substr(0, 4)), 2024);
}

}  // namespace
