#pragma once
// What the animation phase advances: animators, legacy animations and skeletons, each once a frame while
// it is active and enabled.

#include "engine/core/component.h"

namespace engine::detail {

class Animated : public Behaviour {
 public:
  /// Moves on by `deltaTime` scaled seconds and shows the result.
  virtual void Advance(float deltaTime) = 0;

 protected:
  /// Joins the animation phase; engine components call these from OnEnable and OnDisable.
  void JoinAnimation();
  void LeaveAnimation();
};

}  // namespace engine::detail
