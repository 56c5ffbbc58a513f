// Small glue that scenes wire together: loading a scene from a tap or a button, a button shown only while
// the screen is touched, groups of objects switched with a reference object, buttons that follow the
// player's state, animator states that set a flag and reset triggers, a component added once a progress
// flag is set, spawning at the origin, leaving the parent, a one-shot request to a camera takeover, and
// plain data holders.

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/type_info.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"

namespace presentation {

/// A tap or click anywhere goes to the title.
class TapToLoadScene : public MonoBehaviour {
 public:
  static constexpr std::string_view SceneName = "Title";

  void Start() {}
  void Update() {
    if (Input::GetMouseButtonDown(0)) SceneManager::LoadScene(SceneName, LoadSceneMode::Single);
  }
};

/// A button that shows and takes clicks for `revealSeconds` after the last frame with a finger down.
class TouchRevealedSceneButton : public MonoBehaviour {
 public:
  float revealSeconds = 4.0f;
  float remaining = 0;  ///< seconds
  bool touched = false;
  Ref<Selectable> button;
  Ref<Graphic> graphic;
  bool leaveThroughPlayer = false;

  void Start() { button = GetComponent<Selectable>(); }

  void Update() {
    touched = Input::touchCount() > 0;
    UpdateReveal();
  }

  void UpdateReveal() {
    remaining -= Time::deltaTime();
    if (touched) remaining = revealSeconds;
    const bool shown = remaining > 0;
    button->SetInteractable(shown);
    graphic->color = shown ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0);
  }

  void LoadSceneNamed(std::string name) {
    if (!leaveThroughPlayer) {
      SceneManager::LoadScene(name, LoadSceneMode::Single);
      return;
    }
    player::FindPlayer()->LoadSceneAndLeave(name);
  }
};

/// Two groups of objects that follow a reference object's own active flag, one with it and one against.
class ActiveStateMirror : public MonoBehaviour {
 public:
  Ref<GameObject> reference;
  List<Ref<GameObject>> activeWhenOn;
  List<Ref<GameObject>> activeWhenOff;

  void Start() {}
  void Update() { Apply(); }

  void Apply() {
    const bool on = reference->activeSelf();
    for (int i = 0; i < activeWhenOn.Count(); ++i) activeWhenOn[i]->SetActive(on);
    for (int i = 0; i < activeWhenOff.Count(); ++i) activeWhenOff[i]->SetActive(!on);
  }
};

/// A UI button that takes clicks only while no player sequence runs and the HUD is shown.
class PlayerStateButton : public MonoBehaviour {
 public:
  Ref<Selectable> button;
  Ref<Behaviour> target;
  Ref<player::PlayerController> player;

  void Start() { player = player::FindPlayer(); }
  void Update() { Refresh(); }

  void Refresh() { button->SetInteractable(!player->levelInputBlock && !player->hudHidden); }

  void SetTargetEnabled(bool on) {
    if (!target) return;
    target->SetEnabled(on);
  }
};

/// On entering its state: raises the flag in the raised state, lowers it in the lowered one, and clears
/// the three triggers that lead between them.
class AnimatorFlagBehaviour : public StateMachineBehaviour {
 public:
  static constexpr std::string_view FlagParameter = "Raised";
  static constexpr std::string_view RaisedState = "Up";
  static constexpr std::string_view LoweredState = "Down";
  static constexpr std::array<std::string_view, 3> Triggers = {"Raise", "Lower", "Tap"};

  void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo stateInfo, int) override {
    if (stateInfo.IsName(RaisedState)) {
      animator->SetBool(FlagParameter, true);
    } else if (stateInfo.IsName(LoweredState)) {
      animator->SetBool(FlagParameter, false);
    }
    for (std::string_view trigger : Triggers) animator->ResetTrigger(trigger);
  }
  void OnStateUpdate(Ref<Animator>, AnimatorStateInfo, int) override {}
};

