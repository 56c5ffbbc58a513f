/*
 * Writes a float as text in two stages: std::to_chars gives the shortest scientific form, which is
 * split into sign, digits and exponent, and these are then laid out as a plain decimal or with an
 * exponent. Both layouts use the same digits, so neither loses precision.
 */
#include "engine/math/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string FormatFloat(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  if (f == 0.0f) return "0";

  // The shortest digits that round-trip, as d.ddde±x; then laid out here, so the layout is ours.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific);
  const std::string scientific(buffer, written.ptr);
  const std::size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  // For 12.5 the scientific text is 1.25e+01, which leaves digits "125" and exponent 1.
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());

  std::string text = negative ? "-" : "";
  if (exponent >= -5 && exponent < 15) {
    // With digits "125", exponent -3 gives 0.00125, exponent 4 gives 12500 and exponent 1 gives
    // 12.5.
    if (exponent < 0) {
      text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
      text += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else {
    text += digits.substr(0, 1);
    if (count > 1) text += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  }
  return text;
}

}  // namespace engine
