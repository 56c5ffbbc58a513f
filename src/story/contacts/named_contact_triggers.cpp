// Small story scripts that react to the contact of one named object: the player walking in, a thrown
// prop or another prop bumping into them. Each does a short list of steps, most of them once.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "story/story_links.h"

namespace story {

namespace {
/// The breakable hinged prop whose hit count and hit sound these triggers drive.
constexpr std::string_view TallyScript = "BreakableJointProp";
}  // namespace

/// Tells the player's figure of its event once, when the player walks in, and on every later visit at
/// start; then it goes.
class MessageAndDestroy : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(std::string(names::AttachmentKeyA)) != 1) return;
    GameObject::Find(names::VisualObject)->SendMessage(names::CheckpointNotifyMessage);
    Destroy(gameObject());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (!IsNamed(other->gameObject(), names::PlayerObject)) return;
    player->store->SetInt(std::string(names::AttachmentKeyA), 1);
    GameObject::Find(names::VisualObject)->SendMessage(names::CheckpointNotifyMessage);
    Destroy(gameObject());
  }
};

/// Brings the companion into the scene where the player first walks in; a companion that was kept from
/// an earlier scene is shown as already arrived.
class CompanionSpawnTrigger : public MonoBehaviour {
 public:
  static constexpr std::string_view CompanionArrivalState = "CompanionArrivalState";

  bool fired = false;
  Ref<GameObject> companionPrefab;
  Ref<GameObject> arrivalAnimator;

  void Start() {
    if (!GameObject::Find(names::CompanionObject)) return;
    arrivalAnimator->GetComponent<Animator>()->Play(CompanionArrivalState, -1, 1.0f);
    Destroy(gameObject());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (fired || !IsNamed(other->gameObject(), names::PlayerObject)) return;
    const Ref<GameObject> companion =
        Instantiate(companionPrefab, transform()->position(), companionPrefab->transform()->rotation());
    companion->SetName(names::CompanionObject);
    companion->GetComponent<AudioSource>()->Play();
    arrivalAnimator->GetComponent<Animator>()->Play(CompanionArrivalState);
    fired = true;
    Destroy(gameObject());
  }
};

/// A prop knocked upright by the other movable prop: it stands straight, shows what it hid and sounds.
/// Another script removes it, with its parent, by storing 1 under UprightResetKey during the visit.
class UprightOnContact : public MonoBehaviour {
 public:
  static constexpr std::string_view UprightResetKey = "UprightResetKey";

  bool fired = false;
  Ref<GameObject> revealObject;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    player->store->SetInt(std::string(UprightResetKey), 0);  // every visit starts with it standing
  }

  void Update() {
    if (player->store->GetInt(std::string(UprightResetKey)) == 1)
      Destroy(transform()->parent()->gameObject());
  }

  void OnCollisionEnter(Collision collision) {
    if (fired || !IsNamed(collision.gameObject, names::ContactPropName)) return;
    revealObject->SetActive(true);
    transform()->SetRotation(Quaternion::identity);
    GetComponent<AudioSource>()->Play();
    fired = true;
  }
};

/// Swallows a thrown prop, counts it as a hit on the breakable prop, and puts its replacement in its
/// own place in the hierarchy.
class ReparentOnContact : public MonoBehaviour {
 public:
  Ref<GameObject> counterHolder;
  Ref<Component> tally;  ///< the BreakableJointProp of counterHolder
  Ref<GameObject> replacement;
  bool disabled = false;

  void Start() { tally = counterHolder->GetComponent(TallyScript); }

  void OnTriggerEnter(Ref<Collider> other) {
    if (disabled || !IsNamed(other->gameObject(), names::PropContactName)) return;
    Destroy(other->gameObject());
    SetScriptField(tally, "hitCount", ScriptField(tally, "hitCount").AsInt() + 1);
    replacement->SetActive(true);
    replacement->transform()->SetParent(transform()->parent());
    Destroy(gameObject());
  }
};

/// Plays a random hit of the breakable prop each time a thrown prop bumps into it.
class NameFilterTrigger : public MonoBehaviour {
 public:
  static constexpr std::string_view TallyHitLog = "TallyHitLog";

  Ref<GameObject> counterHolder;
  Ref<Component> tally;

  void Start() { tally = counterHolder->GetComponent(TallyScript); }

  void OnCollisionEnter(Collision collision) {
    if (!IsNamed(collision.gameObject, names::PropContactName)) return;
    Debug::Log(TallyHitLog);
    CallScript(tally, "PlayRandomHit");
  }
};

/// Calls an operation of a script that the scene names each time CallbackTriggerName enters.
class NameKeyedCallback : public MonoBehaviour {
 public:
  static constexpr std::string_view CallbackTriggerName = "CallbackTriggerName";

  Ref<Component> callbackTarget;
  std::string callbackOperation = "PlayRandomHit";  ///< an operation without arguments

  void OnTriggerEnter(Ref<Collider> other) {
    if (IsNamed(other->gameObject(), CallbackTriggerName)) CallScript(callbackTarget, callbackOperation);
  }
};

/// Passes a message on to a script of another object when it is itself called by name.
class MessageForwarder : public MonoBehaviour {
 public:
  std::string scriptName;
  std::string messageName;
  Ref<GameObject> target;

  void Forward() { target->GetComponent(scriptName)->SendMessage(messageName); }
};

}  // namespace story

COMPONENT(story::MessageAndDestroy, FIELDS(player));
COMPONENT(story::CompanionSpawnTrigger, FIELDS(fired, companionPrefab, arrivalAnimator));
COMPONENT(story::UprightOnContact, FIELDS(fired, revealObject, player));
COMPONENT(story::ReparentOnContact, FIELDS(counterHolder, tally, replacement, disabled));
COMPONENT(story::NameFilterTrigger, FIELDS(counterHolder, tally));
COMPONENT(story::NameKeyedCallback, FIELDS(callbackTarget, callbackOperation));
COMPONENT(story::MessageForwarder, FIELDS(scriptName, messageName, target), OPERATIONS(Forward));
