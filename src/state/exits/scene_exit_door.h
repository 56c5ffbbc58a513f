#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace state {

/// The one scene exit door, on OverlayObject with the full-screen fade image. Every scene opens with the
/// image fading out; an exit (started by an ExitTrigger, which fills in the target and clears fadingIn, or
/// by the player's death through BeginExit) locks the player, fades the image in, hands the player over,
/// loads the target scene by name and fades the new scene in. Fade steps are per sixtieth of a second.
class SceneExitDoor : public MonoBehaviour {
 public:
  bool fadingIn = true;  ///< false while an exit runs
  float fadeSpeed = 0.01f;
  Color overlayColour;  ///< red, green and blue given to the image when a fade-in ends
  float defaultExitSpeed = 0.02f;
  std::string targetScene;
  bool singleSceneLoad = false;  ///< a single-mode load; otherwise additive
  bool activateOnArrival = false;
  bool settleOnArrival = true;
  bool settled = false;
  bool holdPlayer = false;  ///< copied into the player's scriptedControl at hand-over
  Ref<player::PlayerController> player;
  float fadeInDelay = 0;   ///< seconds
  float fadeOutDelay = 0;  ///< seconds
  bool removeNamedObject = false;
  float alphaThreshold = 1;  ///< the image's alpha must pass it before the hand-over
  Ref<GameObject> arrivalObject;
  /// Set when an exit's fade-out starts; cleared when the controls are given back.
  bool exitInProgress = false;
  bool keepLockedOnArrival = false;  ///< no controls given back and no arrival sound
  bool bringCompanion = false;
  bool removeCompanion = false;
  bool leaveCompanion = false;
  Ref<Image> overlay;
  bool levelScenesLoaded = false;
  Ref<Graphic> secondaryGraphic;  ///< its alpha follows the image's
  Ref<AudioClip> arrivalSound;
  bool playArrivalSound = false;
  /// The script on the ArrivalListener that a checkpoint leaves, and the message it is sent once the player
  /// has arrived. Scenes set them; unset, the listener is told nothing.
  std::string arrivalScript;
  std::string arrivalMessage;

  void Start();
  void Update();
  /// The death step: fadingIn = false, a slow fade speed, the image enabled.
  void BeginExit();
  void LoadAdditive(std::string sceneName);
  /// Puts the player at its entry position and lowers it onto the ground below.
  Coroutine SettlePlayer();
  void SnapCompanionAndNotify();
  void StartSettlePlayer();
};

}  // namespace state
