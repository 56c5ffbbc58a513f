// Rigidbody: its settings, the forces scripts add, and reading its motion back.

#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/platform/debug.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

namespace {
// Logs and returns true for a vector with NaN or infinity in it, so a setter can return before the
// value reaches the simulation.
bool Refused(Vector3 v, const Rigidbody& body, const char* what) {
  if (IsFinite(v)) return false;
  Debug::LogError(std::string("A non-finite ") + what + " for \"" + body.name() + "\" was refused");
  return true;
}
}  // namespace

Rigidbody::~Rigidbody() {
  // The state exists while the body is in the world. The world itself may already be gone at
  // shutdown, so it is asked for with GetOrNull.
  if (state_)
    if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveBody(this);
}

void Rigidbody::MarkDirty() {
  // Outside the world there is nothing to refresh: the new setting waits in its field.
  if (state_) PhysicsWorld::Get().RefreshBody(this);
}

void Rigidbody::SetMass(float mass) {
  // Zero, negative, NaN and infinite masses all become a tiny positive one, because a mass must be
  // something that can be divided by.
  if (!(mass > 0) || !std::isfinite(mass)) mass = 1e-7f;
  if (mass == mass_) return;
  mass_ = mass;
  MarkDirty();
}

Vector3 Rigidbody::velocity() const {
  if (!state_) return velocity_;
  // While the body is in the world, Bullet's copy is the true one; velocity_ answers for it
  // outside.
  const btRigidBody& body = *state_->body;
  // A sleeping body has come to rest: it reads exactly zero.
  if (!state_->kinematic && !body.isActive()) return Vector3::zero;
  return FromBt(body.getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (Refused(velocity, *this, "velocity")) return;
  velocity_ = velocity;
  // The value has been kept by now, but a kinematic body is moved by its transform, so Bullet's
  // velocity is left alone.
  if (!state_ || state_->kinematic) return;
  state_->body->setLinearVelocity(ToBt(velocity));
  // Without waking it, a sleeping body would stay still and go on reading zero. Setting zero is no
  // reason to wake it.
  if (velocity != Vector3::zero) state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!state_) return angularVelocity_;
  const btRigidBody& body = *state_->body;
  if (!state_->kinematic && !body.isActive()) return Vector3::zero;
  return FromBt(body.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (Refused(velocity, *this, "angular velocity")) return;
  // Comparing squares avoids a square root. With the cap at 7, a spin of (0, 10, 0) becomes (0, 7,
  // 0), keeping its axis.
  if (velocity.sqrMagnitude() > maxAngularVelocity_ * maxAngularVelocity_)
    velocity = velocity.normalized() * maxAngularVelocity_;
  angularVelocity_ = velocity;
  if (!state_ || state_->kinematic) return;
  state_->body->setAngularVelocity(ToBt(velocity));
  if (velocity != Vector3::zero) state_->body->activate(true);
}

// A negative or NaN drag fails the comparison and becomes 0; the two setters below do the same.
void Rigidbody::SetDrag(float drag) { drag_ = drag > 0 ? drag : 0; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag > 0 ? drag : 0; }
void Rigidbody::SetMaxAngularVelocity(float cap) { maxAngularVelocity_ = cap > 0 ? cap : 0; }

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  MarkDirty();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  MarkDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  if (state_) {
    // The pose at the moment of the change is recorded as the one to hold, before MarkDirty hands
    // the new constraints to the world.
    state_->heldPosition = transform()->position();
    state_->heldRotation = transform()->rotation();
  }
  MarkDirty();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  const int bits = int(constraints_);
  // 112 is 16 + 32 + 64, the bits for the three rotation axes. Other bits survive: 2 becomes 114
  // when frozen and 2 again when freed.
  SetConstraints(RigidbodyConstraints(freeze ? bits | 112 : bits & ~112));
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation); }

