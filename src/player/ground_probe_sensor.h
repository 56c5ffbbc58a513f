#pragma once

#include <string>

#include "engine/script.h"

namespace player {

class PlayerController;

/// Sits beside the player script on PlayerObject and works only while that object is a root.
class GroundProbeSensor : public MonoBehaviour {
 public:
  bool ledgeLeft = false;     ///< facing left: the low ray hit and the head-height ray is free
  bool ledgeRight = false;    ///< facing right: the low ray hit and the head-height ray is free
  bool blockedLeft = false;   ///< facing left: the low ray hit something
  bool blockedRight = false;  ///< facing right: the low ray hit something
  int probeValue = 0;         ///< cleared when the low ray misses; nothing here sets it
  std::string hitName;        ///< what the low ray hit; empty after a miss
  int facingSign = 1;         ///< the player's facing, truncated
  Ref<PlayerController> player;
  Ref<GameObject> hitObject;  ///< what the low ray hit; unset after a miss

  void Start();
  void FixedUpdate() { ProbeStep(); }
  /// Looks ahead low and high in the facing direction, then down for the ground's height.
  void ProbeStep();

 private:
  void Remember(const RaycastHit& hit);
  void Forget();

  friend Binding<GroundProbeSensor>;
};

}  // namespace player
