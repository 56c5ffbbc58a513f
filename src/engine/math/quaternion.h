#pragma once

#include "engine/math/vector.h"

namespace engine {

/// A rotation. Positive angles turn counter-clockwise seen looking along the axis, as the camera looks along
/// +z at a positive z turn (the world is left-handed). Euler angles are degrees applied z first, then x, then
/// y, each about a world axis.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static const Quaternion identity;

  /// The identity rotation.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  constexpr float& operator[](int i) {
    if (i == 0) return x;
    if (i == 1) return y;
    if (i == 2) return z;
    if (i == 3) return w;
    math_detail::ThrowIndexError("Quaternion", i);
  }
  constexpr float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

  /// The rotation as Euler angles, each in [0, 360), x in 0..90 or 270..360:
  /// Euler(110, -90, -180) reads back as (70, 90, 0).
  Vector3 eulerAngles() const;
  /// Unit length; a zero quaternion normalises to the identity.
  Quaternion normalized() const;
  void Normalize() { *this = normalized(); }

  /// First `b`, then `a`.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  constexpr Quaternion& operator*=(Quaternion q) { return *this = *this * q; }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
  }
  /// Equal when they are (almost) the same rotation with the same sign.
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  /// `angle` degrees about `axis`; a zero axis gives the identity.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  /// Turns +z to `forward` and +y as near to `upwards` as it can go. A zero `forward` gives the identity; one
  /// along `upwards` gives the shortest turn from +z.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
  /// The shortest turn from one direction to the other.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// The opposite turn of a unit quaternion.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// The angle in degrees of the turn from `a` to `b`, 0..180.
  static float Angle(Quaternion a, Quaternion b);
  /// Along the shortest arc at constant speed; `t` is clamped to 0..1.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Along the shortest arc, faster in the middle; `t` is clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Turns `from` toward `to` by at most `maxDegreesDelta`, never past it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

inline bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
