#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"
#include "input/control_prompts.h"
#include "input/input_state.h"
#include "presentation/music/music_crossfader.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"

namespace screens {
class GuiTextureScaler;
}

namespace player {

class GroundProbeSensor;

/// The player script on PlayerObject, the hub of the running game. It turns HUD buttons, touches and
/// input into a steering value and flags that the character motor on the same object turns into motion,
/// and it owns health, the control locks, the throw gesture, leaving for another scene and the restore
/// of a freshly loaded scene's progress. Other scripts find PlayerObject by name and read its fields.
class PlayerController : public MonoBehaviour {
 public:
  // Settings.
  int health = 3;  ///< the HUD shows three icons; 0 or less is death
  bool controlsEnabled = true;
  bool touchEnabled = true;
  bool isGrounded = true;  ///< written by the character kit's sphere probe
  float idleTimeout = 4;   ///< seconds of idle time before OnIdleTimeout
  /// The reference frame rate: Time.deltaTime × this is 1 at 60 frames per second. Also the rate of the
  /// smoothed ground normal.
  int normalSmoothing = 60;
  float airborneVerticalLimit = 0.03f;
  float facing = 1;  ///< +1 right, -1 left
  float aimGizmoRadius = 2;
  int debugCounterValue = 50;  ///< written into TokenCount by the debug preset; also the token cap
  /// Writes the debug preset of progress at start, then clears itself; false in every real scene.
  bool applyDebugProgress = false;
  bool allowHighWalk = false;  ///< walk above height 5 without a touch
  float surfaceFactor = 0;     ///< the character motor's deceleration factor
  int groundMask = 0;          ///< layer bits of the ground ray
  int touchMask = 0;           ///< layer bits of a touch ray
  Ref<state::ProgressStore> store;

  // Carried for other scripts.
  bool isPaused = false;       ///< a pause panel is open
  bool oneShotPlayed = false;  ///< the figure's one-shot animation has played; throwing and prompts wait
  Ref<AudioClip> engageSound;
  Color indicatorColor;
  Color indicatorActiveColor;
  Ref<Texture> indicatorTextureA;
  Ref<Texture> indicatorTextureB;
  Ref<Texture> indicatorTextureC;
  Ref<GameObject> backdrop;  ///< scaled and shown by the follow camera
  float stepSide = 0;        ///< minus facing at each footstep
  bool accessoryShown = false;
  bool runBlocked = false;
  bool followerPresent = false;  ///< the animator follower's guard against a second copy
  float depthValue = 20;
  /// The figure's two further layers, whose local depth the exit door and the depth keeper set.
  Ref<GameObject> frontLayerObject;
  Ref<GameObject> backLayerObject;
  Vector3 entryPosition;  ///< where the exit door puts the player on arrival; written by the exit trigger
  bool checkpointArrival = true;
  bool holdingPortable = false;
  bool altMusicActive = false;  ///< holds MusicObjectA silent while MusicObjectB plays
  Ref<GameObject> voiceObject;  ///< plays voice clips and conversation end sounds
  Ref<AudioClip> altMusicClip;
  Ref<AudioClip> arrivalClip;  ///< played on arrival when the exit door has no sound of its own
  Ref<Texture> promptNormalController;
  Ref<Texture> promptNormalTouch;
  Ref<Texture> promptHighlightController;
  Ref<Texture> promptHighlightTouch;
  Ref<GameObject> counterDisplayObject;
  Ref<AudioClip> counterPopClip;
  Ref<AudioClip> toggleItemClip;
  Ref<GameObject> groundMarker;
  /// The reaction figures that the option buttons animate.
  Ref<GameObject> negativeReactionObject;
  Ref<GameObject> positiveReactionObject;
  Ref<screens::GuiTextureScaler> hudBar;  ///< the dialogue pointer, hidden while a conversation opens
  Ref<GroundProbeSensor> stateComponent;
  float launchBoost = 6;  ///< zeroed by Awake

