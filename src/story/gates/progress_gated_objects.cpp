// Scene objects that put themselves into the state of saved progress when the scene loads, and most of
// them write their flag when their own event happens.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "input/control_prompts.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/objects.h"
#include "story/story_links.h"

namespace story {

/// A token that a thrown prop collects while the player stands within an x range; taken once for good.
class CollectibleToken : public MonoBehaviour {
 public:
  static constexpr std::string_view TokenIdleClip = "TokenIdleClip";
  static constexpr std::string_view TokenPartnerClip = "TokenPartnerClip";
  static constexpr std::string_view TokenCollectClip = "TokenCollectClip";

  Ref<GameObject> shownObject;
  bool collected = false;
  Ref<GameObject> partner;
  std::string contactName{names::PropContactName};
  int index = 0;
  float minX = -10;  ///< the player's x must lie strictly between minX and maxX
  float maxX = 10;
  Ref<player::PlayerController> player;
  Ref<GameObject> lateObject;

  void Start() {
    player = FindPlayer();
    GetComponent<Animation>()->Play(TokenIdleClip);
    partner->GetComponent<Animation>()->Play(TokenPartnerClip);
    if (player->store->GetInt(Key()) != 1) return;
    GetComponent<Animation>()->Stop();
    collected = true;
    partner->SetActive(false);
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (!IsNamed(other->gameObject(), contactName) || collected) return;
    const float x = player->transform()->position().x;
    if (x <= minX || x >= maxX) return;
    Destroy(other->gameObject());
    GetComponent<Animation>()->Play(TokenCollectClip);
    GetComponent<AudioSource>()->Play();
    player->store->SetInt(Key(), 1);
    collected = true;
  }

  Coroutine Reveal() {
    shownObject->SetActive(true);
    partner->SetActive(false);
    co_await WaitForSeconds(0.75f);
    if (lateObject) lateObject->SetActive(true);
  }

 private:
  std::string Key() const { return std::string(names::TokenKeyPrefix) + std::to_string(index); }

  friend Binding<CollectibleToken>;
};

/// An object that keeps the pose it was knocked into: once one of three movable props has hit it, later
/// visits show it at its resting place and angle.
class SavedPoseRestorer : public MonoBehaviour {
 public:
  static constexpr std::string_view PoseKeySuffix = "PoseKeySuffix";

  Vector3 restPosition;  ///< its x and y become the local x and y
  Vector3 restEuler;     ///< its z becomes the world z angle
  Ref<GameObject> hideObject;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(Key()) != 1) return;
    hideObject->SetActive(false);
    Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(restPosition.x, local.y, local.z));
    local = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(local.x, restPosition.y, local.z));
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles(Vector3(euler.x, euler.y, restEuler.z));
  }

  void OnCollisionEnter(Collision collision) {
    const Ref<GameObject> other = collision.gameObject;
    if (IsNamed(other, names::HitterNameC) || IsNamed(other, names::ContactPropName) ||
        IsNamed(other, names::HitterNameD))
      player->store->SetInt(Key(), 1);
  }

 private:
  /// Rebuilt at each use from the scene the player is in.
  std::string Key() const {
    return std::string(names::SceneFlagPrefix) + state::CurrentSceneName(player->store) +
           std::string(PoseKeySuffix);
  }

  friend Binding<SavedPoseRestorer>;
};

/// A one-time animation that waits for another flag; it records itself when it starts, so every later
/// visit shows its end and frees the player's controls.
class GatedAnimationTrigger : public MonoBehaviour {
 public:
  static constexpr std::string_view AnimationDoneSuffix = "AnimationDoneSuffix";

  Ref<player::PlayerController> player;
  std::string doneClip;
  std::string clip;  ///< empty: the default clip
  std::string requiredKey;

