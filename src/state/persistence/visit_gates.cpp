// Scene set-up by saved progress: objects that a scene shows only on its first visit or on some
// platforms, and gates that a thrown prop completes once for good.

#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"

namespace state {

/// Shows or hides a group of named objects by one progress flag at start and moves itself out of the
/// way unless it still waits for the flag; while the takeover on its object is engaged it locks the
/// player and reveals an object.
class SceneObjectSetup : public MonoBehaviour {
 public:
  static constexpr std::string_view SetupDoneKey = "SetupDoneKey";
  static constexpr std::string_view SetupRevealObject = "SetupRevealObject";
  static constexpr std::string_view SetupDoneHiddenObject = "SetupDoneHiddenObject";
  static constexpr std::string_view SetupDoneShownObject = "SetupDoneShownObject";

  Ref<GameObject> revealObject;
  bool gateEnabled = true;
  Ref<GameObject> doneHiddenObject;
  Ref<GameObject> doneShownObject;
  Ref<player::PlayerController> player;
  Ref<GameObject> pendingObject;  ///< shown while the flag is not set

  void Start() {
    player = player::FindPlayer();
    revealObject = GameObject::Find(SetupRevealObject);
    revealObject->SetActive(false);
    doneHiddenObject = GameObject::Find(SetupDoneHiddenObject);
    doneShownObject = GameObject::Find(SetupDoneShownObject);
    const bool done = player->store->GetInt(std::string(SetupDoneKey)) == 1;
    if (gateEnabled && !done) {
      pendingObject->SetActive(false);
      doneShownObject->SetActive(false);
      return;
    }
    if (!done) pendingObject->SetActive(true);
    doneHiddenObject->SetActive(false);
    doneShownObject->SetActive(true);
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, 10000, p.z});
  }

  void Update() {
    if (GetComponent<player::CameraTakeover>()->engagedThisFrame && gateEnabled) {
      player->SetControlsLocked(true);
      revealObject->SetActive(true);
    }
  }
};

/// Removes its object on every visit to the scene after the first.
class DestroyIfDone : public MonoBehaviour {
 public:
  static constexpr std::string_view VisitedScenePrefix = "VisitedScenePrefix";

  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    const std::string key = std::string(VisitedScenePrefix) + state::CurrentSceneName(player->store);
    if (player->store->GetInt(key) == 1) Destroy(gameObject());
    player->store->SetInt(key, 1);
  }
};

/// A trigger completed by a thrown prop: it counts the completion, hides what blocked the way, hands
/// its reward to the player and marks the scene so that later visits start completed.
class ProgressGate : public MonoBehaviour {
 public:
  static constexpr std::string_view GateKeySuffix = "GateKeySuffix";
  static constexpr std::string_view GateCounterKey = "GateCounterKey";
  static constexpr std::string_view GateHiddenObject = "GateHiddenObject";
  static constexpr std::string_view SpawnAndDestroyMessage = "SpawnAndDestroy";  ///< to ReactivePhysicsProp

  Ref<GameObject> hideObjectA;
  Ref<GameObject> hideObjectB;
  Ref<GameObject> rewardObject;  ///< hidden at start, shown at the player on completion
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<GameObject> showOnTrigger;
  Ref<GameObject> showWhenDone;
  bool finishPending = false;  ///< completed in this frame; finished by the next Update
  bool gateEnabled = true;     ///< a completed scene starts the gate completed
  bool done = false;
  Ref<GameObject> hideWhenDone;  ///< optional

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    rewardObject->SetActive(false);
    if (!gateEnabled) return;
    if (player->store->GetInt(DoneKey()) != 1) return;
    done = true;
    HideBlockers();
    showWhenDone->SetActive(true);
    if (hideWhenDone) hideWhenDone->SetActive(false);
    GetComponent<Collider>()->SetEnabled(false);
  }

  void OnTriggerEnter(Ref<Collider> other) {
    // A completion waiting for its frame counts as done: a second prop entering in the same physics
    // step would count the gate twice.
    if (other->name() != names::PropContactName || done || finishPending) return;
    const std::string counter(GateCounterKey);
    player->store->SetInt(counter, player->store->GetInt(counter) + 1);
    if (hideWhenDone) hideWhenDone->SetActive(false);
    HideBlockers();
    other->gameObject()->SendMessage(SpawnAndDestroyMessage);
    showOnTrigger->SetActive(true);
    showWhenDone->SetActive(true);
    finishPending = true;
  }

  void Update() {
    if (!finishPending) return;
    rewardObject->SetActive(true);
    rewardObject->transform()->SetPosition(playerObject->transform()->position());
    gameObject()->SetActive(false);
    player->store->SetInt(DoneKey(), 1);
    finishPending = false;
  }

 private:
  std::string DoneKey() const { return state::CurrentSceneName(player->store) + std::string(GateKeySuffix); }
  void HideBlockers() {
    hideObjectA->SetActive(false);
    hideObjectB->SetActive(false);
    if (Ref<GameObject> hidden = GameObject::Find(GateHiddenObject)) hidden->SetActive(false);
  }
};

/// Hides its object on one platform (the engine's platform number).
class PlatformObjectToggle : public MonoBehaviour {
 public:
  int platform = 0;

  void Start() {
    if (int(Application::platform()) == platform) gameObject()->SetActive(false);
  }
};

}  // namespace state

COMPONENT(state::SceneObjectSetup,
          FIELDS(revealObject, gateEnabled, doneHiddenObject, doneShownObject, player, pendingObject));
COMPONENT(state::DestroyIfDone, FIELDS(player));
COMPONENT(state::ProgressGate,
          FIELDS(hideObjectA, hideObjectB, rewardObject, playerObject, player, showOnTrigger, showWhenDone,
                 finishPending, gateEnabled, done, hideWhenDone));
COMPONENT(state::PlatformObjectToggle, FIELDS(platform));