  // References set in the scene.
  Ref<GameObject> healthIcon1;
  Ref<GameObject> healthIcon2;
  Ref<GameObject> healthIcon3;
  Ref<GameObject> modelObject;  ///< its Animator plays the hurt and death states
  Ref<Animator> characterAnimator;
  Ref<GameObject> companionPrefab;
  Ref<GameObject> dropPrefab;
  Ref<GameObject> keepAliveObject;  ///< the root that outlives scene loads with the player
  /// The HUD button (an Animator and a TimeScalePanelMenu): shown on every start after the first.
  Ref<GameObject> startObject;
  Ref<GameObject> hudPanelB;       ///< the HUD's counter indicator
  Ref<GameObject> hudExtraObject;  ///< the HUD object that the view button hides
  Ref<GameObject> checkpointHideObject;
  List<Ref<Selectable>> hudButtons;
  List<Ref<GameObject>> hudExtraObjects;  ///< two used
  Ref<CanvasGroup> hudCanvasGroup;
  List<Ref<GameObject>> touchIgnoreObjects;  ///< at least six: a touch that selects one is a HUD touch
  Ref<GameObject> aimMarker;
  Ref<GameObject> aimArrow;
  Ref<GameObject> aimStretch;
  Ref<GameObject> throwTarget;
  Ref<Transform> aimOrigin;
  Ref<Animation> aimAnimation;
  /// While the controls are locked the character walks to it; UnlockControls clears it. Also the carried
  /// object.
  Ref<GameObject> walkTarget;
  float walkStopDistance = 0;

  // References found by Awake.
  Ref<input::InputState> inputState;
  Ref<Rigidbody> body;
  Ref<GameObject> overlayObject;  ///< OverlayObject, the screen cover
  Ref<Image> overlayGraphic;      ///< the cover image: its alpha and enabled state say whether it covers
  Ref<state::SceneExitDoor> overlay;
  Ref<GameObject> visualObject;
  Ref<GameObject> linkedObject;  ///< ViewerObject
  Ref<screens::GuiTextOverlay> linkedScript;
  Ref<input::ControlPrompts> controlPrompts;
  Ref<screens::InventoryPanel> inventoryPanel;
  Ref<presentation::MusicCrossfader> musicA;
  Ref<presentation::MusicCrossfader> musicB;
  List<Ref<GameObject>> healthIcons;

  // State.
  Vector3 moveInput;  ///< steering: only x is written, -1, 0 or +1
  bool leftHeld = false;
  bool rightHeld = false;
  bool isMoving = false;   ///< walking is wanted in this physics step
  bool isJumping = false;  ///< written by the character motor
  /// Held by a scene exit or a story script: every physics step locks the controls again.
  bool scriptedControl = false;
  /// A conversation is running: both held directions are released every frame.
  bool levelInputBlock = false;
  /// The held item is shown: facing is frozen and the idle timer runs.
  bool idleMode = false;
  float idleTimer = 0;  ///< seconds
  /// The object under the character; keeps the last ground while in the air.
  Ref<GameObject> groundObject;
  float groundY = 0;  ///< the ground's height under the character; 0 when the ground ray missed
  float heightAboveGround = 0;
  Vector3 groundNormal;
  float fallSpeed = 0;  ///< the last vertical speed of -5 or faster while airborne
  /// The scene the player last left: the exit door writes the active scene's name before it loads, the
  /// fall-out recovery the CurrentScene text.
  std::string fallSceneName;
  bool isDead = false;
  float playTime = 0;  ///< seconds played, kept in the preferences under PlayTimeKey
  int frameRate = 0;   ///< whole frames per second of the last frame
  bool isAiming = false;
  float touchHoldTime = 0;  ///< seconds
  Touch currentTouch;
  bool touchSuspended = false;
  int touchBlockFrames = 0;
  bool hudHidden = false;
  int itemStage = 0;           ///< the throw gesture needs at least 1
  float progressValueC = 0;    ///< TokenCount at start
  int knobSolution = 0;        ///< GameMode at start
  bool progressFlagA = false;  ///< FoundItemKey was 1 at start: the figure shows the found item
  bool progressFlagB = false;
  float surfaceFactorDefault = 0;
  bool walkArrived = false;
  float targetOffsetX = 0;
  /// The partner of the last trigger contact; exit triggers set it to the player's own object.
  Ref<GameObject> lastTriggerObject;
  Ref<GameObject> lastCollisionObject;
  int savedStat = 0;

