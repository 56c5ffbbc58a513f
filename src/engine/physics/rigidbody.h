#pragma once
// Rigidbody: what makes an object's colliders move under forces, gravity and contacts.

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_types.h"

class btRigidBody;

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyState;
}  // namespace detail

/// A body made of the colliders at and below its object (down to the next Rigidbody). Forces of every
/// mode add up and act once, in the next step; reading `velocity` does not show them before.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Reads exactly zero while the body sleeps. Writing it takes effect at once.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  /// Radians per second, in world space.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// The spin cap, radians per second.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float cap);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// A kinematic body follows its transform (and MovePosition) and pushes without being pushed.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const {
    return (int(constraints_) & int(RigidbodyConstraints::FreezeRotation)) == 112;
  }
  void SetFreezeRotation(bool freeze);
  /// The body's pose; writing it teleports the body as writing its transform does.
  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  /// The centre of mass, local to the body and in the world.
  Vector3 centerOfMass() const;
  Vector3 worldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// A force at a world point also turns the body about its centre of mass.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque({x, y, z}, mode); }
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Moves the body to `position` during the next step: a kinematic body travels there and pushes
  /// what it meets, and reports the motion as its point velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  /// The velocity of the body's material at a world point.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable();
  void OnDisable();

  // For the physics world.
  detail::BodyState* state() const { return state_; }

 private:
  friend Binding<Rigidbody>;
  friend class detail::PhysicsWorld;
  void MarkDirty();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is out of the world, so that a disabled object keeps its motion.
  Vector3 velocity_ = Vector3::zero;
  Vector3 angularVelocity_ = Vector3::zero;
  detail::BodyState* state_ = nullptr;  ///< owned by the physics world while the body is in it
};

}  // namespace engine