Vector3 Rigidbody::centerOfMass() const {
  if (!state_) return Vector3::zero;
  // Kept in the transform's unscaled frame; reported in its local (scaled) one.
  return transform()->InverseTransformVector(transform()->rotation() * FromBt(state_->centerOfMass));
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (!state_) return transform()->position();
  // The offset is stored unscaled, so it is turned by the rotation alone; applying the scale as
  // well would count it twice.
  return transform()->position() + transform()->rotation() * FromBt(state_->centerOfMass);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The check comes before the state test, so a bad force is logged even for a body outside the
  // world. A good one is dropped there, as no step would use it.
  if (Refused(force, *this, "force") || !state_) return;
  // Each mode has a sum of its own, because the modes differ in whether mass and step length
  // count. Calls before a step add up.
  switch (mode) {
    case ForceMode::Force:
      state_->force += force;
      break;
    case ForceMode::Acceleration:
      state_->acceleration += force;
      break;
    case ForceMode::Impulse:
      state_->impulse += force;
      break;
    case ForceMode::VelocityChange:
      state_->velocityChange += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  AddForce(force, mode);
  // The torque is the arm from the centre of mass crossed with the force: an arm of (1, 0, 0) and
  // a force of (0, 1, 0) give (0, 0, 1). A force in line with the centre gives none.
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (Refused(torque, *this, "torque") || !state_) return;
  switch (mode) {
    case ForceMode::Force:
      state_->torque += torque;
      break;
    case ForceMode::Acceleration:
      state_->angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      state_->angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      state_->angularVelocityChange += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  // The torque is given along the body's own axes and turned into world space, which is what
  // AddTorque sums.
  AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
  if (Refused(position, *this, "position")) return;
  // Outside the world no step will come to carry the body there, so it jumps at once.
  if (!state_) return transform()->SetPosition(position);
  // Stores a request for the next step. A second call before then replaces the target instead of
  // adding to it.
  state_->moveToPosition = true;
  state_->targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!IsFinite(rotation)) return;
  if (!state_) return transform()->SetRotation(rotation);
  state_->moveToRotation = true;
  // Normalised here because a quaternion that is not of unit length is not a pure rotation.
  state_->targetRotation = rotation.normalized();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!state_) return velocity_;
  const btRigidBody& body = *state_->body;
  if (!state_->kinematic && !body.isActive()) return Vector3::zero;
  const btVector3 offset = ToBt(worldPoint) - body.getCenterOfMassPosition();
  // The linear velocity plus the part due to spin: spinning at (0, 0, 2), a point at offset (1, 0,
  // 0) gains (0, 2, 0). The offset is from the centre of mass, since that is the point Bullet's
  // linear velocity describes.
  return FromBt(body.getLinearVelocity() + body.getAngularVelocity().cross(offset));
}

bool Rigidbody::IsSleeping() const { return state_ && !state_->kinematic && !state_->body->isActive(); }

void Rigidbody::Sleep() {
  if (!state_ || state_->kinematic) return;
  // The velocities are cleared before the body is put to sleep, or it would take up its old motion
  // on waking.
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_ && !state_->kinematic) state_->body->activate(true);
}

}  // namespace engine

ENUM(engine::ForceMode, Force, Acceleration, Impulse, VelocityChange);
ENUM(engine::RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
     FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);
// centerOfMass and worldCenterOfMass are given without setters, so scripts can read but not write
// them. freezeRotation is a second view of the bits in constraints, not a setting of its own.
COMPONENT(engine::Rigidbody,
          PROPERTIES((mass, mass, SetMass), (velocity, velocity, SetVelocity),
                     (angularVelocity, angularVelocity, SetAngularVelocity), (drag, drag, SetDrag),
                     (angularDrag, angularDrag, SetAngularDrag),
                     (maxAngularVelocity, maxAngularVelocity, SetMaxAngularVelocity),
                     (useGravity, useGravity, SetUseGravity), (isKinematic, isKinematic, SetIsKinematic),
                     (constraints, constraints, SetConstraints),
                     (freezeRotation, freezeRotation, SetFreezeRotation), (centerOfMass, centerOfMass),
                     (worldCenterOfMass, worldCenterOfMass)),
          OPERATIONS(WakeUp, Sleep, IsSleeping));
