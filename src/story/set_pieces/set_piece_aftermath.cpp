// What shows once a set piece has given the player back: scripts that arm while the level controller
// holds the player and act when it lets go, and a watcher of another object's height.

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "story/story_links.h"

namespace story {

/// Hides an object and tells the player's figure of the checkpoint once a set piece has ended with the
/// player above y = 6; it arms only while the player is up there during the set piece.
class TriggerMessenger : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool armed = false;  ///< never cleared: it acts on every later frame while the player stays up
  Ref<GameObject> hideObject;

  void Start() { player = FindPlayer(); }

  void Update() {
    if (player->transform()->position().y <= 6.0f) return;
    if (player->levelInputBlock) armed = true;
    if (player->levelInputBlock || !armed) return;
    hideObject->SetActive(false);
    SendToScript(names::VisualObject, names::VisualScriptName, names::CheckpointMessageB);
  }
};

/// The item the player finds during a set piece: once the set piece is over it leaves the scene and the
/// figure shows it, and it stays found on later visits.
class FoundObjectMessenger : public MonoBehaviour {
 public:
  Ref<GameObject> foundObject;
  Ref<player::PlayerController> player;
  bool armed = false;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(std::string(names::FoundItemKey)) == 1) foundObject->SetActive(false);
  }

  void Update() {
    if (player->levelInputBlock) {
      armed = true;
      return;
    }
    if (!armed) return;
    foundObject->SetActive(false);
    player->store->SetInt(std::string(names::FoundItemKey), 1);
    player->progressFlagA = true;
    SendToScript(names::VisualObject, names::VisualScriptName, names::FoundItemMessage);
  }
};

/// Machines that wind down after a set piece: the story goes back to its first stage, the main camera
/// sweeps, and eight fading scripts (five of one kind, three of another) ease their strength to nothing.
/// The scene names the two fading scripts and their strength fields.
class MultiObjectEvent : public MonoBehaviour {
 public:
  static constexpr std::string_view FadeObjectPrefixA = "FadeObjectA";  ///< followed by 1 to 5
  static constexpr std::string_view FadeObjectPrefixB = "FadeObjectB";  ///< followed by 1 to 3
  static constexpr std::string_view CameraSweepClip = "CameraSweepClip";

  Ref<player::PlayerController> player;
  bool armed = false;
  bool done = false;
  List<Ref<Component>> fadersA;
  float easeDivisor = 20;  ///< each frame removes the remaining strength divided by this
  List<Ref<Component>> fadersB;
  std::string fadeScriptA;  ///< the first fading script's name
  std::string strengthFieldA = "strength";
  std::string fadeScriptB;
  std::string strengthFieldB = "strength";

  void Start() {
    player = FindPlayer();
    for (int i = 1; i <= 5; ++i)
      fadersA.Add(
          GameObject::Find(std::string(FadeObjectPrefixA) + std::to_string(i))->GetComponent(fadeScriptA));
    for (int i = 1; i <= 3; ++i)
      fadersB.Add(
          GameObject::Find(std::string(FadeObjectPrefixB) + std::to_string(i))->GetComponent(fadeScriptB));
  }

  void Update() {
    if (player->levelInputBlock) armed = true;
    if (!player->levelInputBlock && armed && !done) {
      player->store->SetInt(std::string(names::GameMode), 0);
      const Ref<Camera> camera = Camera::main();
      camera->GetComponent<Animation>()->Play(CameraSweepClip);
      camera->GetComponent<AudioSource>()->Play();
      done = true;
    }
    if (!done) return;
    for (const Ref<Component>& fader : fadersA) Ease(fader, strengthFieldA);
    for (const Ref<Component>& fader : fadersB) Ease(fader, strengthFieldB);
  }

 private:
  /// One step per frame, not scaled by time.
  void Ease(const Ref<Component>& fader, std::string_view field) {
    const float strength = ScriptField(fader, field).AsFloat();
    SetScriptField(fader, field, strength + (0 - strength) / easeDivisor);
  }

  friend Binding<MultiObjectEvent>;
};

/// Sets animator parameters and plays a sound once: at start, after the next set piece has ended and the
/// player has control again, or only when a message asks.
class AnimatorSoundSwitch : public MonoBehaviour {
 public:
  Ref<Animator> animator;
  std::string boolName;  ///< empty: none
  std::string secondBoolName;
  bool secondBoolValue = false;
  bool boolValue = false;
  std::string intName;
  int intValue = 0;
  bool waitForSetPiece = false;
  Ref<player::PlayerController> player;
  bool armed = false;
  bool ready = false;
  bool manual = false;  ///< only a message applies it
  Ref<AudioClip> clip;

  void Start() {
    player = FindPlayer();
    animator = GetComponent<Animator>();
    if (!waitForSetPiece && !manual) Apply();
  }

  void Update() {
    if (!waitForSetPiece) return;
    if (player->levelInputBlock)
      armed = true;
    else if (armed && player->controlsEnabled)
      ready = true;
    if (ready) Apply();
  }

  void Apply() {
    if (clip) GetComponent<AudioSource>()->PlayOneShot(clip);
    if (!boolName.empty()) animator->SetBool(boolName, boolValue);
    if (!intName.empty()) animator->SetInteger(intName, intValue);
    SetEnabled(false);
  }

  void SetSecondBool() {
    if (!secondBoolName.empty()) animator->SetBool(secondBoolName, secondBoolValue);
  }
};

/// Watches the height of WatchedObject: its own collider is solid while that object is at or below 0.3,
/// and every frame it is above the message height the height target is told.
class HeightWatchMessenger : public MonoBehaviour {
 public:
  static constexpr std::string_view WatchedObject = "WatchedObject";

  Ref<GameObject> watched;
  float messageHeight = 3;

  void Start() { watched = GameObject::Find(WatchedObject); }

  void Update() {
    GetComponent<Collider>()->SetIsTrigger(watched->transform()->position().y > 0.3f);
    if (watched->transform()->position().y > messageHeight)
      SendToScript(names::HeightTargetObject, names::HeightTargetScript, names::HeightMessage);
  }
};

/// The receiver of the height watcher's message: its wired calls run each time it fires.
class SceneEventTarget : public MonoBehaviour {
 public:
  Event onFire;
  int fireCount = 0;  ///< how often it has fired in this visit

  void Fire() {
    ++fireCount;
    onFire.Invoke();
  }
};

}  // namespace story

COMPONENT(story::TriggerMessenger, FIELDS(player, armed, hideObject));
COMPONENT(story::FoundObjectMessenger, FIELDS(foundObject, player, armed));
COMPONENT(story::MultiObjectEvent, FIELDS(player, armed, done, fadersA, easeDivisor, fadersB, fadeScriptA,
                                          strengthFieldA, fadeScriptB, strengthFieldB));
COMPONENT(story::AnimatorSoundSwitch,
          FIELDS(animator, boolName, secondBoolName, secondBoolValue, boolValue, intName, intValue,
                 waitForSetPiece, player, armed, ready, manual, clip),
          OPERATIONS(Apply, SetSecondBool));
COMPONENT(story::HeightWatchMessenger, FIELDS(watched, messageHeight));
COMPONENT(story::SceneEventTarget, FIELDS(onFire, fireCount), OPERATIONS(Fire));
