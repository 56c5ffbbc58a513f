/*
 * Moves, limits and measures vectors, with one template for each algorithm and thin Vector2 and
 * Vector3 members that forward to it. Only the signed angles differ by type, as each finds its
 * sign from its own cross product. Smoothing keeps its velocity in the caller's variable, which
 * must be passed back on the next call.
 */
#include "engine/math/vector.h"

#include <string>

#include "engine/core/errors.h"

namespace engine {

void math_detail::ThrowIndexError(const char* type, int index) {
  throw IndexOutOfRangeException(std::string("Invalid ") + type + " index " + std::to_string(index));
}

namespace {

// The same algorithms serve both vector types.

template <class V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
  V delta = target - current;
  float sqr = delta.sqrMagnitude();
  // The zero test also prevents a division by zero below. A negative step skips the snap, because
  // squaring would lose its sign, and moves away from the target.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta * (maxDistanceDelta / std::sqrt(sqr));
}

template <class V>
V ClampMagnitudeImpl(V v, float maxLength) {
  float sqr = v.sqrMagnitude();
  // A zero vector is never longer than the limit, so it skips the division. (3, 4) limited to 2.5
  // becomes (1.5, 2).
  return sqr > maxLength * maxLength ? v * (maxLength / std::sqrt(sqr)) : v;
}

template <class V>
float AngleImpl(V from, V to) {
  float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  return std::acos(Mathf::Clamp(V::Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// Mathf::SmoothDamp on the vector from the target, with the speed limit on its length.
template <class V>
V SmoothDampImpl(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // The speed limit moves target closer below, so the arrival test needs the real one.
  const V goal = target;
  const V change = ClampMagnitudeImpl(current - target, maxSpeed * smoothTime);
  target = current - change;

  const V temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  V output = target + (change + temp) * decay;

  // Arriving at the goal stops there, at rest.
  if (V::Dot(goal - current, output - goal) > 0.0f) {
    // The dot product is positive once output has passed the goal, as seen from current.
    output = goal;
    currentVelocity = V::zero;
  }
  return output;
}

}  // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
float Vector2::Angle(Vector2 from, Vector2 to) { return AngleImpl(from, to); }
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // Positive when the turn goes from +x toward +y: (1, 0) to (0, 1) has cross product 1 and gives
  // 90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
float Vector3::Angle(Vector3 from, Vector3 to) { return AngleImpl(from, to); }
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
