#pragma once
// Joints: a body held to another body, or to the world, at an anchor.

#include <limits>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct JointState;
}  // namespace detail

/// A hinge's spring: torque `spring` per radian towards `targetPosition` degrees, slowed by `damper`.
struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
};

/// A hinge's motor: it drives the hinge at `targetVelocity` degrees a second with at most `force`.
/// A free-spinning motor only ever speeds the hinge up.
struct JointMotor {
  float targetVelocity = 0;
  float force = 0;
  bool freeSpin = false;
};

/// A hinge's limits, degrees from the pose at creation.
struct JointLimits {
  float min = 0;
  float max = 0;
  float bounciness = 0;
};

/// The base of the joints. A joint needs a Rigidbody on its object (one is added when missing); it
/// holds that body to `connectedBody`, or to the world when there is none.
class Joint : public Component {
 public:
  ~Joint() override;

  Ref<Rigidbody> connectedBody() const { return connectedBody_; }
  void SetConnectedBody(const Ref<Rigidbody>& body);
  /// In the object's local space.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  /// In the connected body's local space, or the world's without one.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  /// In the object's local space.
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 axis);
  /// Newtons and newton-metres above which the joint breaks; 0 breaks it before the next solve.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force) { breakForce_ = force; }
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float torque) { breakTorque_ = torque; }
  /// Whether the two bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  /// What the last step asked of the joint.
  Vector3 currentForce() const;
  Vector3 currentTorque() const;

  void Awake();
  void OnEnable();
  void OnDisable();

  // For the physics world.
  detail::JointState* state() const { return state_; }
  void Rebuild();

 private:
  friend Binding<Joint>;
  friend class detail::PhysicsWorld;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_ = Vector3::zero;
  Vector3 connectedAnchor_ = Vector3::zero;
  Vector3 axis_ = Vector3::right;
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();
  float breakTorque_ = std::numeric_limits<float>::infinity();

 protected:
  Joint() = default;
  detail::JointState* state_ = nullptr;  ///< owned by the physics world while the joint is in it
};

/// A joint that turns about one axis, with an optional spring, motor and limits.
class HingeJoint : public Joint {
 public:
  bool useSpring() const { return useSpring_; }
  void SetUseSpring(bool use);
  JointSpring spring() const { return spring_; }
  void SetSpring(JointSpring spring);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor motor() const { return motor_; }
  void SetMotor(JointMotor motor);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointLimits limits() const { return limits_; }
  void SetLimits(JointLimits limits);
  /// Degrees from the pose at creation.
  float angle() const;
  /// Degrees a second about the axis.
  float velocity() const;

  // For the physics world.
  void ApplyDrives();

 private:
  friend Binding<HingeJoint>;
  bool useSpring_ = false;
  JointSpring spring_;
  bool useMotor_ = false;
  JointMotor motor_;
  bool useLimits_ = false;
  JointLimits limits_;
};

}  // namespace engine
