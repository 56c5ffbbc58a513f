/*
 * Checks rectangles, boxes, colours and 4x4 matrices against values worked out by hand. The edge
 * rules differ between the shapes: a Rect leaves out its maximum edges, while Bounds includes its
 * faces. The matrix tests tie the matrix functions to the quaternion and vector operations they
 * must agree with, then check projection by mapping corners of the view volume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/printers.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(Rect, ContainsItsMinimumEdgesButNotItsMaximumOnes) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {{{10, 20}, true},  {{39.9f, 59.9f}, true}, {{40, 30}, false},
               {{20, 60}, false}, {{9.9f, 30}, false},    {{25, 19.9f}, false}};
  // Because the maximum edges are left out, two rectangles that share an edge never both contain a
  // point on it.
  for (auto c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  EXPECT_TRUE(r.Contains(Vector3(15, 25, -100)));  // a world point is tested by x and y

  EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // shares an edge only
  EXPECT_FALSE(r.Overlaps(Rect(0, 0, 5, 5)));
}

TEST(Bounds, BoxQueries) {
  // The constructor takes a centre and a full size, while extents holds half of it: a size of (2,
  // 4, 6) gives (1, 2, 3).
  Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_TRUE(b.Contains(Vector3(2, 4, 6)));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_FALSE(b.Contains(Vector3(1, 4.1f, 1)));

  EXPECT_EQ(b.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1));
  // Each axis is clamped to the box on its own: (5, -1, 3) becomes (2, 0, 3). The offset (3, -1,
  // 0) then gives the squared distance 9 + 1 = 10 below.
  EXPECT_EQ(b.ClosestPoint(Vector3(5, -1, 3)), Vector3(2, 0, 3));
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, -1, 3)), 10.0f);

  // The box reaches x = 2 and the other starts at 3 - 1 = 2. Moved to 3.5 it starts at 2.5 and
  // leaves a gap.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 2, 3), Vector3(2, 2, 2))));  // touching faces
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(3.5f, 2, 3), Vector3(2, 2, 2))));

  // From here on each step changes b, so the order of the calls and their expectations matters.
  b.Encapsulate(Vector3(-2, 1, 1));
  EXPECT_EQ(b.min(), Vector3(-2, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.min(), Vector3(-2, 0, -0.5f));
  EXPECT_EQ(b.max(), Vector3(2, 10.5f, 6));
  // The amount is added to the full size, so each side moves by half of it: the minimum x goes
  // from -2 to -3.
  b.Expand(2);
  EXPECT_EQ(b.min(), Vector3(-3, -1, -1.5f));
}

TEST(Color, MixesAndConverts) {
  EXPECT_EQ(Color(0.5f, 0.25f, 1), Color(0.5f, 0.25f, 1, 1));
  // A default colour is fully transparent, whereas the three-value constructor sets alpha to 1.
  EXPECT_EQ(Color(), Color::clear);
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), Color(2, 0, 0, 2));
  // Arithmetic includes alpha and does not clamp: 1 * 0.5 + 1 = 1.5.
  EXPECT_EQ(Color::red * 0.5f + Color::green, Color(0.5f, 1, 0, 1.5f));
  EXPECT_EQ(Color(2, 1, 1) * Color(0.5f, 0.5f, 0, 0), Color(1, 0.5f, 0, 0));

  const Color32 bytes = Color(1.5f, 0.5f, -1, 0.2f);  // clamped, then rounded to the nearest byte
  // 0.5 * 255 is 127.5 and becomes 128; 0.2 * 255 is 51.
  EXPECT_EQ(bytes, Color32(255, 128, 0, 51));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
  // Converting NaN to a byte is undefined in C++, so the channel must be turned into 0 first.
  EXPECT_EQ(Color32(Color(std::nanf(""), 0, 0, 1)), Color32(0, 0, 0, 255));
}

TEST(Matrix4x4, TransformsAsPositionRotationAndScale) {
  const Vector3 position(1, 2, 3), scale(2, -1, 0.5f);
  const Quaternion rotation = Quaternion::Euler(10, 20, 30);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 p(4, -5, 6);
  // Scale acts first, then rotation, then position. MultiplyVector below leaves out the position.
  EXPECT_EQ(m.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p));
  EXPECT_EQ(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
  EXPECT_EQ(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
  EXPECT_EQ(Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale), m);
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  // Column 3 starts at index 3 * 4 = 12; the two-argument form takes the row first.
  EXPECT_EQ(m[12], 1.0f);  // stored by columns
  EXPECT_EQ(m(0, 3), 1.0f);
  EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));

  EXPECT_EQ(m * m.inverse(), Matrix4x4::identity);
  EXPECT_EQ(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
  // A rotation contributes 1, so the determinant is the product of the scales: 2 * -1 * 0.5 = -1.
  EXPECT_FLOAT_EQ(m.determinant(), -1.0f);
  // Flattening y cannot be undone; the zero matrix marks that there is no inverse.
  EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
  EXPECT_THROW(m(4, 0), IndexOutOfRangeException);
  EXPECT_THROW(m[16], IndexOutOfRangeException);
}

TEST(Matrix4x4, ProjectionsMapTheirVolumeToClipSpace) {
  // A mirrored projection flips x alone.
  const Matrix4x4 mirrored = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100) * Matrix4x4::Scale(Vector3(-1, 1, 1));
  // The view looks down negative z, so the near plane lies at z = -0.1 and maps to -1. The
  // mirroring matrix stands on the right and therefore acts before the projection.
  EXPECT_EQ(mirrored.MultiplyPoint(Vector3(4, 3, -0.1f)), Vector3(-1, 1, -1));

  const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
  EXPECT_EQ(ortho.MultiplyPoint(Vector3(-4, -3, -0.1f)), Vector3(-1, -1, -1));
  EXPECT_EQ(ortho.MultiplyPoint(Vector3(4, 3, -100)), Vector3(1, 1, 1));

  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 10);
  // With a 90 degree field the half height equals the distance, and the aspect of 2 doubles the
  // half width: (2, 1) at distance 1 and (20, 10) at distance 10. Both reach the edge only if
  // MultiplyPoint divides by w.
  EXPECT_EQ(perspective.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));
  EXPECT_EQ(perspective.MultiplyPoint(Vector3(-20, -10, -10)), Vector3(-1, -1, 1));
}

}  // namespace
}  // namespace engine
