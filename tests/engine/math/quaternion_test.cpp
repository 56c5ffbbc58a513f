/*
 * Checks how rotations are built, combined, read back as Euler angles and interpolated. Two
 * helpers do the approximate comparing: one compares Euler triples axis by axis with wrap-around,
 * the other measures the angle between two rotations. Choose between them with care, since
 * different triples can describe one rotation. Vectors and quaternions are also compared with
 * their own equality operators, which for vectors allow a small distance.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/printers.h"

namespace engine {
namespace {

/// Equal as angles, so that 359.99999 reads as 0.
::testing::AssertionResult SameAngles(Vector3 a, Vector3 b) {
  // Each axis is compared by its shortest difference, but the triples must still match axis by
  // axis: (180, 0, 0) and (0, 180, 180) fail here although they are the same rotation.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(Mathf::DeltaAngle(a[i], b[i])) > 1e-3f) {
      return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                           << ", " << b.y << ", " << b.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

/// Equal as rotations: q and -q turn alike.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 1e-3f) {
  const float angle = Quaternion::Angle(a, b);
  // A NaN angle fails this comparison and so is reported as a failure.
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << angle << " degrees apart";
}

TEST(Quaternion, AxesTurnAsInALeftHandedWorld) {
  EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
  EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
  EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
  // A zero axis names no direction, so the result is no turn at all.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity);
  EXPECT_EQ(Quaternion() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // In a product the right-hand factor acts first, so this turns 50 about z, then 30 about x, then
  // 40 about y. The stepwise version below applies the same three turns to a vector one at a time.
  const Quaternion composed =
      Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), composed));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(30, 40, 50)), composed));
  const Vector3 v(1, 2, 3);
  const Vector3 stepwise =
      Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v));
  EXPECT_EQ(Quaternion::Euler(30, 40, 50) * v, stepwise);
}

TEST(Quaternion, EulerAnglesReadBackInTheirRanges) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{110, -90, -180}, {70, 90, 0}}, {{0, 0, 0}, {0, 0, 0}},
      {{-30, 0, 0}, {330, 0, 0}},      {{10, 20, 30}, {10, 20, 30}},
      {{0, -90, 0}, {0, 270, 0}},      {{0, 0, -45}, {0, 0, 315}},
      {{0, 370, 0}, {0, 10, 0}},       {{180, 0, 0}, {0, 180, 180}},
      {{90, 30, 0}, {90, 30, 0}},  // straight down: all of the turn goes to y
      {{-90, 0, 40}, {270, 40, 0}},
  };
  for (const Case& c : cases) {
    // An x beyond 90 is folded back: for (110, -90, -180), x becomes 180 - 110 = 70 while y and z
    // each gain 180, giving (70, 90, 0). With x at 90 or -90 the y and z turns share one axis, so
    // the 40 given as z in the last row reads back as y.
    EXPECT_TRUE(SameAngles(Quaternion::Euler(c.in).eulerAngles(), c.out))
        << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
  }
}

TEST(Quaternion, EulerAnglesDescribeTheSameRotation) {
  // The grid covers 17 * 9 * 13 = 1989 rotations and includes x at -90 and 90, where y and z
  // cannot be told apart.
  for (float x = -180; x <= 180; x += 22.5f) {
    for (float y = -180; y <= 180; y += 45) {
      for (float z = -180; z <= 180; z += 30) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
          EXPECT_GE(angle, 0.0f);
          // The upper bound is strict. A tiny negative angle plus 360 can round to exactly 360 in
          // float, which has to come out as 0 or stay below.
          EXPECT_LT(angle, 360.0f);
        }
        EXPECT_TRUE(e.x <= 90 || e.x >= 270) << e.x;
        // The angles read back often differ from x, y and z, so the rotations are compared
        // instead, with a looser tolerance than the default.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01f)) << x << " " << y << " " << z;
      }
    }
  }
}

// A knob set with Euler(a, -90, -180) turns about x only; the puzzle's checks need y to read 90 or 270
// exactly.
TEST(Quaternion, KnobAnglesReadBackWholeDegrees) {
  // For a = -30 the cosine is positive and the reading is (330, 270, 180). For a = -120 it is
  // negative, so x is 180 + 120 = 300, y is 90 and z is 0.
  for (float a = -360; a <= 0; a += 7.5f) {
    const Vector3 e = Quaternion::Euler(a, -90, -180).eulerAngles();
    const bool upright = std::cos(a * Mathf::Deg2Rad) > 0;
    // At -90 and -270 the whole turn goes to y, so neither 90 nor 270 can be expected there.
    if (std::fabs(std::cos(a * Mathf::Deg2Rad)) < 1e-3f) continue;  // straight up or down
    // This comparison is exact: a y of 269.99997 fails.
    EXPECT_EQ(e.y, upright ? 270.0f : 90.0f) << a;
    EXPECT_TRUE(SameAngles(e, {upright ? a : 180 - a, e.y, upright ? 180.0f : 0.0f})) << a;
  }
}

TEST(Quaternion, LookAndFromTo) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
  // The up vector is not perpendicular to the view direction and serves only as a hint. Forward
  // must match exactly in direction, right must be perpendicular to the hint, and the resulting up
  // only has to lean towards it.
  const Quaternion look = Quaternion::LookRotation(Vector3(1, 2, 3), Vector3(0, 1, 1));
  EXPECT_EQ(look * Vector3::forward, Vector3(1, 2, 3).normalized());
  EXPECT_NEAR(Vector3::Dot(look * Vector3::right, Vector3(0, 1, 1)), 0.0f, 1e-6f);
  EXPECT_GT(Vector3::Dot(look * Vector3::up, Vector3(0, 1, 1)), 0.0f);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // Looking straight up must still give a usable turn, and the length of 2 must not matter.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::up * 2) * Vector3::forward, Vector3::up);

  struct Case {
    Vector3 from, to;
  } cases[] = {{Vector3::up, Vector3::right},       {Vector3::up, Vector3(0.1f, 1, 0)},
               {Vector3::up, Vector3::up},          {Vector3::up, Vector3::down},
               {Vector3::right, Vector3::left * 3}, {Vector3(1, 2, 3), Vector3(-3, 1, 0.5f)}};
  // Opposite vectors have a zero cross product, so those rows need an axis chosen some other way.
  // Lengths must not matter either, as in left * 3.
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_EQ(q * c.from.normalized(), c.to.normalized());
    // Many rotations carry one vector onto the other; an angle equal to the one between them
    // proves this is the smallest, with no added twist.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-3f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortWay) {
  const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 50, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // The turn from 10 to 90 is 80 degrees, so twice that from the start is 10 + 160 = 170.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 170, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.5f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 50, 0)));
  // From 350 to 10 degrees goes through 0, not 180, even with the far sign of the same rotation.
  const Quaternion far = Quaternion::Euler(0, 10, 0);
  const Quaternion farNegated(-far.x, -far.y, -far.z, -far.w);
  EXPECT_TRUE(
      SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), farNegated, 0.5f), Quaternion::identity));
  EXPECT_TRUE(
      SameRotation(Quaternion::Lerp(Quaternion::Euler(0, 350, 0), farNegated, 0.5f), Quaternion::identity));
  // Equal ends are an edge case: the usual slerp weights divide by the sine of the angle between
  // them, which is zero.
  EXPECT_EQ(Quaternion::Slerp(a, a, 0.3f), a);

  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0)));
  // Only 80 degrees separate the two, so a step of 100 stops at the target.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 100), b);
  EXPECT_EQ(Quaternion::RotateTowards(a, a, 1), a);
}

TEST(Quaternion, AngleInverseAndNormalising) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 40)), 30.0f, 1e-4f);
  // The cosine of half this angle differs from 1 by about 4e-9, which a float cannot hold. An arc
  // cosine of the dot product would therefore read 0 and miss the tolerance.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 0.01f)), 0.01f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 1e-4f);
  const Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
  EXPECT_EQ(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  // Zero length cannot be divided out; the fallback is identity, whereas a zero vector stays zero
  // when normalised.
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
  EXPECT_FLOAT_EQ(Quaternion::Dot(Quaternion(0, 3, 0, 4).normalized(), Quaternion(0, 0.6f, 0, 0.8f)), 1.0f);
  // One degree puts the dot product only about 4e-5 below 1, so equality must be tighter than
  // that.
  EXPECT_NE(Quaternion::Euler(0, 0, 1), Quaternion::identity);
}

}  // namespace
}  // namespace engine
