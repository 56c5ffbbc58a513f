#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"
#include "names/animation.h"

namespace screens {
class GuiTextOverlay;
}

namespace player {

class PlayerController;

/// An event zone: a trigger that the player walks into. When it engages it locks the player's controls,
/// shows or hides its prompt, can walk the player to it and, in companion mode, takes the main camera
/// over and sends the companion to a target to produce an item. A level controller on the same object
/// opens its conversation when the zone engages. Progress gates park a closed zone at local x = 1000.
class CameraTakeover : public MonoBehaviour {
 public:
  /// The prompt holder; with it set, an empty indicator is found by name.
  Ref<GameObject> companionTarget;
  Ref<GameObject> indicator;  ///< the prompt: a renderer and a legacy animation
  std::string showAnimation{names::PromptShowClip};
  std::string hideAnimation{names::PromptHideClip};
  bool autoShowIndicator = true;
  bool autoEngage = false;  ///< engage without the player inside
  std::string doneKey;      ///< 1 sets alreadyDone at start
  bool companionMode = false;
  bool rememberPerScene = false;
  float zoomSize = 3.7f;  ///< the camera's orthographic size while taken
  Ref<GameObject> itemPrefab;
  Vector3 spawnPoint;  ///< zero means the zone's own position
  bool faceRight = false;
  bool faceLeft = false;
  bool walkPlayerHere = false;
  std::string gateKey1;
  int gateValue1 = 1;
  std::string gateKey2;  ///< an alternative to the first gate
  int gateValue2 = 1;
  std::string gateKey3;  ///< required as well
  int gateValue3 = 1;
  bool giveItemAlways = false;
  bool keepColliderOff = false;
  Ref<GameObject> hideOnEngage;
  float startDelay = 0;  ///< seconds before the zone does anything but log
  /// Locks with SetControlsLockedShowExtras; otherwise SetControlsLocked.
  bool lockShowsHudExtras = true;

  Ref<PlayerController> player;
  Ref<screens::GuiTextOverlay> viewer;
  float homeX = 0;
  float savedSize = 0;
  Vector3 savedPosition;
  bool alreadyDone = false;  ///< makes the zone engage
  bool playerInside = false;
  bool armed = false;            ///< the player stood inside with interact released
  bool requestEngage = false;    ///< other scripts ask to engage; dropped at the end of the frame
  bool engageRequested = false;  ///< the request was accepted
  bool lockRequest = false;
  bool engagedThisFrame = false;  ///< the engage steps have run; cleared each frame outside a conversation
  bool indicatorShown = false;
  bool soundPlayed = false;
  bool cameraTaken = false;
  bool released = false;  ///< the companion reached its target
  float delayTimer = 0;
  /// The level controller releases the viewer when this differs from its object's current name.
  std::string controllerName;

  void Awake();
  void Start();
  void Update();
  void ShowIndicator();
  void HideIndicator();
  void NoOp() {}
  void BeginCompanionTakeover();
  void DriveCamera();
  void GiveItem();
  void RememberDone();
  void ApplyProgressGate();
  void SwapIndicatorTexture();
  void SetIndicatorTextureB();
  void DisableCollider();
  void EnableCollider(bool force);
  Coroutine FacePlayerLater();
  void SetCompanionSpawnPoint();
  void OnTriggerEnter(Ref<Collider> other);
  void OnTriggerExit(Ref<Collider> other);

 private:
  void ArmOrLock(bool interact);
  bool MayNotEngage();
  void Engage();
  void LockPlayer();
  std::string DoneKey();
  Ref<Component> Companion();

  bool interactHeld = false;  ///< the use action as it was last frame, to see it let go
};

}  // namespace player
