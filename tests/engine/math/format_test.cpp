/*
 * Checks that FormatFloat writes the shortest text that reads back as the same float, switches to
 * an exponent for very small and very large values, and pays no heed to the locale.
 */
#include "engine/math/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

TEST(FormatFloat, ShortestFormWithoutExponentInTheUsualRange) {
  // Plain digits run from 1e-5 up to 1e14, and an exponent takes over at 1e-6 and 1e15. 16777217
  // lies beyond what a float can hold exactly and has already become 16777216 before formatting.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {12, "12"},
      {-3, "-3"},
      {2.75f, "2.75"},
      {100000, "100000"},
      {-0.0f, "0"},
      {0, "0"},
      {0.1f, "0.1"},
      {1.0f / 3, "0.33333334"},
      {-123.456f, "-123.456"},
      {1e-5f, "0.00001"},
      {1.5e-5f, "0.000015"},
      {1e-6f, "1E-06"},
      {-2.5e-7f, "-2.5E-07"},
      {1e14f, "100000000000000"},
      {1e15f, "1E+15"},
      {123456789.0f, "123456790"},
      {16777217.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {std::nanf(""), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (auto c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
}

TEST(FormatFloat, ReadsBackAsTheSameFloat) {
  for (float f : {0.3f, 2.17f, 1.33f, 9.000001f, -4.05e-3f, 1234567.8f, 6.02e23f, 7e-30f}) {
    EXPECT_EQ(std::strtof(FormatFloat(f).c_str(), nullptr), f) << FormatFloat(f);
  }
}

TEST(FormatFloat, IgnoresTheLocale) {
  // A locale with a decimal comma, where one is installed.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  EXPECT_EQ(FormatFloat(2.75f), "2.75");
  // The locale is shared by the whole process, so later tests need it put back.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace engine
