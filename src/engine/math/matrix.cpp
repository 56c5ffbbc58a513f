/*
 * Computes the matrices that move, turn, scale and project points, and undoes them. inverse() and
 * determinant() share one cofactor expansion, done in double and rounded to float at the end. TRS
 * starts from Rotate and rewrites its columns, while the projections fill in single elements.
 * Nothing here keeps state between calls.
 */
#include "engine/math/matrix.h"

#include <cmath>

namespace engine {

namespace {

/// The cofactor expansion of a 4×4 matrix, in double: its determinant and, unless that is zero, its inverse.
double Invert(const Matrix4x4& source, Matrix4x4* inverse) {
  // Both arrays run in column order, so c[0], c[4], c[8] and c[12] form the first row of the
  // adjugate.
  double a[16], c[16];
  for (int i = 0; i < 16; ++i) a[i] = source.m[i];
  c[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
         a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  c[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
         a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  c[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
         a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  c[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
          a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  const double det = a[0] * c[0] + a[1] * c[4] + a[2] * c[8] + a[3] * c[12];
  // The first row is enough for the determinant, so a null inverse stops here. Zero is tested
  // exactly, and leaves the output unwritten.
  if (inverse == nullptr || det == 0.0) return det;

  c[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
         a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  c[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
         a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  c[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
         a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  c[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
          a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  c[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
         a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  c[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
         a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  c[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
          a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  c[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
          a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  c[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
         a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  c[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
         a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  c[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
          a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  c[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
          a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  for (int i = 0; i < 16; ++i) inverse->m[i] = static_cast<float>(c[i] / det);
  return det;
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 result;
  // With a zero determinant, result stays the zero matrix it was constructed as.
  Invert(*this, &result);
  return result;
}

// Rounding can turn a tiny determinant into 0 although inverse() still succeeds: a uniform scale
// of 1e-16 has 1e-48, below the float range.
float Matrix4x4::determinant() const { return static_cast<float>(Invert(*this, nullptr)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  // The 1 lets column 3 translate the point. An affine matrix gives p.w = 1, so the divide changes
  // nothing.
  const Vector4 p = *this * Vector4(point.x, point.y, point.z, 1);
  return Vector3(p) / p.w;
}

// Needs a unit quaternion, as nothing here normalises it. Each braced group is a column, the image
// of one axis: a quarter turn about z has zz = wz = 1, so column 0 is (0, 1, 0) and +x lands on
// +y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {{1 - (yy + zz), xy + wz, xz - wy, 0},
          {xy - wz, 1 - (xx + zz), yz + wx, 0},
          {xz + wy, yz - wx, 1 - (xx + yy), 0},
          {0, 0, 0, 1}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts along
  // the axes before they are turned.
  r.SetColumn(0, r.GetColumn(0) * scale.x);
  r.SetColumn(1, r.GetColumn(1) * scale.y);
  r.SetColumn(2, r.GetColumn(2) * scale.z);
  r.SetColumn(3, {position.x, position.y, position.z, 1});
  return r;
}

// Each pair of bounds must differ, since their difference is a divisor. With left 0 and right 800,
// x is scaled by 0.0025 and shifted by -1, taking 0 to -1 and 800 to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 o = identity;
  o(0, 0) = 2.0f / (right - left);
  o(1, 1) = 2.0f / (top - bottom);
  o(2, 2) = -2.0f / (zFar - zNear);
  o(0, 3) = -(right + left) / (right - left);
  o(1, 3) = -(top + bottom) / (top - bottom);
  o(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return o;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  p(0, 0) = cotangent / aspect;
  p(1, 1) = cotangent;
  p(2, 2) = -(zFar + zNear) / (zFar - zNear);
  p(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // This row makes w equal -z, the distance ahead of the eye, so element (3, 3) must stay 0. With
  // zNear 1 and zFar 3, z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
  p(3, 2) = -1.0f;
  return p;
}

}  // namespace engine
