// The player's look ahead and down: two short rays in the facing direction tell whether the way is
// blocked low and free at head height, and one long ray down gives the player script its ground height.

#include "player/ground_probe_sensor.h"

#include <cmath>

#include "player/player_controller.h"

namespace player {

void GroundProbeSensor::Start() { player = GetComponent<PlayerController>(); }

void GroundProbeSensor::ProbeStep() {
  if (transform()->parent()) return;
  facingSign = Mathf::ToInt(std::trunc(player->facing));
  const Vector3 p = transform()->position();
  const Vector3 low = p + Vector3(0, 0.15f, 0), high = p + Vector3(0, 1.5f, 0);
  constexpr int kLayers = -513;  // every layer but 9
  RaycastHit hit;
  if (facingSign == -1) {
    if (Physics::Raycast(low, -Vector3::right, hit, 0.6f, kLayers)) {
      Remember(hit);
      ledgeRight = false;
      blockedLeft = true;
      ledgeLeft = !Physics::Raycast(high, -Vector3::right, 1.0f, kLayers);
    } else {
      Forget();
      ledgeLeft = false;  // blockedLeft keeps its value
    }
  }
  if (facingSign == 1) {
    if (Physics::Raycast(low, Vector3::right, hit, 0.6f, kLayers)) {
      Remember(hit);
      blockedLeft = false;
      blockedRight = true;
      ledgeLeft = false;
      ledgeRight = !Physics::Raycast(high, Vector3::right, 1.0f, kLayers);
    } else {
      Forget();
      ledgeRight = false;
      blockedRight = false;
    }
  }
  player->groundY = Physics::Raycast(low, Vector3::down, hit, 50) ? hit.point.y : 2000;
}

void GroundProbeSensor::Remember(const RaycastHit& hit) {
  hitObject = hit.collider->gameObject();
  hitName = hitObject->name();
}

void GroundProbeSensor::Forget() {
  hitObject = nullptr;
  hitName.clear();
  probeValue = 0;
}

}  // namespace player
COMPONENT(player::GroundProbeSensor,
          FIELDS(ledgeLeft, ledgeRight, blockedLeft, blockedRight, probeValue, hitName, facingSign, player,
                 hitObject),
          OPERATIONS(ProbeStep));