/// On entering its state: clears the raise trigger, so a press while the state plays is not kept.
class AnimatorTriggerResetBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo, int) override {
    animator->ResetTrigger(AnimatorFlagBehaviour::Triggers[0]);
  }
};

/// Once the progress flag reads exactly 1 as the scene starts, adds the named component and hands it
/// `payload` through the named reference field.
class ProgressComponentAdder : public MonoBehaviour {
 public:
  static constexpr std::string_view FlagKey = "ComponentAdderFlag";

  Ref<Object> payload;
  std::string componentType;  ///< a registered script name
  std::string payloadField;   ///< that script's reference field

  void Start() { AddIfDone(); }

  void AddIfDone() {
    const Ref<player::PlayerController> player = player::FindPlayer();
    if (player->store->GetInt(std::string(FlagKey)) != 1) return;
    const Ref<Component> added = gameObject()->AddComponent(componentType);
    SetScriptField(added, payloadField, Value(payload));
  }
};

class OriginSpawner : public MonoBehaviour {
 public:
  Ref<GameObject> prefab;

  void Start() {}
  void Update() {}
  Ref<GameObject> Spawn() { return Instantiate(prefab, Vector3::zero, Quaternion::identity); }
};

/// Leaves its parent as the scene starts and stands at the scene's root where it was.
class DetachFromParent : public MonoBehaviour {
 public:
  void Start() { transform()->SetParent(Ref<Transform>(), true); }
  void Update() {}
};

/// Passes one request at a time on to a camera takeover.
class CameraTakeoverRequestRelay : public MonoBehaviour {
 public:
  Ref<GameObject> takeoverObject;
  Ref<player::CameraTakeover> takeover;
  bool requestPending = false;
  bool keepAssignedTakeover = false;

  void Start() {
    if (!keepAssignedTakeover) takeover = takeoverObject->GetComponent<player::CameraTakeover>();
  }

  void Update() {
    if (!requestPending) return;
    takeover->requestEngage = true;
    requestPending = false;
    Debug::Log("Takeover " + takeover->name() + ": request dropped");
  }
};

/// Five numbers and a label that a scene carries for others to read.
class FiveIntRecord : public MonoBehaviour {
 public:
  std::array<int, 5> values = {1, 2, 3, 5, 8};
  std::string label = "Five numbers";
};

/// Carries nothing and does nothing: a mark that scenes put on objects.
class BlankComponent : public MonoBehaviour {};

/// A plain record of data with empty defaults.
struct PlainRecord {
  int number = 0;
  float amount = 0;
  std::string text;
};

}  // namespace presentation

COMPONENT(presentation::TapToLoadScene);
COMPONENT(presentation::TouchRevealedSceneButton,
          FIELDS(revealSeconds, remaining, touched, button, graphic, leaveThroughPlayer),
          OPERATIONS(UpdateReveal, LoadSceneNamed));
COMPONENT(presentation::ActiveStateMirror, FIELDS(reference, activeWhenOn, activeWhenOff), OPERATIONS(Apply));
COMPONENT(presentation::PlayerStateButton, FIELDS(button, target, player),
          OPERATIONS(Refresh, SetTargetEnabled));
COMPONENT(presentation::AnimatorFlagBehaviour, BASE(engine::StateMachineBehaviour));
COMPONENT(presentation::AnimatorTriggerResetBehaviour, BASE(engine::StateMachineBehaviour));
COMPONENT(presentation::ProgressComponentAdder, FIELDS(payload, componentType, payloadField),
          OPERATIONS(AddIfDone));
COMPONENT(presentation::OriginSpawner, FIELDS(prefab), OPERATIONS(Spawn));
COMPONENT(presentation::DetachFromParent);
COMPONENT(presentation::CameraTakeoverRequestRelay,
          FIELDS(takeoverObject, takeover, requestPending, keepAssignedTakeover));
COMPONENT(presentation::FiveIntRecord, FIELDS(values, label));
COMPONENT(presentation::BlankComponent);
RECORD(presentation::PlainRecord, FIELDS(number, amount, text));
