/*
 * Checks that seeded draws repeat, respect their bounds and spread evenly. Random holds one
 * generator state behind static functions, so each test seeds it before drawing and does not
 * depend on the order in which tests run. The fixed seeds also make the statistical checks give
 * the same outcome on every run.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Asks at compile time whether a call resolves. Int ranges leave out their top and float ranges
// may return it, so a mixed call must not compile and pick one silently.
template <class A, class B>
concept CanDrawRange = requires(A a, B b) {
  Random::Range(a, b);
};
static_assert(CanDrawRange<int, int>);
static_assert(CanDrawRange<float, float>);
static_assert(!CanDrawRange<int, float>);
static_assert(!CanDrawRange<float, int>);
static_assert(!CanDrawRange<double, double>);

// Interleaves several kinds of draw, so that state kept by one of them outside the seed would show
// up as a difference.
std::vector<float> Draws(int seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 20; ++i) {
    draws.push_back(Random::value());
    draws.push_back(float(Random::Range(-1000, 1000)));
    draws.push_back(Random::Range(0.8f, 1.1f));
    draws.push_back(Random::insideUnitSphere().x);
  }
  return draws;
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));
  EXPECT_EQ(Draws(0), Draws(0));
  Random::InitState(1);
  const float first = Random::value();
  Random::InitState(1);
  EXPECT_EQ(Random::value(), first);
}

TEST(Random, IntegerRangesLeaveOutTheirTop) {
  Random::InitState(3);
  std::set<int> seen, pair;
  for (int i = 0; i < 1000; ++i) {
    seen.insert(Random::Range(0, 3));
    pair.insert(Random::Range(-1, 1));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(pair, (std::set<int>{-1, 0}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, -5), 5);
  for (int i = 0; i < 1000; ++i) {
    // This range spans 2^32 - 1 values, which overflows int if the width is computed as a plain
    // difference.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(Random, FloatDrawsStayWithinTheirBounds) {
  Random::InitState(4);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = Mathf::Min(lowest, v);
    highest = Mathf::Max(highest, v);
    const float pitch = Random::Range(0.8f, 1.1f);
    ASSERT_GE(pitch, 0.8f);
    ASSERT_LE(pitch, 1.1f);
    // The squared length may pass 1 slightly through rounding.
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-6f);
    const Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  }
  // Ten thousand draws leave a chance of about 0.00005 of missing the lowest thousandth.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, DirectionsCoverTheSphere) {
  Random::InitState(5);
  Vector3 sum;
  int upper = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const Vector3 v = Random::onUnitSphere();
    sum += v;
    if (v.y > 0.5f) ++upper;  // a cap of a quarter of the sphere's area
  }
  // The mean of 20000 even directions is typically about 1 / sqrt(20000) = 0.007 long, so 0.02
  // leaves room while still exposing a bias.
  EXPECT_LT((sum / float(n)).magnitude(), 0.02f);
  EXPECT_NEAR(float(upper) / float(n), 0.25f, 0.02f);
}

}  // namespace
}  // namespace engine
