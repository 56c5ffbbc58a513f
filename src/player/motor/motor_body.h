#pragma once

#include "engine/script.h"
#include "player/motor/ground_probe.h"

namespace player {

/// The physics half of the character kit. Beside a Rigidbody, a collider and a ground probe it turns
/// requests (move at a velocity, turn toward a direction, leave the ground at a speed) into velocity
/// changes within speed, slope and fall limits, relative to a moving platform under the feet. Every
/// change goes through Rigidbody.AddForce; the velocity is never assigned.
class MotorBody : public MonoBehaviour {
 public:
  // Settings; each setter stores 0 or more.
  float maxSpeed = 8;  ///< horizontal, relative to the ground
  float maxFallSpeed = 15;
  bool surfaceGravity = true;  ///< the motor pulls the body toward the ground surface itself
  float gravity = 25;
  float slopeLimit = 45;  ///< degrees
  float steepSlopeGravityFactor = 1;

  // Found at Awake.
  Ref<Rigidbody> body;
  Ref<GroundProbe> probe;

  Vector3 groundNormal = Vector3::up;
  float groundAngle = 0;   ///< degrees between up and groundNormal
  Vector3 groundVelocity;  ///< of a kinematic body under the feet, horizontal only

  void SetMaxSpeed(float value) { maxSpeed = Mathf::Max(0.0f, value); }
  void SetMaxFallSpeed(float value) { maxFallSpeed = Mathf::Max(0.0f, value); }
  /// Turning it on also turns the rigidbody's own gravity off; turning it off leaves the rigidbody alone.
  void SetSurfaceGravity(bool on);
  void SetGravity(float value) { gravity = Mathf::Max(0.0f, value); }
  void SetSlopeLimit(float value) { slopeLimit = Mathf::Max(0.0f, value); }
  void SetSteepSlopeGravityFactor(float value) { steepSlopeGravityFactor = Mathf::Max(0.0f, value); }
  void OnValidate();

  float steepSlopeGravity() const { return gravity * steepSlopeGravityFactor; }
  bool isOnWalkableSlope() const { return groundAngle < slopeLimit; }
  Vector3 relativeVelocity() const { return body->velocity() - groundVelocity; }
  void SetRelativeVelocity(Vector3 value) { body->SetVelocity(value + groundVelocity); }
  float forwardSpeed() const { return Vector3::Dot(relativeVelocity(), transform()->forward()); }
  bool isGrounded() const { return probe->isGrounded; }
  Vector3 groundPoint() const { return probe->hit.point; }
  float groundDistance() const { return probe->hit.distance; }
  Ref<Collider> groundCollider() const { return probe->hit.collider; }
  Quaternion rotation() const { return body->rotation(); }

  void Awake();

  void UpdateGround();
  void Move(bool planar, Vector3 velocity);
  void MoveTowards(bool planar, Vector3 target, float acceleration, float deceleration);
  void ClampSpeed();
  void ApplySurfaceGravity();
  void ClampFall();
  /// One physics step at a set velocity.
  void Step(bool planar, Vector3 velocity);
  /// One physics step toward a target velocity at separate rates for speeding up and slowing down.
  void Step(bool planar, Vector3 target, float acceleration, float deceleration);
  /// `turnSpeed` is in degrees and becomes this step's interpolation fraction in radians, not an angle
  /// per second.
  void RotateTowards(bool planar, Vector3 direction, float turnSpeed);
  void SetVerticalSpeed(float speed);
  void ApplyDrag(bool planar, float coefficient);
  /// After each step, on walkable ground: takes out what the ground contact left of speed into or off
  /// the ground (see the .cpp).
  void OnCollisionStay(const Collision& collision);
  void AddForce(Vector3 force, ForceMode mode) { body->AddForce(force, mode); }
  void MoveRotation(Quaternion value) { body->MoveRotation(value); }
};

}  // namespace player
