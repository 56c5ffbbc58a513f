#pragma once
// Value types that save data can hold and the engine has no type for.

#include <compare>
#include <cstdint>

namespace save {

/// A 96-bit decimal number as the format stores it: the magnitude's low, middle and high words, then the
/// flags (the power-of-ten scale, 0 to 28, in bits 16 to 23 and the sign in bit 31; all else zero).
struct Decimal {
  std::uint32_t low = 0, middle = 0, high = 0, flags = 0;
  auto operator<=>(const Decimal&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// A date and time in ticks of 100 nanoseconds since the start of year 1. Save data keeps the ticks only.
struct DateTime {
  static constexpr std::int64_t kMaxTicks = 3155378975999999999;  ///< the last tick of year 9999
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  bool operator==(const DateTime& other) const { return ticks == other.ticks; }
};

}  // namespace save
