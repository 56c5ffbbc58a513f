#pragma once

#include <optional>
#include <string>

#include "engine/forward.h"
#include "engine/script.h"
#include "names/keys.h"

namespace player {

class PlayerController;

/// The role of a follower; the animation driver compares the role's name, and the companion's name is
/// also the companion object's name.
enum class CompanionMode { Companion = 0, Encounter = 1 };

/// A character that moves beside the player on a CharacterController. As the companion it is spawned by
/// the player, outlives scene loads, chases the player or walks its trail, calls out when left behind,
/// pushes swings, and during a camera takeover walks to a target, is launched and produces an item. As
/// an encounter creature it lives in one scene while its unlock key holds, can hold the player and take
/// the camera and the music, hurts the player on contact, is stomped from above and, its lives used up,
/// breaks into debris and leaves for good. Its figure is a child driven by SkeletonAnimationDriver.
class PlayerControllerB : public MonoBehaviour {
 public:
  // Settings.
  CompanionMode mode = CompanionMode::Companion;
  int moveMode = 0;                ///< 0 chases with acceleration and braking, 1 walks the player's trail
  float trailRate = 2;             ///< trail samples a second
  int trailDelay = 24;             ///< samples behind the newest one that the trail target is read
  Vector3 leashExtents{10, 5, 0};  ///< left behind beyond x horizontally or y vertically
  Ref<GameObject> visual;          ///< the child with the skeleton and its animation driver
  float heightOffset = 0;          ///< added to the player's height when put beside the player
  float gravity = 20;
  float brakeDistance = 3;  ///< half width of the braking zone around the target
  bool active = true;       ///< false: it stands
  bool alignToGround = true;
  float smoothing = 20;        ///< divisor of the speed decay while braking
  float acceleration = 0.06f;  ///< speed gained per reference frame
  float maxSpeed = 3;
  Ref<GameObject> puffPrefab;  ///< cloned at a launch and with a produced item
  Ref<GameObject> itemPrefab;  ///< what ProduceItem makes; camera takeovers set it
  Ref<GameObject> target;      ///< what the chase follows; the player from Awake on
  Vector3 itemSpawnPoint;
  int lives = 5;  ///< stomps survived; the creature breaks up below 0
  Ref<GameObject> wreckPrefab;
  List<Ref<GameObject>> debrisPrefabs;
  float targetVolume = 1;  ///< the creature's own sound eases toward it
  bool noFocus = false;    ///< the creature does not take the camera
  bool hold = false;       ///< the creature holds the player's controls
  /// Its children play the leave state; an animation event shows it.
  Ref<GameObject> holder;
  std::string unlockKey{names::MilestoneSetKey4};  ///< must be 1, or empty, for the creature to exist
  Ref<AudioClip> musicClip;

  // State.
  Ref<GameObject> playerObject;
  Ref<PlayerController> player;
  Ref<CharacterController> controller;
  Vector3 targetPosition;
  float distanceToPlayer = 0;  ///< in x and y
  float speedX = 0;            ///< units a second
  float offsetX = 0;           ///< own x less the target's
  int direction = 0;           ///< -1 or +1: the side the target is on
  Vector3 velocity;
  Vector3 groundNormal;  ///< smoothed
  float visualScaleX = 0;
  float startZ = 0;
  float savedGravity = 0;
  float savedBrakeDistance = 0;
  /// Recent player positions; an entry never written holds none.
  List<std::optional<float>> trailX = List<std::optional<float>>(std::vector<std::optional<float>>(48));
  List<std::optional<float>> trailY = List<std::optional<float>>(std::vector<std::optional<float>>(48));
  float trailClock = 0;
  int trailIndex = 0;
  Vector3 trailTarget;
  float stepTimer = 0;
  bool walking = false;
  bool braking = false;
  bool launching = false;  ///< the second of TimedLaunch
  bool launched = false;   ///< set by a camera takeover: the launch begins
  bool puffSpawned = false;
  bool finishStarted = false;
  bool calledOut = false;  ///< it has called out and waits to be put back
  bool belowPlayer = false;
  bool spawnedByPlayer = false;
  bool hurting = false;
  bool stunned = false;  ///< half a second after a stomp
  bool musicStarted = false;

  void Awake();
  void Start();
  void Update();
  void OnTriggerEnter(Ref<Collider> other);
  void OnTriggerStay(Ref<Collider> other);
  void OnTriggerExit(Ref<Collider> other);

  void UpdateBelowPlayer();
  Coroutine FinishLaunch();
  void SnapToPlayer();
  void PlaceAtPlayer();
  void ProduceItem(float verticalSpeed);
  Coroutine TimedLaunch();
  void HitPlayer();
  Coroutine EncounterStep();
  Coroutine Stomped();
  /// One step along the player's trail; false while the sample it reads has never been written.
  bool FollowTrail();
  Coroutine Leave();
  Coroutine FocusCameraAndMusic();
  void MatchPlayerDepth();

 private:
  void KeepUpright();
  void CallOutWhenLeftBehind(Vector3 p);
  void Stand();
  /// False when the frame's step ends here.
  bool Chase(float k);
  void ChaseLaw(float k);
  void TimeSteps();
  void FallAndMove();
  void AlignToGround(float k);
  void SendToFigure(std::string_view message);
  Ref<Transform> SceneRoot();
  std::string DoneKey();
};

}  // namespace player
