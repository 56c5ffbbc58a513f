// CharacterController: an upright capsule moved by sweeps, sliding along what it meets.

#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

// Moves an upright capsule by sweeping it through the physics world instead of by forces. `Move`
// takes one displacement, frees the capsule from overlaps, then sweeps up, sideways and down, in
// that order and skipping the legs it does not need. It stores position, flags and velocity before
// it reports the touches, so handlers see the finished move. The flags last until a later `Move`,
// where they decide whether it may climb a step. The size setters store the raw value and
// `Capsule` makes it usable whenever dimensions are needed.
void CharacterController::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}
void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
void CharacterController::SetDetectCollisions(bool detect) {
  if (detect == detectCollisions_) return;
  detectCollisions_ = detect;
  ShapeChanged();
}

// With radius 0.5, height 2 and scale (2, 1, 1) the radius becomes 1 and the half segment max(1 -
// 1, 0) = 0: a capsule too short for its caps turns into a sphere.
void CharacterController::Capsule(float& radius, float& halfSegment) const {
  const Vector3 s = transform()->lossyScale();
  const float across = std::max(std::fabs(s.x), std::fabs(s.z));
  radius = std::max(std::fabs(radius_) * across, 0.001f);
  halfSegment = std::max(std::fabs(height_ * s.y) * 0.5f - radius, 0.0f);
}

// Ignores the scale passed in and takes the transform's through `Capsule`, the same size that
// `Move` sweeps. Bullet wants the distance between the cap centres, not the full height.
btCollisionShape* CharacterController::MakeShape(Vector3) const {
  float radius, half;
  Capsule(radius, half);
  return new btCapsuleShape(radius, 2 * half);
}

bool CharacterController::ContainsPoint(Vector3 worldPoint) const {
  float radius, half;
  Capsule(radius, half);
  // The transform's rotation is left out: the capsule stays upright however its object turns.
  Vector3 local = worldPoint - (transform()->position() + ScaledCenter(transform()->lossyScale()));
  local.y -= std::clamp(local.y, -half, half);
  return local.sqrMagnitude() < radius * radius;
}

namespace {

struct Sweep {
  bool hit = false;
  float distance = 0;
  RaycastHit info;
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!IsFinite(motion)) return collisionFlags_;
  PhysicsWorld& physics = PhysicsWorld::Get();
  physics.Sync();
  Transform& t = *transform();
  const Vector3 start = t.position();
  // Too short a move keeps the position and the flags, so a grounded controller stays grounded.
  if (motion.magnitude() < minMoveDistance_) {
    velocity_ = Vector3::zero;
    return collisionFlags_;
  }

  float radius, half;
  Capsule(radius, half);
  btCapsuleShape capsule(radius, 2 * half);
  const Vector3 offset = ScaledCenter(t.lossyScale());
  const int layer = gameObject()->layer();
  int mask = 0;
  for (int other = 0; other < 32; ++other)
    if (physics.LayersCollide(layer, other)) mask |= 1 << other;
  const float cosLimit = std::cos(slopeLimit_ * 0.017453292f);
  Vector3 centre = start + offset;

  // First leave whatever the capsule stands inside.
  if (Collider::Internal* own = internal(); own && own->object) {
    std::vector<PhysicsWorld::Penetration> penetrations;
    // Leaving one collider can press the capsule into another, hence several passes, each measured
    // from the corrected centre.
    for (int pass = 0; pass < 4; ++pass) {
      own->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
      penetrations.clear();
      physics.Penetrations(*own->object, penetrations);
      if (penetrations.empty()) break;
      for (const auto& p : penetrations) centre += p.normal * (p.depth + 0.0001f);
    }
  }

  struct Touch {
    RaycastHit hit;
    float travelled;
  };
  std::vector<Touch> touches;
  CollisionFlags flags = CollisionFlags::None;
  float travelled = 0;

