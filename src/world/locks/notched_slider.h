#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace world {

class SliderLock;

/// One wheel of a combination lock: a screen element that the pointer drags up and down, clicking once as
/// it enters each of ten notch intervals and publishing that interval's notch in `notch` (1 to 9). Outside
/// its travel it springs back. One slider of a lock, with `padControl`, lets a controller pick a channel
/// (a slider of the lock) with the horizontal axis and move it with the vertical one.
class NotchedSlider : public MonoBehaviour {
 public:
  int travelDivisor = 20;  ///< the pointer's travel is divided by it; also the easing divisor
  float upperBound = 1.1801f;
  float lowerBound = -0.2099f;
  /// The spring-back step. Keep it below the travel (1.39): the default throws the slider past the far
  /// bound at 60 frames a second.
  float springRate = 2.1f;
  float channelCount = 3;
  bool padControl = false;
  /// Let go, the slider settles on the middle of its notch, where the lock's picture marks it.
  bool restOnMarks = false;
  float selectedChannel = 1;
  Ref<GameObject> highlight1;
  Ref<GameObject> highlight2;
  Ref<GameObject> highlight3;
  Ref<GameObject> highlight4;  ///< may be empty
  Ref<GameObject> channel1;
  Ref<GameObject> channel2;
  Ref<GameObject> channel3;
  Ref<GameObject> channel4;
  Ref<GameObject> currentChannel;                     ///< the channel the vertical axis moves
  int notch = 0;                                      ///< of the interval last entered
  List<float> notchTable;                             ///< twelve ascending heights, fixed
  List<bool> notchFlags = List<bool>::WithCount(10);  ///< set for the interval last clicked
  float targetY = 0;
  float grabOffset = 0;  ///< the pointer's divided height less the slider's at the grab
  Vector3 pointerWorld;
  bool dragging = false;
  bool stepArmed = false;
  float stepTimer = 0;  ///< seconds
  Ref<SliderLock> lockScript;
  Ref<player::PlayerController> player;

  void Start();
  void Update();
  void ChannelSelect();

 private:
  float Height() const;
  void SetHeight(float y);
  float FrameUnit() const;
  void SpringBack();
  void ClickNotches();
  void SettleOnMark();
  void SelectChannel(int channel);
};

}  // namespace world
