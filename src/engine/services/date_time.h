#pragma once
// DateTime: a date and time of day as a count of ticks, 100 nanoseconds each, since the start of the
// year 1 in the proleptic Gregorian calendar. The kind says whether it is local time, universal time or
// neither; it is not part of the value (two times with equal ticks are equal).

#include <compare>
#include <cstdint>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// The last tick of the year 9999.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  DateTime() = default;
  /// Ticks outside 0..kMaxTicks raise ArgumentOutOfRangeException.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// A calendar date and time; a day that is not in the month, or a field out of range, raises
  /// ArgumentOutOfRangeException.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// This machine's local date and time.
  static DateTime Now();
  static DateTime UtcNow();

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  /// 1 to 12.
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  struct Civil {
    int year, month, day;
  };
  Civil Date() const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
