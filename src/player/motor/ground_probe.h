#pragma once

#include "engine/script.h"

namespace player {

class PlayerController;

/// How a rigidbody character learns whether it stands on something, where, and on what. The motor body
/// asks once per physics step; the variants differ only in the shape they cast down the object's up axis.
class GroundProbe : public MonoBehaviour {
 public:
  LayerMask groundMask = 1;
  Vector3 offset;         ///< cast origin, local to the probe's object
  float radius = 0.45f;   ///< box half size or sphere radius
  float distance = 1.1f;  ///< reach below the origin
  RaycastHit hit;         ///< the last cast; on a miss it reads flat ground at the full reach
  bool isGrounded = false;

  /// Casts, stores `hit` and `isGrounded`, and returns `isGrounded`.
  virtual bool CheckGround() = 0;

  void SetRadius(float value) { radius = Mathf::Max(0.0f, value); }
  void SetDistance(float value) { distance = Mathf::Max(0.0f, value); }
  void OnValidate() {
    SetRadius(radius);
    SetDistance(distance);
  }

  Vector3 hitPoint() const { return hit.point; }
  Vector3 hitNormal() const { return hit.normal; }
  float hitDistance() const { return hit.distance; }
  Ref<Collider> hitCollider() const { return hit.collider; }
  void SetHitPoint(Vector3 point) { hit.point = point; }
  void SetHitNormal(Vector3 normal) { hit.normal = normal; }
  void SetHitDistance(float value) { hit.distance = value; }

 protected:
  Vector3 Origin() const { return transform()->TransformPoint(offset); }
  Vector3 Down() const { return -transform()->up(); }
  /// Stores the cast's outcome; a miss leaves no stale ground in `hit`.
  bool Store(bool found, Vector3 origin);
};

/// The box variant: a cube of half size `radius`, upright unless it follows the object's rotation.
class BoxGroundProbe : public GroundProbe {
 public:
  bool ignoreRotation = true;
  bool CheckGround() override;
};

/// The ray variant: `radius` plays no part, and the ray reaches the whole `distance`.
class RayGroundProbe : public GroundProbe {
 public:
  bool CheckGround() override;
};

/// The player's probe: a sphere that also keeps the player script's grounded flag and tells the figure
/// once when the character leaves the ground.
class SphereGroundProbe : public GroundProbe {
 public:
  Ref<PlayerController> player;
  bool leftGroundNotified = false;

  void Start();
  bool CheckGround() override;
};

}  // namespace player
