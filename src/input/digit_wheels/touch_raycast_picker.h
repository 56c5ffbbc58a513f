#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace input {

/// On WheelSelectorObject: which wheel of a combination puzzle is selected. Its object's audio source
/// plays the wheels' step clicks.
class WheelSelection : public MonoBehaviour {
 public:
  int selectedWheel = 0;  ///< the wheelId of the wheel tapped last
};

/// One wheel of a combination puzzle: a quad whose texture is a strip of ten symbols. A tap selects it; the
/// selected wheel turns as a finger is drawn up or down, snaps to a whole symbol when the finger lifts, and
/// steps one symbol per press of the controller's or the keyboard's up and down. The strip eases toward the
/// value, so it always scrolls smoothly.
class TouchRaycastPicker : public MonoBehaviour {
 public:
  float digit = 0;  ///< 0 to 9 at rest, fractional while dragged; wraps around
  int wheelId = 0;
  bool armed = false;  ///< tapped once; never cleared
  Ref<GameObject> selectedMarker;
  Ref<AudioClip> clickSound;
  float easeRate = 2;  ///< per second
  LayerMask rayMask;
  Vector3 lastTouchWorld;
  bool stepLatch = false;  ///< a step was taken and the buttons are still held
  Ref<player::PlayerController> player;
  Ref<WheelSelection> selection;

  void Start();
  void Update();

 private:
  void Ease();
  void SelectByTap();
  void Drag();
  void Wrap();
  void Step();
};

}  // namespace input
