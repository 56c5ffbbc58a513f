// The motor body: velocity changes on the character's rigidbody.

#include "player/motor/motor_body.h"

namespace player {

void MotorBody::SetSurfaceGravity(bool on) {
  surfaceGravity = on;
  if (on) body->SetUseGravity(false);
}

void MotorBody::OnValidate() {
  SetMaxSpeed(maxSpeed);
  SetMaxFallSpeed(maxFallSpeed);
  // Before Awake there is no body yet; Awake applies the rigidbody side itself.
  if (body) SetSurfaceGravity(surfaceGravity);
  SetGravity(gravity);
  SetSlopeLimit(slopeLimit);
  SetSteepSlopeGravityFactor(steepSlopeGravityFactor);
}

void MotorBody::Awake() {
  probe = GetComponent<GroundProbe>();
  if (!probe) {
    Debug::LogError(name() + ": the motor body needs a ground probe on the same object");
    return;
  }
  body = GetComponent<Rigidbody>();
  if (!body) {
    Debug::LogError(name() + ": the motor body needs a Rigidbody on the same object");
    return;
  }
  if (surfaceGravity) body->SetUseGravity(false);
  body->SetIsKinematic(false);
  body->SetFreezeRotation(true);

  // A frictionless surface, so that the motor alone decides how the character slides.
  Ref<Collider> collider = GetComponent<Collider>();
  if (collider && !collider->sharedMaterial()) {
    Ref<PhysicMaterial> material = PhysicMaterial::Create("Frictionless character");
    material->dynamicFriction = 0;
    material->staticFriction = 0;
    material->bounciness = 0;
    material->frictionCombine = PhysicMaterialCombine::Multiply;
    material->bounceCombine = PhysicMaterialCombine::Multiply;
    collider->SetMaterial(material);
    Debug::LogWarning(name() + ": its collider had no material and now slides without friction");
  }
}

void MotorBody::UpdateGround() {
  if (!probe->CheckGround()) {
    groundAngle = 0;
    groundNormal = Vector3::up;
    groundVelocity = Vector3::zero;
    return;
  }
  groundNormal = probe->hit.normal;
  const Ref<Rigidbody> under = probe->hit.collider->attachedRigidbody();
  if (under && under->isKinematic()) {
    groundVelocity = under->GetPointVelocity(transform()->position());
    groundVelocity.y = 0;  // a platform's vertical motion is not carried
  } else {
    groundVelocity = Vector3::zero;
  }
  if (under && !under->isKinematic()) groundNormal = Vector3::up;  // dynamic objects count as flat
  groundAngle = Vector3::Angle(Vector3::up, groundNormal);
  if (groundAngle > slopeLimit) body->AddForce(Vector3::up * -steepSlopeGravity(), ForceMode::Acceleration);
}

// The contact that carries a grounded character does not leave it at rest across the ground. Each step
// the pull toward the surface presses the body in; the solver pushes the overlap apart on the side and
// then lets the body close, with real speed, the hair's-breadth gap that push leaves, so a walker on flat
// ground rises and sinks by a few thousandths of a unit a second that no request of the motor made. On
// walkable ground such a residue is taken out; a real landing or a jump is far faster and stays.
void MotorBody::OnCollisionStay(const Collision&) {
  constexpr float kResidue = 0.05f;  ///< units a second along the ground normal: a millimetre a step
  if (!probe->isGrounded || !isOnWalkableSlope()) return;
  const Vector3 v = relativeVelocity();
  const float across = Vector3::Dot(v, groundNormal);
  if (across == 0 || Mathf::Abs(across) > kResidue) return;
  Vector3 along = v - groundNormal * across;
  if (groundNormal == Vector3::up) along.y = 0;  // level ground: exactly level, not within rounding
  SetRelativeVelocity(along);
}

void MotorBody::Move(bool planar, Vector3 velocity) {
  Vector3 delta = velocity - body->GetPointVelocity(transform()->position());
  if (planar) delta = Vector3::ProjectOnPlane({delta.x, 0, delta.z}, groundNormal);
  body->AddForce(delta + groundVelocity, ForceMode::VelocityChange);
}

void MotorBody::MoveTowards(bool planar, Vector3 target, float acceleration, float deceleration) {
  const float rate = Time::deltaTime() * (target.sqrMagnitude() > 0.0001f ? acceleration : deceleration);
  Move(planar, Vector3::MoveTowards(relativeVelocity(), target, rate));
}

void MotorBody::ClampSpeed() {
  const Vector3 v = relativeVelocity();
  const Vector3 horizontal{v.x, 0, v.z};
  if (horizontal.sqrMagnitude() > maxSpeed * maxSpeed)
    body->AddForce(horizontal.normalized() * maxSpeed - horizontal, ForceMode::VelocityChange);
}

void MotorBody::ApplySurfaceGravity() { body->AddForce(groundNormal * -gravity, ForceMode::Acceleration); }

void MotorBody::ClampFall() {
  const float vertical = relativeVelocity().y;
  if (!probe->isGrounded && vertical <= -maxFallSpeed)
    body->AddForce({0, -maxFallSpeed - vertical, 0}, ForceMode::VelocityChange);
}

void MotorBody::Step(bool planar, Vector3 velocity) {
  UpdateGround();
  Move(planar, velocity);
  ClampSpeed();
  if (surfaceGravity) ApplySurfaceGravity();
  ClampFall();
}

void MotorBody::Step(bool planar, Vector3 target, float acceleration, float deceleration) {
  UpdateGround();
  MoveTowards(planar, target, acceleration, deceleration);
  ClampSpeed();
  if (surfaceGravity) ApplySurfaceGravity();
  ClampFall();
}

void MotorBody::RotateTowards(bool planar, Vector3 direction, float turnSpeed) {
  if (planar) direction.y = 0;
  if (direction.sqrMagnitude() < 0.0001f) return;
  body->MoveRotation(Quaternion::Slerp(body->rotation(), Quaternion::LookRotation(direction),
                                       turnSpeed * 0.01745329f * Time::deltaTime()));
}

void MotorBody::SetVerticalSpeed(float speed) {
  body->AddForce({0, speed - relativeVelocity().y, 0}, ForceMode::VelocityChange);
}

void MotorBody::ApplyDrag(bool planar, float coefficient) {
  Vector3 v = relativeVelocity();
  if (planar) v.y = 0;
  Vector3 force = (v.sqrMagnitude() * -coefficient) * v.normalized();
  if (planar) force = Vector3::ProjectOnPlane(force, groundNormal);
  body->AddForce(force, ForceMode::Acceleration);
}

}  // namespace player

COMPONENT(player::MotorBody,
          FIELDS(maxSpeed, maxFallSpeed, surfaceGravity, gravity, slopeLimit, steepSlopeGravityFactor, body,
                 probe, groundNormal, groundAngle, groundVelocity));
