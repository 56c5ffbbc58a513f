// A scripted character that waits for the player's set piece to end, then walks to x = 20 and comes to
// rest there, speeding up and braking smoothly. It falls, hops over what it walks into, and answers
// thrown props with sounds, the tenth hit firing a scene event.

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "names/messages.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view WalkerStarted = "WalkerStarted";
constexpr std::string_view WalkerSceneKeyPrefix = "WalkerSceneKeyPrefix";
constexpr std::string_view WalkStateName = "WalkStateName";
constexpr std::string_view HitSoundObject = "HitSoundObject";
constexpr float TargetX = 20;

}  // namespace

// Each Update decides whether the walk is released, steers, animates and only then moves, so the
// move uses the walkSpeed of the same frame.
class CharacterWalker : public MonoBehaviour {
 public:
  Ref<GameObject> walkAnimObject;  ///< its legacy Animation's clip starts with the walk
  Ref<GameObject> walkAnimator;
  Ref<GameObject> loopAnimObjectA;
  Ref<GameObject> loopAnimObjectB;
  Ref<GameObject> companionObject;
  float gravity = 20;
  float approachMargin = 2;  ///< half-width of the braking zone on each side of the target
  // Larger values brake more gently; it must not be 0, since Steer divides by it.
  float brakeDivisor = 20;
  float acceleration = 0.06f;  ///< per frame unit
  float maxSpeed = 3;
  float animSpeedFactor = 1;
  Ref<AudioClip> hitClip;
  Ref<AudioClip> fifthHitClip;
  Ref<AudioClip> tenthHitClip;
  Ref<GameObject> tenthHitObject;  ///< its SceneEventTarget fires at the tenth hit
  float walkSpeed = 0;             ///< signed, units per second
  float verticalSpeed = 0;
  int hitCount = 0;
  bool walkAnimStarted = false;
  bool setPieceSeen = false;
  bool walkReleased = false;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    walkAnimator->GetComponent<Animator>()->SetSpeed(0);
    // Deactivating does not leave Start, so the lines below still run and controller is set either
    // way.
    if (StoredValue(player, names::StageFlag) == 0) {
      if (companionObject) companionObject->SetActive(false);
      gameObject()->SetActive(false);
    }
    // Both flags are needed: with WalkerStarted alone the character stays and walks again as soon
    // as the scene loads. SceneKey reads the player's store, so player must be found first.
    if (IsDone(player, SceneKey()) && IsDone(player, WalkerStarted)) gameObject()->SetActive(false);
    controller = GetComponent<CharacterController>();
  }

  // Takes effect at the next Start, the only place that reads this key; the walker stays active
  // until then.
  void MarkSceneDone() { Store(player, SceneKey(), 1); }

  void Update() {
    loopAnimObjectA->GetComponent<Animation>()->SetWrapMode(WrapMode::PingPong);
    loopAnimObjectB->GetComponent<Animation>()->SetWrapMode(WrapMode::PingPong);
    const Vector3 angles = transform()->eulerAngles();
    if (angles.z > 100) transform()->SetEulerAngles(Vector3(angles.x, angles.y, 0));

    if (InSetPiece(player)) {
      setPieceSeen = true;
    } else if (setPieceSeen) {
      // Waiting for setPieceSeen keeps the walk from starting in the frames before the set piece
      // has begun.
      walkReleased = true;
      Store(player, WalkerStarted, 1);  // again in every later frame
    }
    if (IsDone(player, WalkerStarted) || walkReleased) Steer();
    // Over the excluded ground, or with no ground object, only the animation is left as it was;
    // the walker still moves.
    if (player->groundObject && player->groundObject->name() != names::NoWalkGroundName) Animate();

    // The limit is tested before the subtraction, so the fall can pass -20 by one step: with
    // gravity 20 and a frame of 0.02 seconds, that is at most 0.4.
    if (verticalSpeed > -20) verticalSpeed -= gravity * Time::deltaTime();
    controller->Move(Vector3(walkSpeed, verticalSpeed, 0) * Time::deltaTime());
    if (controller->isGrounded()) verticalSpeed = 0;
  }

  void OnControllerColliderHit(ControllerColliderHit hit) {
    if (hit.moveDirection.y < -0.3f) return;  // it came down onto the surface
    Vector3 here = transform()->position();
    here.y += Time::deltaTime() * float(player->normalSmoothing) * 0.1f;
    transform()->SetPosition(here);
    verticalSpeed = 3;  // a small hop over the obstacle
  }

  void OnCollisionEnter(Collision collision) {
    if (!IsNamed(collision, names::PropContactName)) return;
    // The count before this hit is compared, so 4 means the fifth hit and 9 the tenth. From the
    // eleventh on, hitClip plays again and the event is not repeated.
    const int before = hitCount++;
    Ref<AudioClip> clip = hitClip;
    if (before == 4) {
      clip = fifthHitClip;
    } else if (before == 9) {
      CallScript(tenthHitObject->GetComponent(names::HeightTargetScript), names::HeightMessage);
      clip = tenthHitClip;
    }
    GameObject::Find(HitSoundObject)->GetComponent<AudioSource>()->PlayOneShot(clip);
    verticalSpeed = 1;
  }

 private:
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<CharacterController> controller;

  // The scene name gives each scene its own done key, while WalkerStarted is one key shared by all
  // scenes.
  std::string SceneKey() const { return std::string(WalkerSceneKeyPrefix) + CurrentSceneName(player->store); }

  // Changes walkSpeed by zone. With a margin of 2 it speeds up to the right below 18, brakes from
  // 18 to 20, brakes twice as hard from 20 to 22, and beyond 22 speeds up to the left at a third
  // of the rate. Exactly on a boundary the speed is kept.
  void Steer() {
    const float x = transform()->position().x;
    const float m = approachMargin;
    const float u = Time::deltaTime() * float(player->normalSmoothing);
    if (x < TargetX - m) {
      // The cap is tested before adding, so the speed can end slightly above it: with u at 1 each
      // step adds 0.18, and the 17th step from rest gives 3.06.
      if (walkSpeed < maxSpeed) walkSpeed += acceleration * u * 3;
    } else if (TargetX - m < x && x < TargetX) {
      // Takes off a share of the remaining speed, so braking softens as it slows: with u at 1, 3
      // becomes 2.85, then about 2.71.
      walkSpeed += (0 - walkSpeed) / brakeDivisor * u;
    }
    if (x > TargetX + m) {
      if (walkSpeed > -maxSpeed) walkSpeed -= acceleration * u;
    } else if (TargetX < x && x < TargetX + m) {
      walkSpeed += (0 - walkSpeed) / brakeDivisor * u * 2;
    }
  }

  void Animate() {
    // Braking only approaches zero, so anything up to 0.05 counts as standing. Clearing the flag
    // lets the clip play again on the next walk; the animator keeps the speed last written.
    if (std::fabs(walkSpeed) <= 0.05f) {
      walkAnimStarted = false;
      return;
    }
    if (!walkAnimStarted) {
      walkAnimObject->GetComponent<Animation>()->Play();
      walkAnimStarted = true;
    }
    Vector3 scale = transform()->localScale();
    // Overwrites the width with 1 or -1, so any other horizontal scale set on the object is lost
    // once it walks.
    scale.x = walkSpeed > 0 ? 1.0f : -1.0f;
    transform()->SetLocalScale(scale);
    const Ref<Animator> animator = walkAnimator->GetComponent<Animator>();
    animator->Play(WalkStateName);
    animator->SetSpeed(walkSpeed * animSpeedFactor);
  }

  friend Binding<CharacterWalker>;
};

}  // namespace story

COMPONENT(story::CharacterWalker,
          FIELDS(walkAnimObject, walkAnimator, loopAnimObjectA, loopAnimObjectB, companionObject, gravity,
                 approachMargin, brakeDivisor, acceleration, maxSpeed, animSpeedFactor, hitClip, fifthHitClip,
                 tenthHitClip, tenthHitObject, walkSpeed, verticalSpeed, hitCount, walkAnimStarted,
                 setPieceSeen, walkReleased),
          OPERATIONS(MarkSceneDone));
