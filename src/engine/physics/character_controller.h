#pragma once
// CharacterController: an upright capsule that moves by sweeping and sliding, outside the simulation.

#include "engine/physics/collider.h"

namespace engine {

/// Moves only when told to, at once: Move sweeps the capsule from where its transform stands, slides it
/// along what it meets, and sends OnControllerColliderHit for each collider touched. No gravity.
class CharacterController : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  /// Degrees: steeper ground is a wall.
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  /// The highest step the controller climbs while moving sideways.
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset) { stepOffset_ = offset > 0 ? offset : 0; }
  /// The gap the controller keeps from what it touches.
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width) { skinWidth_ = width > 0.0001f ? width : 0.0001f; }
  /// Moves shorter than this are not made at all.
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float distance) { minMoveDistance_ = distance > 0 ? distance : 0; }
  /// Whether other bodies and the controller's own triggers see it.
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool detect);

  /// Touched ground in the last Move.
  bool isGrounded() const { return (int(collisionFlags_) & int(CollisionFlags::Below)) != 0; }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  /// How fast the last Move went, from the distance it really made.
  Vector3 velocity() const { return velocity_; }

  CollisionFlags Move(Vector3 motion);

  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 ScaledCenter(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  bool ContainsPoint(Vector3 worldPoint) const override;

 private:
  friend Binding<CharacterController>;
  /// The capsule's radius and the distance between its caps' centres, at the transform's scale.
  void Capsule(float& radius, float& halfSegment) const;

  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
  float height_ = 2;
  float slopeLimit_ = 45;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;
  bool detectCollisions_ = true;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_ = Vector3::zero;
};

}  // namespace engine
