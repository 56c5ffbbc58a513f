/*
 * Converts between calendar fields and a count of ticks, by way of whole days. The constructors
 * check their input and store ticks; the getters work each field out again on every call, with
 * Date deriving year, month and day together. Local time is universal time with the zone's offset
 * already added, so the kind is a label and no getter consults it.
 */
#include "engine/services/date_time.h"

#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/errors.h"

namespace engine {
namespace {

/// Days from 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

// Days since 1970-01-01 and back, in the proleptic Gregorian calendar (eras of 400 years).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before a month: 31 for April, 61 for
  // May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

void Require(bool ok, const char* what) {
  if (!ok) throw ArgumentOutOfRangeException(std::string("The ") + what + " is outside the calendar's range");
}

std::int64_t UnixTicksNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // The clock is read in microseconds, ten ticks each.
  return (kDaysToUnixEpoch * 86'400) * DateTime::kTicksPerSecond +
         std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  Require(ticks >= 0 && ticks <= kMaxTicks, "tick count");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  Require(year >= 1 && year <= 9999, "year");
  Require(month >= 1 && month <= 12, "month");
  // The month must be checked first, because DaysInMonth uses it as an index.
  Require(day >= 1 && day <= DaysInMonth(year, month), "day");
  Require(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60, "time of day");
  Require(millisecond >= 0 && millisecond < 1000, "millisecond");
  const std::int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
  ticks_ = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
           std::int64_t(millisecond) * 10'000;
}

DateTime DateTime::UtcNow() { return DateTime(UnixTicksNow(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The offset is the one in force at this moment, summer time included, in seconds east of
  // universal time.
  localtime_r(&now, &local);
  return DateTime(UnixTicksNow() + std::int64_t(local.tm_gmtoff) * kTicksPerSecond, DateTimeKind::Local);
}

DateTime::Civil DateTime::Date() const {
  // The inverse of DaysFromCivil. For 1 January 1970, z is 719468: era 4, day 135080 of it, year
  // 369, day 306 from March, month index 10. That gives month 1, day 1 and, with the added year,
  // 1970.
  std::int64_t z = ticks_ / kTicksPerDay - kDaysToUnixEpoch + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days that have passed, so that dividing by 365 gives the year of the era.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = int(doy - (153 * mp + 2) / 5 + 1);
  const int month = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(yoe + era * 400 + (month <= 2)), month, day};
}

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
// The remainder strips the larger unit, then the division drops the smaller ones; the next three
// getters work alike.
int DateTime::Hour() const { return int(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return int(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return int(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return int(ticks_ % kTicksPerSecond / 10'000); }

}  // namespace engine
