#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

/// A 4×4 transform acting on column vectors: (A * B) applies B first. Stored by columns, the order in which
/// save data lists it (m00, m10, m20, m30, m01, …).
struct Matrix4x4 {
  float m[16] = {};

  static const Matrix4x4 zero, identity;

  /// The zero matrix.
  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
  }

  /// Element at row `row`, column `column`, each 0..3.
  constexpr float& operator()(int row, int column) { return (*this)[Index(row, column)]; }
  constexpr float operator()(int row, int column) const { return (*this)[Index(row, column)]; }
  /// Element `index` in column order, 0..15.
  constexpr float& operator[](int index) {
    if (index < 0 || index >= 16) math_detail::ThrowIndexError("Matrix4x4", index);
    return m[index];
  }
  constexpr float operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

  constexpr Vector4 GetColumn(int i) const {
    return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
  }
  constexpr Vector4 GetRow(int i) const {
    return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
  }
  constexpr void SetColumn(int i, Vector4 v) {
    for (int row = 0; row < 4; ++row) (*this)(row, i) = v[row];
  }
  constexpr void SetRow(int i, Vector4 v) {
    for (int column = 0; column < 4; ++column) (*this)(i, column) = v[column];
  }

  /// The zero matrix when this one has no inverse.
  Matrix4x4 inverse() const;
  constexpr Matrix4x4 transpose() const {
    Matrix4x4 t;
    for (int i = 0; i < 4; ++i) t.SetRow(i, GetColumn(i));
    return t;
  }
  float determinant() const;

  /// With the perspective divide.
  Vector3 MultiplyPoint(Vector3 point) const;
  /// For an affine matrix: rotation, scale and translation, no divide.
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + Vector3((*this)(0, 3), (*this)(1, 3), (*this)(2, 3));
  }
  /// Rotation and scale only.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
  }

  friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {Vector4::Dot(a.GetRow(0), v), Vector4::Dot(a.GetRow(1), v), Vector4::Dot(a.GetRow(2), v),
            Vector4::Dot(a.GetRow(3), v)};
  }
  friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    for (int i = 0; i < 4; ++i) product.SetColumn(i, a * b.GetColumn(i));
    return product;
  }
  /// Column by column, within 1e-5 as vectors are.
  friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i) {
      if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
    }
    return true;
  }

  static constexpr Matrix4x4 Translate(Vector3 v) {
    Matrix4x4 t = MakeIdentity();
    t.SetColumn(3, {v.x, v.y, v.z, 1});
    return t;
  }
  static Matrix4x4 Rotate(Quaternion q);
  static constexpr Matrix4x4 Scale(Vector3 v) {
    Matrix4x4 s;
    s(0, 0) = v.x;
    s(1, 1) = v.y;
    s(2, 2) = v.z;
    s(3, 3) = 1;
    return s;
  }
  /// Scale, then rotation, then translation.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  // Projections in the drawing library's clip space: x, y and z from -1 to 1, the eye looking along -z.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  /// `fov` is the vertical field of view in degrees.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

 private:
  static constexpr int Index(int row, int column) {
    if (row < 0 || row >= 4 || column < 0 || column >= 4)
      math_detail::ThrowIndexError("Matrix4x4", column * 4 + row);
    return column * 4 + row;
  }
  static constexpr Matrix4x4 MakeIdentity() {
    Matrix4x4 i;
    i.m[0] = i.m[5] = i.m[10] = i.m[15] = 1;
    return i;
  }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity = Matrix4x4::MakeIdentity();

}  // namespace engine
