/*
 * Gives the current time as local calendar fields or UTC seconds, and does calendar arithmetic
 * through day counts from 1970-01-01. Both ways of asking for now look first at one shared fixed
 * instant, which stays until cleared. Date helpers convert a date to a day count, add to it and
 * convert back, so month and year ends need no special cases.
 */
#include "engine/util/clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

namespace {

struct FixedNow {
  std::int64_t seconds;
  int microsecond;
};
std::optional<FixedNow> g_fixed;

// Days from 1970-01-01 to a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
  // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // Division truncates toward zero, so negative day counts are shifted first to round down to the
  // right era of 400 years.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0. Day 0 gives doy 306 and mp 10, so month 1, day 1, and the
  // year moves up by one to 1970.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

int Weekday(std::int64_t days) {
  // 1970-01-01 was a Thursday.
  const std::int64_t w = (days + 4) % 7;
  // The remainder is negative for early dates: day -5 gives -1, which becomes 6, Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

// Writes only the date fields, so AddDays keeps the clock time and UTC offset it copied.
void FillDate(DateTime& t, std::int64_t days) {
  CivilFromDays(days, t.year, t.month, t.day);
  t.weekday = Weekday(days);
  t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
}

}  // namespace

std::int64_t DateTime::DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

DateTime DateTime::AddDays(int n) const {
  DateTime t = *this;
  FillDate(t, DaysSinceEpoch() + n);
  return t;
}

DateTime Clock::Now() {
  if (g_fixed) return ToLocal(g_fixed->seconds, g_fixed->microsecond);
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::int64_t seconds = us / 1000000;
  auto micro = static_cast<int>(us % 1000000);
  // Before 1970 the remainder can be negative: -1 microsecond becomes second -1 plus 999999
  // microseconds.
  if (micro < 0) {
    micro += 1000000;
    --seconds;
  }
  return ToLocal(seconds, micro);
}

std::int64_t Clock::UtcSeconds() {
  if (g_fixed) return g_fixed->seconds;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

DateTime Clock::ToLocal(std::int64_t utcSeconds, int microsecond) {
  const auto t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  DateTime out;
  if (!localtime_r(&t, &tm)) {
    // Out of the C library's range: answer the UTC date.
    const std::int64_t days = (utcSeconds >= 0 ? utcSeconds : utcSeconds - 86399) / 86400;
    FillDate(out, days);
    const std::int64_t rest = utcSeconds - days * 86400;
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    out.microsecond = microsecond;
    return out;
  }
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.dayOfYear = tm.tm_yday + 1;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  out.microsecond = microsecond;
  out.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
  return out;
}

void Clock::SetFixedNow(std::int64_t utcSeconds, int microsecond) { g_fixed = FixedNow{utcSeconds, microsecond}; }

void Clock::SetFixedLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative flag makes mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  g_fixed = FixedNow{static_cast<std::int64_t>(std::mktime(&tm)), 0};
}

void Clock::ClearFixedNow() { g_fixed.reset(); }
bool Clock::isFixed() { return g_fixed.has_value(); }

bool Clock::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Clock::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range has 0 days here; unlike MakeDate, nothing rolls over.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime Clock::MakeDate(int year, int month, int day) {
  // Normalise the month first so month 0 or 13 roll into the next or previous year.
  std::int64_t y = year + (month - 1) / 12;
  int m = (month - 1) % 12;
  // Month 0 leaves m at -1, which becomes 11, December of the year before.
  if (m < 0) {
    m += 12;
    --y;
  }
  DateTime t;
  // Counting from the first of the month lets days roll over: 30 February 2023 is 29 days after
  // the 1st, so 2 March.
  FillDate(t, DaysFromCivil(y, m + 1, 1) + day - 1);
  return t;
}

DateTime Clock::DateFromDays(std::int64_t days) {
  DateTime t;
  FillDate(t, days);
  return t;
}

}  // namespace engine
