#pragma once

#include "engine/script.h"

namespace player {

/// The vector functions the character kit shares.
struct KitMath {
  static Vector3 Flatten(Vector3 v) { return {v.x, 0, v.z}; }
  /// The input turned to the camera's heading, ignoring its tilt.
  static Vector3 CameraRelative(const Ref<Transform>& camera, Vector3 input) {
    const Vector3 forward = camera->forward();
    return Quaternion::LookRotation({forward.x, 0, forward.z}) * input;
  }
  /// 0 to 1 and back over `duration`, easing in and out.
  static float SineEase(float t, float duration) {
    return (1 - Mathf::Cos(t * 3.1415927f / duration)) * 0.5f;
  }
  /// One wrap only: a > 360 loses 360, a < 0 gains it.
  static float WrapAngle(float a) {
    if (a > 360) return a - 360;
    if (a < 0) return a + 360;
    return a;
  }
};

}  // namespace player
