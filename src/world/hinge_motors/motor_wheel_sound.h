#pragma once

#include "engine/script.h"

namespace world {

/// A hinge whose motor target swings back and forth, rocking the body, with a sound that follows the
/// body's spin. Contacts of the character, the companion and thrown items set its rate from outside.
class MotorWheelSound : public MonoBehaviour {
 public:
  float accel = 0;         ///< change of the motor's target velocity, itself stepped by 0.0003
  float accelDivisor = 0;  ///< the scene sets it
  bool soundOn = false;
  Ref<GameObject> particleObject;  ///< optional: a ParticleSystem that followers emit from

  void Update();
};

}  // namespace world
