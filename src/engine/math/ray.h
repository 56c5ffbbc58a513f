#pragma once
// Ray and Plane: what a camera casts into the scene and what a cast travels along.

#include "engine/math/vector.h"

namespace engine {

/// A half-line; the direction is normalised on construction, a zero one stays zero.
struct Ray {
  Vector3 origin;
  Vector3 direction;
  Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction;
  Ray2D() = default;
  Ray2D(Vector2 origin_, Vector2 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A plane through the points p with Dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal;
  float distance = 0;
  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  /// Where `ray` meets the plane: false (and `enter` 0) when it runs parallel or points away.
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float from = -Vector3::Dot(ray.origin, normal) - distance;
    if (along == 0) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
};

}  // namespace engine
