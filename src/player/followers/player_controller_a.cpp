// The animator follower: a character that walks after a target, by default the player, and is
// animated through an Animator on its figure.

#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/character_controller.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/animation.h"
#include "names/objects.h"
#include "player/followers/chase_law.h"
#include "player/player_controller.h"

namespace player {

namespace {

/// The follower's figure, found by name: it carries the Animator and the idle sound.
constexpr std::string_view FollowerVisualObject = "FollowerVisualObject";
constexpr std::string_view WalkState = "WalkState";
/// Scene objects the follower looks up at start for the scripts that use it.
constexpr std::array<std::string_view, 5> FollowerSceneObjects = {
    "FollowerSceneObjectA", "FollowerSceneObjectB", "FollowerSceneObjectC", "FollowerSceneObjectD",
    "FollowerSceneObjectE"};

}  // namespace

/// Follows its target along the scene on a CharacterController with an acceleration-and-braking law,
/// plays idle or walk on its figure, sounds its steps, mirrors toward where it walks, tilts to the ground
/// and outlives scene loads; only one exists at a time.
class PlayerControllerA : public MonoBehaviour {
 public:
  bool active = false;    ///< it chases only while set; scenes switch it on
  bool following = true;  ///< false: it stands and only keeps facing its target
  bool alignToGround = true;
  float gravity = 20;
  float brakeDistance = 2;  ///< half width of the braking zone around the target
  float smoothing = 20;
  float acceleration = 0.06f;  ///< per reference frame
  float maxSpeed = 3;
  float animSpeedFactor = 1;
  Ref<AudioClip> footstepClip;
  Ref<AudioClip> footstepClipB;
  Ref<AudioClip> footstepClipC;
  List<Ref<AudioClip>> spareStepClips;  ///< two
  Vector2 placementOffset;              ///< subtracted from the player's position by PlaceRelativeToPlayer
  bool launched = false;                ///< it slows down and keeps signalling its figure
  std::string gateKey;                  ///< must hold gateValue for the follower to exist
  int gateValue = 0;
  /// What a launched follower tells its figure every frame, with the strength 15: a script on the
  /// figure and its message. Scenes set them; unset, the figure is told nothing.
  std::string launchScript;
  std::string launchMessage;

  Ref<GameObject> playerObject;
  Ref<PlayerController> player;
  Ref<CharacterController> controller;
  Ref<GameObject> visual;
  float visualScaleX = 0;
  Ref<GameObject> target;
  Vector3 targetPosition;
  float speedX = 0;
  float offsetX = 0;
  int direction = 0;  ///< -1 or +1, toward the target
  Vector3 velocity;
  Vector3 groundNormal;
  float startZ = 0;
  float savedBrakeDistance = 0;
  bool braking = false;
  float stepTimer = 0;
  float pitch = 0;  ///< of the last step
  bool idleVolumeSet = false;
  Ref<input::ControlPrompts> controlPrompts;
  List<Ref<GameObject>> sceneObjects;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<PlayerController>();
    transform()->SetParent(nullptr);
    DontDestroyOnLoad(gameObject());
    if (player->followerPresent) {
      Destroy(gameObject());  // the follower of an earlier scene is still here
      return;
    }
    player->followerPresent = true;
    if (!gateKey.empty() && player->store->GetInt(gateKey) != gateValue) {
      Destroy(gameObject());
      return;
    }
    visual = GameObject::Find(FollowerVisualObject);
    visualScaleX = visual->transform()->localScale().x;
    target = playerObject;
    controller = GetComponent<CharacterController>();
    startZ = transform()->position().z;
    savedBrakeDistance = brakeDistance;
    controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
    for (std::string_view name : FollowerSceneObjects) sceneObjects.Add(GameObject::Find(name));
  }

  void Update() {
    const Vector3 euler = transform()->eulerAngles();
    if (alignToGround && euler.z > 100) transform()->SetEulerAngles({euler.x, euler.y, 0});
    if (visual->transform()->localRotation() != Quaternion::identity)
      visual->transform()->SetLocalRotation(Quaternion::identity);
    targetPosition = target->transform()->position();
    LeaveWithTheOverlay();
    const float k = Time::deltaTime() * float(player->normalSmoothing);
    if (active) Move(k);
    AnimateAndStep();
    AlignToGround(k);
  }

  void PlaceRelativeToPlayer() {
    if (!following) return;
    Vector3 own = transform()->position();
    const Vector3 p = playerObject->transform()->position();
    own.x = p.x - placementOffset.x;
    transform()->SetPosition(own);
    own.y = p.y - placementOffset.y;
    transform()->SetPosition(own);
    placementOffset.x = 0;
  }

