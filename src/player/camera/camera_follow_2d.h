#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {

class PlayerController;

/// The main orthographic camera's follow: it eases toward a tenth of the player's x (clamped beyond the
/// follow limits), toward a band around the player's height, and zooms out as the character walks away
/// from x = 0. While the player is busy it glides home instead. Takeovers, framing and rides take the
/// camera by switching the public flags; the player script reads followVertically and resets xEaseTime.
class CameraFollow2D : public MonoBehaviour {
 public:
  // Settings.
  bool following = true;  ///< when false only the vertical follow and the counter object run
  bool followVertically = false;
  float verticalOffset = 0;
  float minFollowY = 0;
  int maxFollowY = 3000;  ///< an integer compared with floats
  float verticalDivisor = 30;
  bool startAtTargetY = false;  ///< cleared by the first vertical-follow step
  float targetY = 0;            ///< the vertical-follow target; its stored value is the start height
  float minFollowX = -4;
  float maxFollowX = 4;
  bool followXFully = false;  ///< the horizontal target is the player's x itself
  float bandTopY = 0.269f;
  float bandBottomY = -0.366f;
  bool ignoreBandBottom = false;
  float baseY = 0;
  bool returnHomeWhenBusy = true;
  bool zoomWithDistance = true;
  /// Divisor of the horizontal easing, in seconds; rises toward 1.5.
  float xEaseTime = 0;
  bool showBackdrop = true;
  bool adoptNamedChild = false;
  /// While a conversation holds the player, the view slides down until the player's feet stand this
  /// far above the screen's bottom, as a fraction of the screen's width: the conversation panel and its
  /// answers are laid out by the width, and the speaker and the player stand clear above them. 0 keeps
  /// the view where the follow puts it.
  float conversationFloor = 0;

  // State.
  Ref<GameObject> playerObject;
  Ref<PlayerController> player;
  Ref<GameObject> counterObject;
  float startSize = 0;
  float minSize = 0;
  float targetSize = 0;
  float playerDistanceX = 0;
  float targetX = 0;
  float bandOffsetY = 0;
  float liftY = 0;
  /// How far the conversation framing has moved the view down (negative), eased in and out; the follow
  /// steps work on the view without it.
  float conversationOffsetY = 0;

  void Start();
  /// Runs after every Update, so the camera moves after the player in the same frame.
  void LateUpdate() { FrameStep(); }
  void FrameStep();
  void FollowStep();
  void UnlockPlayerControls();
  void LockPlayerControls();
  void UpdateTargetSize();

 private:
  void FrameConversation();
};

}  // namespace player