  // Start-up.
  void Awake();
  void Start();

  // Per frame: input and the throw gesture.
  void Update();
  void SyncAimStretch();
  void ApplyLevelInputBlock();
  void ReadKeys();
  void HandleTouches();
  bool IsTouchOnHud(int touchIndex);
  bool IsTouchOverUI(int touchIndex);
  Vector3 ThrowPoint(int touchIndex);
  void AimAt(int touchIndex);
  void SteerByTouch(Touch touch, float worldX);
  void LogMouseSide();

  // Physics step and contacts.
  void FixedUpdate();
  void TickIdleTimer();
  void Steer();
  void WalkToTarget();
  /// The ground ray: stores the object and height under the character and returns groundY (0 on a miss).
  float GroundCheck(float distance);
  void OnTriggerEnter(Ref<Collider> other);    ///< OnTriggerDrop
  void OnTriggerStay(Ref<Collider> other);     ///< OnTriggerCamera
  void OnTriggerExit(Ref<Collider> other);     ///< OnTriggerHinge
  void OnCollisionEnter(Collision collision);  ///< OnCollisionRecord
  void OnCollisionExit(Collision collision);   ///< OnCollisionClear
  void OnTriggerDrop(Ref<Collider> other);
  void OnTriggerCamera(Ref<Collider> other);
  void OnTriggerHinge(Ref<Collider> other);
  void OnCollisionRecord(Collision collision);
  void OnCollisionClear();

  // Steering and touch.
  void PressLeftButton();
  void PressRightButton();
  void PressLeft();
  void PressRight();
  void ReleaseLeft();
  void ReleaseLeftB();
  void ReleaseRight();
  void NudgeCamera();
  void OnIdleTimeout();
  void ClearIdleMode();
  void SetTouchSuspended(bool suspended);
  void CountDownTouchBlock();
  bool IsInRect(Vector3 point, float left, float right, float bottom, float top);

  // Control locks and the HUD.
  void SetHudVisible(bool visible, bool extras);
  void SetHudVisibleKeepRaycasts(bool visible, bool extras, bool raycasts);
  void SetControlsLocked(bool locked);
  void SetControlsLockedKeepRaycasts(bool locked);
  void SetControlsLockedShowExtras(bool locked);
  void UnlockControls();
  void UnlockControlsKeepRaycasts();
  void SetHudObjectHidden(bool hidden);
  // Each sets HudShowBool on HUD animators: the health icons, hudPanelB, startObject, and the item bar
  // (the parent of the master slot).
  void SetHealthIconsFlag(bool on);
  void SetPanelFlag(bool on);
  void SetStartObjectFlag(bool on);
  void SetInventoryParentFlag(bool on);
  void ClearHudFlags();
  void SwapLinkedStateFlags();
  void SetAnimatorFlag(bool on);

  // Health and body.
  void TakeDamage(Ref<GameObject> attacker, std::string stateName, float amount);
  /// Takes one point of damage when the model's animator is in the hit state; says whether it was.
  bool TakeHitIfInState(Ref<GameObject> source, float amount);
  void Heal(float amount);
  void RefreshHealthIcons();
  void Die();
  void Bounce(float force);
  void Rumble(float strength, float duration);
  void SetSurfaceFactorOverride(bool on);

  // Progress, companion and scene.
  void ResetForCheckpoint();
  void SpawnCompanion();
  void SaveStats();
  void SavePlayTime();
  void ReportDeath();
  void DestroyAllObjects();
  void LoadSceneAndLeave(std::string sceneName);
  /// The restore sequence, not yet started: the caller starts it.
  Coroutine StartRestoreProgress();

 private:
  void CountHoldTime();
  void SetStretch(float lengthY);
  void LockAfterHud(bool locked);
  void UnlockAfterHud();
  void PlayModelState(const std::string& stateName);
};

/// The player script on PlayerObject, found by the object's name as every script finds it. With no such
/// object it raises the null-reference error, which ends the caller's handler.
Ref<PlayerController> FindPlayer();

}  // namespace player
