// Dates for day-dependent game logic: a fixed "now" for tests and the calendar helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/util/clock.h"

using namespace engine;

namespace {

// The fixed time is shared by the whole process, so it is cleared after each test, even one that
// stopped early.
class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::ClearFixedNow(); }
};

// Fixing a local time gives back those fields whatever the machine's time zone.
TEST_F(ClockTest, FixedLocalTimeIsWhatNowAnswers) {
  Clock::SetFixedLocal(2024, 2, 29, 23, 59, 58);
  EXPECT_TRUE(Clock::isFixed());
  const DateTime now = Clock::Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(now.dayOfYear, 60);
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.minute, 59);
  EXPECT_EQ(now.second, 58);
  EXPECT_EQ(now.weekday, 4);  // a Thursday
  // UTC seconds plus the zone's offset give local seconds in any zone. 23:59:58 is two seconds
  // short of a full day: 86400 - 2 = 86398.
  EXPECT_EQ(Clock::UtcSeconds() + now.utcOffsetSeconds, Clock::MakeDate(2024, 2, 29).DaysSinceEpoch() * 86400 + 86398);
  Clock::ClearFixedNow();
  EXPECT_GT(Clock::Now().year, 2023);
}

TEST_F(ClockTest, UtcInstantInAKnownZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv() may invalidate the pointer from getenv(). Afterwards old only tells
  // whether TZ was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  // Makes the C library take over the new zone.
  tzset();
  Clock::SetFixedNow(1710408413, 589793);  // 2024-03-14 09:26:53.589793 UTC
  // Read while the Berlin zone is in force. The old zone is restored before the checks.
  const DateTime t = Clock::Now();
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  EXPECT_EQ(Clock::UtcSeconds(), 1710408413);
  // Berlin is one hour ahead of UTC in mid-March, so 09:26 becomes 10:26.
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 26);
  EXPECT_EQ(t.microsecond, 589793);
  EXPECT_EQ(t.utcOffsetSeconds, 3600);
  // 31 + 29 + 14 = 74 in a leap year.
  EXPECT_EQ(t.dayOfYear, 74);
}

TEST_F(ClockTest, CalendarHelpers) {
  struct Case {
    int year, month, days;
  };
  // A century year is a leap year only if 400 divides it: 2000 is, 1900 is not. A month outside 1
  // to 12 has 0 days.
  for (const Case& c : {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29},
                        Case{2024, 4, 30}, Case{2024, 12, 31}, Case{2024, 13, 0}}) {
    EXPECT_EQ(Clock::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
  EXPECT_EQ(Clock::DaysInYear(2024), 366);
  EXPECT_EQ(Clock::DaysInYear(2100), 365);

  // Weekday and day of the year, including dates that roll over.
  struct DateCase {
    // The date as passed in, which may lie outside the calendar. The second row of fields is what
    // it must turn into.
    int y, m, d;
    int year, month, day, dayOfYear, weekday;
  };
  // January 32 becomes February 1, month 13 the next January and month 0 the previous December.
  // Weekdays count from Sunday as 0, so 1970-01-01, a Thursday, is 4. The last row lies before the
  // epoch.
  for (const DateCase& c : {DateCase{1970, 1, 1, 1970, 1, 1, 1, 4}, DateCase{2024, 12, 31, 2024, 12, 31, 366, 2},
                            DateCase{2025, 1, 32, 2025, 2, 1, 32, 6}, DateCase{2025, 13, 1, 2026, 1, 1, 1, 4},
                            DateCase{2025, 0, 1, 2024, 12, 1, 336, 0}, DateCase{2024, 1, 60, 2024, 2, 29, 60, 4},
                            DateCase{1969, 12, 31, 1969, 12, 31, 365, 3}}) {
    const DateTime t = Clock::MakeDate(c.y, c.m, c.d);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.dayOfYear, c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.weekday, c.weekday) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(Clock::MakeDate(1970, 1, 1).DaysSinceEpoch(), 0);
  EXPECT_EQ(Clock::MakeDate(2024, 3, 14).DaysSinceEpoch(), 19796);
  EXPECT_TRUE(Clock::DateFromDays(19796).SameDate(Clock::MakeDate(2024, 3, 14)));
  const DateTime newYear = Clock::MakeDate(2024, 12, 31).AddDays(1);
  EXPECT_EQ(newYear.year, 2025);
  EXPECT_EQ(newYear.dayOfYear, 1);
  // 2024 has 366 days, so going back that many from January 1, 2025 lands on January 1, 2024.
  EXPECT_EQ(newYear.AddDays(-366).dayOfYear, 1) << "back over a leap year";
}

}  // namespace