  void Start() {
    player = FindPlayer();
    const std::string key =
        state::CurrentSceneName(player->store) + gameObject()->name() + std::string(AnimationDoneSuffix);
    if (player->store->GetInt(key) == 1) {
      ApplyDone();
      return;
    }
    const Ref<Animation> animation = GetComponent<Animation>();
    if (!animation) return;
    if (!requiredKey.empty() && player->store->GetInt(requiredKey) != 1) return;
    if (clip.empty())
      animation->Play();
    else
      animation->Play(clip);
    if (const Ref<AudioSource> source = GetComponent<AudioSource>()) source->Play();
    player->store->SetInt(key, 1);
  }

  void ApplyDone() {
    if (!doneClip.empty()) GetComponent<Animation>()->Play(doneClip);
    player->UnlockControls();
    SetEnabled(false);
  }

  void LockPlayer() { player->SetControlsLocked(true); }
};

/// Writes a value under a key `delay` seconds after it starts; with `destroyIfSet`, an object whose key
/// already holds 1 goes, so it is seen during the first visit only.
class DelayedFlagDestroy : public MonoBehaviour {
 public:
  std::string key;
  int value = 1;
  bool destroyIfSet = false;
  float delay = 0;
  Ref<player::PlayerController> player;

  Coroutine Start() {
    player = FindPlayer();
    co_await WaitForSeconds(delay);
    if (destroyIfSet && player->store->GetInt(key) == 1) Destroy(gameObject());
    player->store->SetInt(key, value);
  }
};

/// A contact that a thrown prop makes: it plays an animation, reveals one object, hides others and
/// records the broken joint.
class GatedAnimatedObject : public MonoBehaviour {
 public:
  Ref<GameObject> revealObject;
  Ref<GameObject> animatedObject;
  Ref<GameObject> soundObject;
  Ref<GameObject> hideOnContact;
  Ref<GameObject> groupA;
  Ref<GameObject> groupB;
  Ref<GameObject> groupC;
  bool keepAtStart = true;  ///< false hides the three groups and the object itself at start
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<input::ControlPrompts> controlPrompts;

  void Start() {
    revealObject->SetActive(false);
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
    if (keepAtStart) return;
    groupC->SetActive(false);
    groupB->SetActive(false);
    groupA->SetActive(false);
    gameObject()->SetActive(false);
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (!IsNamed(other->gameObject(), names::PropContactName)) return;
    animatedObject->GetComponent<Animation>()->Play();
    revealObject->SetActive(true);
    hideOnContact->SetActive(false);
    player->store->SetInt(std::string(names::JointBrokenKey), 1);
    groupC->SetActive(false);
    revealObject->GetComponent<AudioSource>()->Play();
    soundObject->GetComponent<AudioSource>()->Play();
    gameObject()->SetActive(false);
  }
};

/// A camera cue that exists only while the scene carrier is in its special scene.
class OneShotAnimationTrigger : public MonoBehaviour {
 public:
  std::string clip{names::CameraCueClip};
  Ref<GameObject> removeObject;

  void Start() {
    if (!GameObject::Find(names::CarrierActiveName)) {
      gameObject()->SetActive(false);
      return;
    }
    if (removeObject) Destroy(removeObject);
    if (const Ref<Animation> animation = Camera::main()->GetComponent<Animation>()) animation->Play(clip);
  }
};

}  // namespace story

COMPONENT(story::CollectibleToken,
          FIELDS(shownObject, collected, partner, contactName, index, minX, maxX, player, lateObject),
          OPERATIONS(Reveal));
COMPONENT(story::SavedPoseRestorer, FIELDS(restPosition, restEuler, hideObject, player));
COMPONENT(story::GatedAnimationTrigger, FIELDS(player, doneClip, clip, requiredKey),
          OPERATIONS(ApplyDone, LockPlayer));
COMPONENT(story::DelayedFlagDestroy, FIELDS(key, value, destroyIfSet, delay, player));
COMPONENT(story::GatedAnimatedObject,
          FIELDS(revealObject, animatedObject, soundObject, hideOnContact, groupA, groupB, groupC,
                 keepAtStart, playerObject, player, controlPrompts));
COMPONENT(story::OneShotAnimationTrigger, FIELDS(clip, removeObject));
