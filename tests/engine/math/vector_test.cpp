/*
 * Checks equality, normalising, conversion, indexing, interpolation and geometry for the two-,
 * three- and four-component vectors. The equality operator tolerates a tiny distance, so EXPECT_EQ
 * on vectors here is approximate, and its limit is pinned down by the first test. Where a zero
 * vector or a zero time step would lead to a division by zero, the tests demand a defined, finite
 * result.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/math/printers.h"

namespace engine {
namespace {

TEST(Vector, EqualityIsWithinOneHundredThousandth) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
  EXPECT_EQ(Vector3(0, 0, 0), Vector3(6e-6f, 6e-6f, 0));  // 8.5e-6 apart
  // Each component is off by only 8e-6, under the limit, yet the vectors differ: it is the length
  // of the difference that counts, not each axis.
  EXPECT_NE(Vector3(0, 0, 0), Vector3(8e-6f, 8e-6f, 0));  // 1.13e-5 apart
  EXPECT_EQ(Vector2(5, 5), Vector2(5.000005f, 5));
  EXPECT_NE(Vector2(5, 5), Vector2(5.0001f, 5));
  EXPECT_NE(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 1e-4f));
}

TEST(Vector, NormalisingZeroGivesZero) {
  EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
  // A length of 1e-6 is already too short to have a direction, so the result is zero and not (1,
  // 0, 0).
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
  EXPECT_EQ(Vector2::zero.normalized(), Vector2::zero);
  Vector3 v(0, 3, 4);
  v.Normalize();
  EXPECT_EQ(v, Vector3(0, 0.6f, 0.8f));
  EXPECT_FLOAT_EQ(Vector3(0, 3, 4).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().magnitude(), 1.0f);
}

TEST(Vector, AxesAreLeftHandedWithYUp) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(-Vector3::forward, Vector3::back);
  EXPECT_EQ(Vector3::down + Vector3::left, Vector3(-1, -1, 0));
}

TEST(Vector, ConversionsBetweenSizes) {
  // Copy initialisation compiles only if the conversion is implicit. Growing fills with 0, for w
  // as well, and shrinking drops the extra components.
  Vector3 fromPlane = Vector2(1, 2);
  EXPECT_EQ(fromPlane, Vector3(1, 2, 0));
  Vector2 flat = Vector3(1, 2, 3);
  EXPECT_EQ(flat, Vector2(1, 2));
  Vector4 wide = Vector3(1, 2, 3);
  EXPECT_EQ(wide, Vector4(1, 2, 3, 0));
  Vector3 narrow = Vector4(1, 2, 3, 4);
  EXPECT_EQ(narrow, Vector3(1, 2, 3));
  // Passing Vector2 here relies on the same implicit conversion.
  EXPECT_EQ(Vector3::Distance(Vector2(0, 0), Vector2(3, 4)), 5.0f);
}

TEST(Vector, IndexingIsChecked) {
  Vector3 v(1, 2, 3);
  v[2] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
  EXPECT_THROW(v[3], IndexOutOfRangeException);
  // A negative index must be refused as well, not only one past the end.
  EXPECT_THROW(v[-1], IndexOutOfRangeException);
  EXPECT_THROW(Vector2()[2], IndexOutOfRangeException);
  EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
}

TEST(Vector, InterpolationAndLimits) {
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3(2, 4, 6), 3.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3(2, 4, 6), -1.0f), Vector3(-2, -4, -6));
  EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2::one, -1.0f), Vector2::zero);

  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  // Start and target coincide, so dividing by the distance between them would give NaN.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::one, Vector3::one, 0), Vector3::one);

  // A length of 50 is scaled by 5 / 50. The shorter vector on the next line stays as it is and is
  // not stretched to the limit.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 30, 40), 5), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0.3f, 0.4f), 5), Vector3(0, 0.3f, 0.4f));
  EXPECT_EQ(Vector2::ClampMagnitude(Vector2(-2, 0), 1), Vector2(-1, 0));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 2, 0)), Vector3(1, 2, -2));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 2, 0)), Vector3(3, 5, 0));
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(-1, 1, 2)), Vector3(-1, 2, 6));
}

TEST(Vector, AnglesAndProjections) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::right), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3(1, 1, 0)), 45.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::down), 180.0f);
  // No angle is defined against a zero vector; the answer is 0, not NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::up, Vector3::zero), 0.0f);
  // The sign tells whether the cross product of from and to points along the axis: right cross
  // forward is (0, -1, 0), against up, hence -90.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);

  const Vector3 slope = Vector3(1, 1, 0).normalized();
  // The length of the target vector must cancel out: the dot product is 8, divided by the squared
  // length 16 is 0.5, and 0.5 * 4 = 2.
  EXPECT_EQ(Vector3::Project(Vector3(2, 0, 5), Vector3::right * 4), Vector3(2, 0, 0));
  EXPECT_EQ(Vector3::Project(Vector3(2, 0, 5), Vector3::zero), Vector3::zero);
  // The part along the normal is (0.5, 0.5, 0); taking it from (1, 0, 0) leaves (0.5, -0.5, 0).
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 0, 0), slope), Vector3(0.5f, -0.5f, 0));
  EXPECT_NEAR(Vector3::Dot(Vector3::ProjectOnPlane(Vector3(3, -2, 7), slope), slope), 0.0f, 1e-6f);
  // The vector loses twice its part along the normal: y goes from -1 to -1 + 2 = 1.
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
}

TEST(Vector, SmoothDampSettlesOnTheTarget) {
  Vector3 velocity, position;
  const Vector3 target(4, -3, 0);
  for (int frame = 0; frame < 600; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60);
    // The motion starts at the origin, so a positive dot product with the target means the
    // position has gone past it.
    EXPECT_LE(Vector3::Dot(position - target, target), 1e-4f) << "overshot at frame " << frame;
  }
  // Ten seconds are 40 smoothing times, enough for both values to fall within the equality
  // tolerance.
  EXPECT_EQ(position, target);
  EXPECT_EQ(velocity, Vector3::zero);

  Vector2 velocity2;
  const Vector2 step = Vector2::SmoothDamp(Vector2::zero, Vector2(100, 0), velocity2, 0.25f, 1, 0.5f);
  // The limit works by shortening the distance still to be covered to 1 * 0.25, so even this long
  // step of half a second cannot go beyond that.
  EXPECT_LE(step.magnitude(), 1 * 0.25f);  // the speed times the smoothing time
  // The step above left a velocity behind, which would disturb the check at rest.
  velocity2 = Vector2::zero;
  EXPECT_EQ(Vector2::SmoothDamp(Vector2::one, Vector2::one, velocity2, 0.25f, 1, 0), Vector2::one);
  // With a time step of 0, a velocity derived from distance over time would be NaN.
  EXPECT_TRUE(IsFinite(Vector3(velocity2)));
}

TEST(Vector, FinitenessTest) {
  EXPECT_TRUE(IsFinite(Vector3(1, 2, 3)));
  EXPECT_FALSE(IsFinite(Vector3(1, std::nanf(""), 3)));
  EXPECT_FALSE(IsFinite(Vector2(Mathf::Infinity, 0)));
}

}  // namespace
}  // namespace engine
