// The three ground probes of the character kit.

#include "engine/script.h"
#include "names/messages.h"
#include "names/objects.h"
#include "player/motor/ground_probe.h"
#include "player/player_controller.h"

namespace player {

bool GroundProbe::Store(bool found, Vector3 origin) {
  isGrounded = found;
  if (found) return true;
  // On a miss with the default reach of 1.1, an upright object whose origin is at y = 1 gets a
  // ground point at y = -0.1.
  hit.normal = Vector3::up;
  hit.point = origin - transform()->up() * distance;  // the full reach, whatever the shape
  return false;
}

bool BoxGroundProbe::CheckGround() {
  const Vector3 origin = Origin();
  const Quaternion orientation = ignoreRotation ? Quaternion::identity : transform()->rotation();
  // The cast moves the box's centre, and its leading face is already `radius` ahead, so the travel
  // is shortened: 1.1 - 0.45 = 0.65 still reaches 1.1 below the origin.
  return Store(Physics::BoxCast(origin, Vector3::one * radius, Down(), hit, orientation, distance - radius,
                                groundMask, QueryTriggerInteraction::Ignore),
               origin);
}

bool RayGroundProbe::CheckGround() {
  const Vector3 origin = Origin();
  return Store(Physics::Raycast(origin, Down(), hit, distance, groundMask, QueryTriggerInteraction::Ignore),
               origin);
}

// CheckGround writes through `player` without testing it, so this has to run before the first
// physics step.
void SphereGroundProbe::Start() { player = FindPlayer(); }

bool SphereGroundProbe::CheckGround() {
  const Vector3 origin = Origin();
  isGrounded = Physics::SphereCast(origin, radius, Down(), hit, distance - radius, groundMask,
                                   QueryTriggerInteraction::Ignore);
  if (isGrounded) {
    // Landing rearms the notice, so the next airborne stretch sends it again.
    leftGroundNotified = false;
  } else {
    if (!leftGroundNotified) {
      // Once per stretch of airborne steps: the figure's CharacterFeedback plays its take-off.
      GameObject::Find(names::VisualObject)->SendMessage(names::BounceMessage);
      leftGroundNotified = true;
    }
    // `isGrounded` is already false here; the call is for the flat-ground values it puts in `hit`.
    Store(false, origin);
  }
  player->isGrounded = isGrounded;
  return isGrounded;
}

}  // namespace player

COMPONENT(player::GroundProbe, FIELDS(groundMask, offset, radius, distance, hit, isGrounded));
COMPONENT(player::BoxGroundProbe, BASE(player::GroundProbe), FIELDS(ignoreRotation));
COMPONENT(player::RayGroundProbe, BASE(player::GroundProbe));
COMPONENT(player::SphereGroundProbe, BASE(player::GroundProbe), FIELDS(player, leftGroundNotified));
