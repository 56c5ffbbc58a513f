#pragma once

#include <string_view>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}
namespace story {
class ComponentStateCheck;
}

namespace input {

/// Marks an object that a finger presses and releases; the object's Animator shows it.
class TapReceiver : public MonoBehaviour {};

/// On a controller object of the scene: turns each touch into a ray from the main camera and drives the
/// Animator of the tap receiver under the finger by the touch's phase. The receivers' animators take the
/// triggers Press, SlideOff and Release and the bool Outside.
class TapAnimatorTrigger : public MonoBehaviour {
 public:
  LayerMask rayMask;                                ///< the layers touch rays may hit; nothing by default
  Ref<story::ComponentStateCheck> switchComponent;  ///< the switch last released on
  Ref<TapReceiver> receiverComponent;               ///< the receiver last released on
  bool held = false;                                ///< a receiver is pressed now
  /// The receiver pressed last; it outlives its touch until another receiver is pressed.
  Ref<Animator> activeAnimator;
  Ref<player::PlayerController> owner;  ///< on the same object; a switch tap counts as its activity

  void Start();
  void Update();
  void OnDrawGizmos();

 private:
  Ref<GameObject> Touched(const Ray& ray) const;
  void ShowPressed(Animator& animator);
  void Press(const Ray& ray);
  void Slide(const Ray& ray);
  void Release(const Ray& ray);
};

}  // namespace input