  // One leg of the move: sweep, stop a skin short of what it meets, slide along it, a few times over.
  auto leg = [&](Vector3 motionLeg, bool horizontal) {
    Vector3 remaining = motionLeg;
    for (int bounce = 0; bounce < 4; ++bounce) {
      const float length = remaining.magnitude();
      if (length < 1e-6f) break;
      const Vector3 direction = remaining / length;
      RaycastHit hit;
      // Looks a skin width past the leg, to keep the gap from something just beyond its end too.
      const bool touched = physics.ShapeCast(capsule, centre, Quaternion::identity, direction,
                                             length + skinWidth_, mask, false, &hit, this);
      if (!touched) {
        centre += remaining;
        travelled += length;
        break;
      }
      // With length 1, skin 0.08 and a hit at 0.5 it advances 0.42. A hit nearer than the skin
      // gives 0, never a step back.
      const float advance = std::clamp(hit.distance - skinWidth_, 0.0f, length);
      centre += direction * advance;
      travelled += advance;
      touches.push_back({hit, travelled});
      const float bottom = centre.y - half, top = centre.y + half;
      if (hit.point.y <= bottom + 1e-4f && hit.normal.y > 0)
        flags = flags | CollisionFlags::Below;
      else if (hit.point.y >= top - 1e-4f && hit.normal.y < 0)
        flags = flags | CollisionFlags::Above;
      else
        flags = flags | CollisionFlags::Sides;
      Vector3 normal = hit.normal;
      // Too steep to walk up: while moving sideways it is a wall.
      if (horizontal && normal.y > 0 && normal.y < cosLimit) {
        // Under a 45 degree limit (cosine 0.707) a normal of (0.8, 0.6, 0) becomes (1, 0, 0). Only
        // this copy changes; the recorded touch keeps the real normal.
        normal.y = 0;
        normal = normal.normalized();
      }
      const Vector3 left = direction * (length - advance);
      remaining = left - normal * Vector3::Dot(left, normal);
      if (horizontal) remaining.y = std::min(remaining.y, std::max(0.0f, left.y));
    }
  };

  const Vector3 up = Vector3::up;
  const float vertical = Vector3::Dot(motion, up);
  const Vector3 sideways = motion - up * vertical;
  // `isGrounded` still answers from the previous move here, as this one's flags are stored further
  // down.
  const bool stepping = isGrounded() && sideways.sqrMagnitude() > 1e-12f && stepOffset_ > 0;
  const float rise = (stepping ? stepOffset_ : 0) + std::max(vertical, 0.0f);
  const float before = centre.y;
  if (rise > 0) leg(up * rise, false);
  // Measured, because a ceiling may cut the rise short. With a step of 0.3 and a jump of 0.2, a
  // free rise climbs 0.5 and the last leg takes back 0.3, leaving the jump.
  const float climbed = centre.y - before;
  leg(sideways, true);
  const float stepBack = std::max(climbed - std::max(vertical, 0.0f), 0.0f);
  const float fall = stepBack + std::max(-vertical, 0.0f);
  if (fall > 0) leg(-up * fall, false);

  const Vector3 end = centre - offset;
  t.SetPosition(end);
  if (Collider::Internal* own = internal()) {
    physics.PlaceObject(*own);
    own->stamp = t.poseStamp();
  }
  collisionFlags_ = flags;
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (end - start) / dt : Vector3::zero;

  const Vector3 moveDirection = motion.normalized();
  World& world = World::current();
  for (const Touch& touch : touches) {
    ControllerColliderHit hit;
    hit.controller = Ref<CharacterController>(this);
    hit.collider = touch.hit.collider;
    hit.rigidbody = touch.hit.rigidbody();
    hit.transform = touch.hit.transform();
    hit.gameObject = touch.hit.collider ? touch.hit.collider->gameObject() : Ref<GameObject>();
    hit.point = touch.hit.point;
    hit.normal = touch.hit.normal;
    hit.moveDirection = moveDirection;
    hit.moveLength = touch.travelled;
    // Looked up again for each touch, since an earlier handler may have destroyed the object.
    if (GameObject* object = gameObject().Get(); object && !object->destroyed())
      world.CallOnObject(object, Handler::OnControllerColliderHit, &hit);
  }
  // The local value, so a handler that calls `Move` again does not change this call's result.
  return flags;
}

}  // namespace engine

ENUM(engine::CollisionFlags, None, Sides, Above, Below);
COMPONENT(engine::CharacterController, BASE(engine::Collider),
          PROPERTIES((center, center, SetCenter), (radius, radius, SetRadius), (height, height, SetHeight),
                     (slopeLimit, slopeLimit, SetSlopeLimit), (stepOffset, stepOffset, SetStepOffset),
                     (skinWidth, skinWidth, SetSkinWidth),
                     (minMoveDistance, minMoveDistance, SetMinMoveDistance),
                     (detectCollisions, detectCollisions, SetDetectCollisions), (isGrounded, isGrounded),
                     (collisionFlags, collisionFlags), (velocity, velocity)),
          OPERATIONS(Move));
