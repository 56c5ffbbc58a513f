#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {

namespace {

// The trigonometry runs in double and rounds once at the end, so that whole angles give the nearest floats
// (Euler(0, 90, 0) is exactly a quarter turn to float precision) and read back as whole angles.

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

struct Exact {
  double x = 0, y = 0, z = 0, w = 1;

  static Exact From(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
  static Exact AboutAxis(double degrees, double ax, double ay, double az) {
    const double half = degrees * kDegToRad * 0.5;
    const double s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
  }

  Quaternion Rounded() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
  }
  /// Unit length, or the identity for a zero quaternion.
  Exact Unit() const {
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(length > 0.0)) return {};
    return {x / length, y / length, z / length, w / length};
  }

  friend Exact operator*(const Exact& a, const Exact& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
};

/// An angle in degrees as it reads back: in [0, 360), and never -0.
float ReadBackAngle(double radians) {
  double degrees = std::fmod(radians * kRadToDeg, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const float angle = static_cast<float>(degrees);
  return angle >= 360.0f ? 0.0f : angle + 0.0f;
}

/// The rotation whose columns are the unit, mutually perpendicular axes `right`, `up`, `forward`.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  const double m00 = right.x, m10 = right.y, m20 = right.z;
  const double m01 = up.x, m11 = up.y, m21 = up.z;
  const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  // Divide by the largest of the four possible denominators.
  const double trace = m00 + m11 + m22;
  Exact q;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4.0};
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {s / 4.0, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, s / 4.0, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, s / 4.0, (m10 - m01) / s};
  }
  return q.Unit().Rounded();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return (Exact::AboutAxis(y, 0, 1, 0) * Exact::AboutAxis(x, 1, 0, 0) * Exact::AboutAxis(z, 0, 0, 1))
      .Rounded();
}

Vector3 Quaternion::eulerAngles() const {
  const Exact q = Exact::From(*this).Unit();
  // The rotation matrix R = Ry(b) Rx(a) Rz(c) has R12 = -sin a, R10 = cos a sin c, R11 = cos a cos c,
  // R02 = sin b cos a, R22 = cos b cos a.
  const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
  const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
  const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
  const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  const double cosA = std::hypot(r10, r11);
  const double a = std::atan2(-r12, cosA);
  double b, c;
  if (cosA > 1e-6) {
    b = std::atan2(r02, r22);
    c = std::atan2(r10, r11);
  } else {
    // Looking straight up or down, only b - c (or b + c) is defined: all of it goes to y.
    const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double r01 = 2.0 * (q.x * q.y - q.w * q.z);
    b = r12 < 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    c = 0.0;
  }
  return {ReadBackAngle(a), ReadBackAngle(b), ReadBackAngle(c)};
}

Quaternion Quaternion::normalized() const { return Exact::From(*this).Unit().Rounded(); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const double length =
      std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!(length > 0.0)) return identity;
  return Exact::AboutAxis(angle, axis.x / length, axis.y / length, axis.z / length).Rounded();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  forward = forward.normalized();
  if (forward.sqrMagnitude() == 0.0f) return identity;
  Vector3 right = Vector3::Cross(upwards, forward);
  if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, forward);
  right = right.normalized();
  return FromAxes(right, Vector3::Cross(forward, right), forward);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.normalized();
  to = to.normalized();
  if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
  const double dot = Vector3::Dot(from, to);
  if (dot < -1.0 + 1e-6) {
    // Opposite directions: half a turn about any axis across them.
    Vector3 axis = Vector3::Cross(Vector3::right, from);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
    return AngleAxis(180.0f, axis);
  }
  // Half way between the identity and the double turn (axis sin θ, cos θ).
  const Vector3 axis = Vector3::Cross(from, to);
  return Exact{axis.x, axis.y, axis.z, 1.0 + dot}.Unit().Rounded();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // From the turn between them, which keeps its precision for small angles, unlike an arccosine.
  const Exact d = Exact::From(Inverse(a)) * Exact::From(b);
  const double sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return static_cast<float>(2.0 * std::atan2(sine, std::fabs(d.w)) * kRadToDeg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  Exact p = Exact::From(a).Unit(), q = Exact::From(b).Unit();
  double cosine = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
  if (cosine < 0.0) {
    q = {-q.x, -q.y, -q.z, -q.w};
    cosine = -cosine;
  }
  double wp = 1.0 - t, wq = t;
  if (cosine < 1.0 - 1e-9) {
    const double theta = std::acos(cosine);
    const double sine = std::sin(theta);
    wp = std::sin((1.0 - t) * theta) / sine;
    wq = std::sin(t * theta) / sine;
  }
  return Exact{wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w}
      .Unit()
      .Rounded();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t, wb = t * sign;
  return Exact{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
      .Unit()
      .Rounded();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
