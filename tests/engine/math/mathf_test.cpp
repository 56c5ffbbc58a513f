/*
 * Pins down the numeric contract of the Mathf helpers by comparing them with literal expected
 * values, exactly in most places and with a tolerance where rounding is expected. The tests share
 * no state; inputs sit in local tables or inline calls, and the table loops print the input so
 * that a failure names its row. Most checks are single calls, but the damping test feeds each
 * result and the velocity back into the next call, as a run of frames would.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

// A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4; rounding by floor(x + 0.5)
// would turn 2.5 into 3 and fail. The -0.4 row accepts a negative zero, since -0.0f == 0.
TEST(Mathf, RoundGoesHalfToEven) {
  struct Case {
    float in, out;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
               {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-0.4f, 0},  {1e9f, 1e9f}};
  for (auto c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
  // The aspect classes: 4:3 and 19.5:9 screens, rounded to two decimals.
  EXPECT_EQ(Mathf::Round(4.0f / 3.0f * 100) / 100, 1.33f);
  // 19.5 / 9 is 2.1667, times 100 rounds to 217, and 217 / 100 gives the float nearest 2.17, which
  // is why an exact comparison holds.
  EXPECT_EQ(Mathf::Round(19.5f / 9.0f * 100) / 100, 2.17f);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

// Casting a NaN or an out-of-range float to int is undefined in C++, so these functions must test
// the value before they cast.
TEST(Mathf, ConversionsToIntSaturateAndGiveZeroForNaN) {
  const float nan = std::nanf("");
  struct Case {
    float in;
    int toInt, floor, ceil, round;
  } cases[] = {
      {nan, 0, 0, 0, 0},
      {1e20f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-1e20f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {Mathf::Infinity, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {Mathf::NegativeInfinity, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {2147483648.0f, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
      {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
      {2.9f, 2, 2, 3, 3},
      {-2.9f, -2, -3, -2, -3},
      {-0.5f, 0, -1, 0, 0},
  };
  // The rows at 2^31 matter because INT_MAX has no exact float: floats just below 2^31 are 128
  // apart, so 2147483520 must pass unchanged and the next float up must saturate. The -0.5 row
  // tells the four functions apart: only the floor is -1.
  for (auto c : cases) {
    EXPECT_EQ(Mathf::ToInt(c.in), c.toInt) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
  }
  // These arguments are doubles, whose fractions survive at this size: -2147483648.9 still
  // truncates into range, while -2147483649.0 has to saturate.
  EXPECT_EQ(Mathf::ToInt(std::nan("")), 0);
  EXPECT_EQ(Mathf::ToInt(-2147483648.9), INT_MIN);
  EXPECT_EQ(Mathf::ToInt(-2147483649.0), INT_MIN);
  EXPECT_EQ(Mathf::ToInt(2147483647.9), INT_MAX);
  EXPECT_EQ(Mathf::ToInt(1e300), INT_MAX);
  // Negating INT_MIN overflows an int, so the result saturates too.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(Mathf, ConstantsAndSign) {
  // This is the smallest positive subnormal float; the next check fails if it is flushed to zero.
  EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
  EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
  // Sign has no zero result. Both zeros count as positive, so reading the sign bit would be wrong
  // for -0.0f.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(Mathf, MinMaxAndClampPromoteAMixToFloat) {
  // The result types are checked at compile time. If a mix resolved to int, Max(0, 0.25f) below
  // would be cut to 0.
  static_assert(std::is_same_v<decltype(Mathf::Max(0, 1.5f)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Max(0, 1)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 2)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 2)), int>);
  EXPECT_EQ(Mathf::Max(0, -0.25f), 0.0f);
  EXPECT_EQ(Mathf::Max(0, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::Min(3, 2.5f), 2.5f);
  EXPECT_EQ(Mathf::Clamp(2.5f, 0, 2), 2.0f);
  EXPECT_EQ(Mathf::Clamp(-400.0f, -360, 360), -360.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Max({1.0f, 4.0f, -2.0f}), 4.0f);
  EXPECT_EQ(Mathf::Min({3, -1, 2}), -1);
  // An empty list yields 0 instead of reading a first element that does not exist.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, InterpolationClamps) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6.0f);
  EXPECT_EQ(Mathf::InverseLerp(0, 5, 2.5f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(0, 5, 10.0f), 1.0f);
  // Equal ends would mean a division by zero; the answer is 0.
  EXPECT_EQ(Mathf::InverseLerp(0, 0, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(1, 2, 5), 2.0f);
  EXPECT_EQ(Mathf::MoveTowards(1, -2, 0.5f), 0.5f);
}

TEST(Mathf, WrappingAndAngles) {
  struct Case {
    float t, length, repeat, pingPong;
  } cases[] = {{0.2f, 1, 0.2f, 0.2f}, {1.2f, 1, 0.2f, 0.8f}, {-0.25f, 1, 0.75f, 0.25f},
               {2.0f, 1, 0.0f, 0.0f}, {4.5f, 3, 1.5f, 1.5f}, {7.5f, 3, 1.5f, 1.5f}};
  // Repeat must floor, not truncate: -0.25 over 1 gives 0.75, where fmod would give -0.25.
  // PingPong has a period of twice the length, so 4.5 over 3 is on its way back at 1.5 and 7.5 is
  // on its way out again at 1.5.
  for (auto c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
  }
  EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  EXPECT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
  // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
  // MoveTowardsAngle, once the target is within reach, returns the target as given, so 10 and not
  // 370.
  EXPECT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance grows with the operands: 0.5 passes at a million, yet 0.00001 fails at 1.
  // Against zero even 1e-30 counts as different.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndStaysFinite) {
  float velocity = 0, value = 0;
  float largest = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // The velocity is passed by reference and carries the motion from frame to frame, so it has to
    // be reset before each separate run.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    largest = Mathf::Max(largest, value);
  }
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  EXPECT_LE(largest, 10.0f);

  // The speed limit holds, on the way and in the velocity.
  velocity = 0;
  value = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const float next = Mathf::SmoothDamp(value, 1000, velocity, 0.3f, 2, 1.0f / 60);
    // At 2 units a second one frame may cover 1/30 of a unit; the extra 0.1 percent absorbs
    // rounding.
    EXPECT_LE(next - value, 2.0f / 60 * 1.001f);
    value = next;
  }
  // After ten seconds the value is at most about 20 of 1000, so it is still cruising just under
  // the limit.
  EXPECT_LE(velocity, 2.0f);
  EXPECT_GT(velocity, 1.5f);

  // A paused game (no time, or almost none) changes nothing and makes no NaN.
  for (float dt : {0.0f, 1e-17f / 60}) {
    velocity = 0;
    // At rest on the target, deriving the velocity from distance over time would be 0 / 0 when dt
    // is zero. Here the result must be exact; the moving case below only has to stay finite.
    EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, Mathf::Infinity, dt), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 1;
    EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(4, 5, velocity, 0.3f, Mathf::Infinity, dt)));
    EXPECT_TRUE(std::isfinite(velocity));
  }

  velocity = 0;
  // From 350 the short way to 10 leads up to 370, hence the subtraction of 360.
  EXPECT_NEAR(Mathf::SmoothDampAngle(350, 10, velocity, 0.1f, Mathf::Infinity, 1) - 360, 10, 0.5f);
}

}  // namespace
}  // namespace engine
