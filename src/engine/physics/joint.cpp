// Joints: what scripts set on them, and how a hinge drives its spring, motor and limits.

#include "engine/physics/joint.h"

#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using detail::PhysicsWorld;

namespace {
// Passes what scripts set on 3D joints to the physics world and lets a hinge drive its Bullet
// constraint. A joint is in the world while `state_` is set: enabling adds it, and disabling or
// destroying it removes it. Changes to the anchors, axis or bodies take the joint out and put it
// back through `Rebuild`. Changes to a hinge's spring, motor or limits are only stored, and
// `ApplyDrives` writes them into the constraint that is already there.
constexpr float kRadians = 0.017453292519943295f;
}

// A joint that is still in the world leaves it here. `GetOrNull` is used because the world may
// have ended before the component.
Joint::~Joint() {
  if (state_)
    if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveJoint(this);
}

void Joint::Awake() {
  // A joint holds a body: give the object one when it has none, as adding a joint does.
  if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>();
}

// `Get` throws when no world runs, while `OnDisable` accepts that case and does nothing.
void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }
void Joint::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveJoint(this);
}

// Removal has to come first, as the joint still carries its old state. Outside the world nothing
// is rebuilt, because the fields are kept for the next `OnEnable`.
void Joint::Rebuild() {
  if (!state_) return;
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.RemoveJoint(this);
  physics.AddJoint(this);
}

void Joint::SetConnectedBody(const Ref<Rigidbody>& body) {
  // Assigning the same body again leaves the joint untouched.
  if (body == connectedBody_) return;
  connectedBody_ = body;
  Rebuild();
}
void Joint::SetAnchor(Vector3 anchor) {
  anchor_ = anchor;
  Rebuild();
}
void Joint::SetConnectedAnchor(Vector3 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}
void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  Rebuild();
}
void Joint::SetAxis(Vector3 axis) {
  axis_ = axis;
  Rebuild();
}
void Joint::SetEnableCollision(bool enable) {
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  Rebuild();
}

// Without a constraint there is no feedback to read, so the force is zero.
Vector3 Joint::currentForce() const {
  return state_ && state_->constraint ? detail::FromBt(state_->feedback.m_appliedForceBodyB) : Vector3::zero;
}
Vector3 Joint::currentTorque() const {
  return state_ && state_->constraint ? detail::FromBt(state_->feedback.m_appliedTorqueBodyB) : Vector3::zero;
}

// ---- Hinge -------------------------------------------------------------------------------------------

void HingeJoint::SetUseSpring(bool use) { useSpring_ = use; }
void HingeJoint::SetSpring(JointSpring spring) { spring_ = spring; }
void HingeJoint::SetUseMotor(bool use) { useMotor_ = use; }
void HingeJoint::SetMotor(JointMotor motor) { motor_ = motor; }
void HingeJoint::SetUseLimits(bool use) { useLimits_ = use; }
void HingeJoint::SetLimits(JointLimits limits) { limits_ = limits; }

// The constraint caches its angles, so they are worked out again from the present poses. A
// constraint angle of -0.5236 radians reads as 30 degrees.
float HingeJoint::angle() const {
  if (!state_ || !state_->constraint) return 0;
  btGeneric6DofSpring2Constraint& c = *state_->constraint;
  c.calculateTransforms();
  return -c.getAngle(0) / kRadians;
}

float HingeJoint::velocity() const {
  if (!state_ || !state_->constraint) return 0;
  btGeneric6DofSpring2Constraint& c = *state_->constraint;
  c.calculateTransforms();
  const btVector3 axis = c.getCalculatedTransformA().getBasis().getColumn(0);
  const btVector3 relative = c.getRigidBodyB().getAngularVelocity() - c.getRigidBodyA().getAngularVelocity();
  // Only the part of the relative spin that lies along the hinge axis counts. A difference of
  // 3.1416 radians a second along it gives 180.
  return relative.dot(axis) / kRadians;
}

// Needs a built constraint, since `state_->constraint` is used unchecked.
void HingeJoint::ApplyDrives() {
  btGeneric6DofSpring2Constraint& c = *state_->constraint;
  // The hinge axis is the constraint's first angular one. The constraint measures the connected side
  // turning against this body, the opposite way round to the hinge's angle, so every angle and speed
  // passes with its sign turned.
  constexpr int kAxis = 3;
  if (useLimits_) {
    // Turning the sign also swaps the bounds: limits of -30 to 90 degrees become -1.571 to 0.524
    // radians.
    c.setLimit(kAxis, -limits_.max * kRadians, -limits_.min * kRadians);
    c.setBounce(kAxis, limits_.bounciness);
  } else {
    // Bullet leaves an axis free when its lower limit lies above its upper one.
    c.setLimit(kAxis, 1, -1);
  }
  c.enableSpring(kAxis, useSpring_);
  if (useSpring_) {
    c.setStiffness(kAxis, spring_.spring);
    c.setDamping(kAxis, spring_.damper);
    c.setEquilibriumPoint(kAxis, -spring_.targetPosition * kRadians);
  }
  bool drive = useMotor_;
  if (drive && motor_.freeSpin) {
    // A free-spinning motor pushes but never brakes.
    const float speed = velocity();
    // With a target of 100, a hinge at 120 gets no motor and keeps its speed; with -100 the test
    // is mirrored, so -120 is also left alone.
    drive = motor_.targetVelocity >= 0 ? speed < motor_.targetVelocity : speed > motor_.targetVelocity;
  }
  c.enableMotor(kAxis, drive);
  if (drive) {
    c.setTargetVelocity(kAxis, -motor_.targetVelocity * kRadians);
    c.setMaxMotorForce(kAxis, motor_.force);
  }
  // Bullet does not move sleeping bodies, so a spring or motor has to wake both sides to have an
  // effect. Limits alone wake nobody.
  if (useSpring_ || drive) {
    c.getRigidBodyA().activate();
    c.getRigidBodyB().activate();
  }
}

}  // namespace engine

RECORD(engine::JointSpring, FIELDS(spring, damper, targetPosition));
RECORD(engine::JointMotor, FIELDS(targetVelocity, force, freeSpin));
RECORD(engine::JointLimits, FIELDS(min, max, bounciness));
// `currentForce` and `currentTorque` are listed without a setter, as they are results of the step.
COMPONENT(engine::Joint,
          PROPERTIES((connectedBody, connectedBody, SetConnectedBody), (anchor, anchor, SetAnchor),
                     (connectedAnchor, connectedAnchor, SetConnectedAnchor),
                     (autoConfigureConnectedAnchor, autoConfigureConnectedAnchor,
                      SetAutoConfigureConnectedAnchor),
                     (axis, axis, SetAxis), (breakForce, breakForce, SetBreakForce),
                     (breakTorque, breakTorque, SetBreakTorque),
                     (enableCollision, enableCollision, SetEnableCollision), (currentForce, currentForce),
                     (currentTorque, currentTorque)));
COMPONENT(engine::HingeJoint, BASE(engine::Joint),
          PROPERTIES((useSpring, useSpring, SetUseSpring), (spring, spring, SetSpring),
                     (useMotor, useMotor, SetUseMotor), (motor, motor, SetMotor),
                     (useLimits, useLimits, SetUseLimits), (limits, limits, SetLimits), (angle, angle),
                     (velocity, velocity)));
