#pragma once

#include "engine/math/vector.h"

namespace engine {

/// An axis-aligned box in the world, kept as its centre and its half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< Half the size.

  constexpr Bounds() = default;
  /// Note: the full size, not the extents.
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// Points on the faces are inside.
  constexpr bool Contains(Vector3 point) const {
    const Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
  }
  /// Boxes that touch intersect.
  constexpr bool Intersects(Bounds other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
  }
  /// The nearest point in or on the box; a point inside is its own.
  constexpr Vector3 ClosestPoint(Vector3 point) const {
    return Vector3::Max(min(), Vector3::Min(point, max()));
  }
  constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

  /// Grows to take in `point`.
  constexpr void Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(Bounds other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  /// Grows the size by `amount` on every axis.
  constexpr void Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

  /// Same centre and extents, within 1e-5 as vectors are.
  friend constexpr bool operator==(Bounds p, Bounds q) {
    return p.center == q.center && p.extents == q.extents;
  }
};

}  // namespace engine