  Coroutine Hop() {
    velocity.y = 6;
    co_await WaitForSeconds(1);
  }

  void ResetTarget() {
    target = playerObject;
    brakeDistance = savedBrakeDistance;
  }

  void ApplyGravityAndMove() {
    velocity.x = speedX;
    if (velocity.y > -20 && !player->scriptedControl) velocity.y -= gravity * Time::deltaTime();
    controller->Move(velocity * Time::deltaTime());
    if (controller->isGrounded()) velocity.y = 0;
  }

 private:
  /// A follower that stands, or follows something other than the player, goes once the screen is
  /// half covered, unless the exit door is fading in.
  void LeaveWithTheOverlay() {
    const bool followsPlayer = following && target == playerObject;
    if (player->overlayGraphic->color.a >= 0.5f && !followsPlayer && !player->overlay->fadingIn)
      Destroy(gameObject());
  }

  void Move(float k) {
    const float tx = targetPosition.x;
    if (!following) {
      offsetX = transform()->position().x - tx;
      // Standing exactly at the target's x, where PlaceRelativeToPlayer puts it, keeps the last heading.
      if (offsetX != 0) direction = Mathf::RoundToInt(-offsetX / Mathf::Abs(offsetX));
      speedX = 0;
      return;
    }
    ApplyGravityAndMove();
    if (launched) {
      speedX += (0 - speedX) / smoothing * 2 * k;
      if (!launchScript.empty())
        GameObject::Find(FollowerVisualObject)->GetComponent(launchScript)->SendMessage(launchMessage, 15);
      return;
    }
    const float x = transform()->position().x;
    offsetX = x - tx;
    if (Mathf::Abs(offsetX) > 1) direction = Mathf::RoundToInt(-offsetX / Mathf::Abs(offsetX));
    ChaseTarget(*this, x, tx, k);
  }

  void AnimateAndStep() {
    if (!player->groundObject || player->groundObject->name() == names::NoWalkGroundName || launched) return;
    const Ref<Animator> animator = visual->GetComponent<Animator>();
    if (Mathf::Abs(speedX) <= 0.5f) {
      animator->Play(names::IdleState);
      if (!idleVolumeSet) {
        visual->GetComponent<AudioSource>()->SetVolume(1);
        idleVolumeSet = true;
      }
      return;
    }
    animator->Play(WalkState);
    animator->SetSpeed(Mathf::Abs(speedX * animSpeedFactor));
    stepTimer += Time::deltaTime();
    // Faster walking, shorter steps.
    if (stepTimer > (5.5f - Mathf::Abs(speedX / 1.1f)) / 5.5f) {
      stepTimer = 0;
      pitch = Random::Range(0.0f, 100.0f) / 200 + 0.4f;
      const Ref<AudioSource> own = GetComponent<AudioSource>();
      own->SetPitch(pitch);
      own->SetVolume(1);
      own->PlayOneShot(footstepClip);
    }
    if (Mathf::Abs(speedX) > 0.7f) {
      Vector3 scale = visual->transform()->localScale();
      scale.x = visualScaleX * float(direction);
      visual->transform()->SetLocalScale(scale);
    }
    idleVolumeSet = false;
  }

  void AlignToGround(float k) {
    RaycastHit hit;
    const Vector3 down = transform()->TransformDirection(Vector3::down);
    if (!Physics::Raycast(transform()->position(), down, hit)) return;
    if (!alignToGround || Mathf::Abs(hit.normal.x) >= 0.8f) return;
    groundNormal += (hit.normal - groundNormal) / 7 * (k * 1.4f);
    transform()->SetRotation(Quaternion::FromToRotation(Vector3::up, groundNormal));
  }

  friend Binding<PlayerControllerA>;
};

}  // namespace player

COMPONENT(player::PlayerControllerA,
          FIELDS(active, following, alignToGround, gravity, brakeDistance, smoothing, acceleration, maxSpeed,
                 animSpeedFactor, footstepClip, footstepClipB, footstepClipC, spareStepClips, placementOffset,
                 launched, gateKey, gateValue, launchScript, launchMessage, playerObject, player, controller,
                 visual, visualScaleX, target, targetPosition, speedX, offsetX, direction, velocity,
                 groundNormal, startZ, savedBrakeDistance, braking, stepTimer, pitch, idleVolumeSet,
                 controlPrompts, sceneObjects),
          OPERATIONS(PlaceRelativeToPlayer, Hop, ResetTarget, ApplyGravityAndMove));
