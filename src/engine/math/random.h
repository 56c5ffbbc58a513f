#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

/// The engine's one stream of random numbers: the same seed gives the same draws on every machine and run.
/// Until it is seeded, it starts from seed 1.
struct Random {
  static void InitState(int seed);

  /// From `min` up to but not including `max`: Range(0, 3) gives 0, 1 or 2. `max <= min` gives `min`.
  static int Range(int min, int max);
  /// From `min` to `max`, both included.
  static float Range(float min, float max);
  /// Two ints or two floats: a mix would leave unclear which of the two forms is meant.
  template <class A, class B>
  static void Range(A, B) = delete;

  /// In 0..1, both included.
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  /// Any orientation, all equally likely.
  static Quaternion rotation();
};

}  // namespace engine
