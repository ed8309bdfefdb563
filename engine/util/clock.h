#pragma once
// Wall-clock date and time for day-dependent game logic (daily challenges,
// best records of the day/week/month, first launch). Tests fix "now" so that
// logic does not depend on when they run. Main thread only.
#include <cstdint>

namespace engine {

struct DateTime {
  int year = 1970;
  int month = 1;       // 1..12
  int day = 1;         // 1..31
  int dayOfYear = 1;   // 1..366
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;
  int weekday = 4;     // 0 Sunday .. 6 Saturday
  int utcOffsetSeconds = 0;  // local time minus UTC

  // Whole calendar days from 1970-01-01 to this date (negative before it).
  std::int64_t DaysSinceEpoch() const;
  // The same clock time on the date n days later (n may be negative).
  DateTime AddDays(int n) const;
  // Same calendar date.
  bool SameDate(const DateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
  }
};

class Clock {
 public:
  // Now in local time.
  static DateTime Now();
  // Now as seconds since 1970-01-01 00:00 UTC.
  static std::int64_t UtcSeconds();
  // The local date and time of a UTC instant.
  static DateTime ToLocal(std::int64_t utcSeconds, int microsecond = 0);

  // Fixes "now" at a UTC instant until cleared.
  static void SetFixedNow(std::int64_t utcSeconds, int microsecond = 0);
  // Fixes "now" at a local date and time.
  static void SetFixedLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  static void ClearFixedNow();
  static bool isFixed();

  // Calendar helpers (proleptic Gregorian, no time zone involved).
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }
  // Midnight of a date with its weekday and day of the year filled in; out of
  // range months and days roll over (month 13 is January of the next year).
  static DateTime MakeDate(int year, int month, int day);
  // The date a number of days after 1970-01-01.
  static DateTime DateFromDays(std::int64_t days);
};

}  // namespace engine
