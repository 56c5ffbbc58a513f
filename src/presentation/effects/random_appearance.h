#pragma once
// A hazard that turns up beside the character, plays its prop's animation once and hurts the character
// once for each appearance. Scene messages or animation events drive its cycle.

#include <string>

#include "engine/script.h"
#include "names/objects.h"

namespace player {
class PlayerController;
}

namespace presentation {

class RandomAppearance : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<GameObject> prop;     ///< shown at the new place and animated once
  Ref<GameObject> partner;  ///< hidden with the hazard, shown again as it appears
  float rangeMin = -1.0f;
  float rangeMax = 1.0f;
  float lastX = 0;  ///< the last placement's x; 0 when it fell outside [minX, maxX]
  float minX = -4.7f;
  float maxX = 4.4f;
  float appearDelay = 1.0f;  ///< the appear wait is (appearDelay - 1) / 3 seconds
  bool hit = false;          ///< the character was hurt since the last appearance
  std::string playerName = std::string(names::PlayerObject);
  std::string hurtState = "Hurt";

  void Start();
  void Update();

  void Hide();
  void Place();
  Coroutine Appear();
};

}  // namespace presentation
