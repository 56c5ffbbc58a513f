// Objects that read progress and decide whether they exist, what their animator shows, or whether a
// message goes out.

#include <algorithm>
#include <array>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "input/overlay_helpers/panel_open_flag.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "story/story_links.h"

namespace story {

/// Keeps its object only while up to three flags hold their values, and removes it while a fourth key
/// holds a given value. Every test reads the store afresh, and each can hide the object.
class FlagPresenceGate : public MonoBehaviour {
 public:
  std::string firstKey;  ///< empty: neither secondKey nor thirdKey is tested either
  int firstValue = 1;
  std::string secondKey;  ///< must hold 1
  std::string thirdKey;   ///< must hold 1
  std::string removeKey;
  int removeValue = 0;  ///< so with the default a still unset removeKey hides the object
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    Check();
  }

  void Check() {
    if (!firstKey.empty()) {
      if (secondKey.empty()) {
        if (Stored(firstKey) != firstValue) Hide();
      } else if (Stored(firstKey) != firstValue) {
        Hide();
      } else if (Stored(secondKey) != 1) {
        Hide();
      }
      if (!thirdKey.empty() && Stored(thirdKey) != 1) Hide();
    }
    if (!removeKey.empty() && Stored(removeKey) == removeValue) Hide();
  }

 private:
  int Stored(const std::string& key) { return player->store->GetInt(key); }
  void Hide() { gameObject()->SetActive(false); }

  friend Binding<FlagPresenceGate>;
};

/// Keeps its object by a counter: with direction 1 only once the counter has reached the threshold, with
/// -1 only while it is below; any other direction keeps it.
class CounterPresenceGate : public MonoBehaviour {
 public:
  std::string counterKey;
  int threshold = 0;
  int direction = 1;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(counterKey) < threshold && direction == 1)
      gameObject()->SetActive(false);
    else if (player->store->GetInt(counterKey) >= threshold && direction == -1)
      gameObject()->SetActive(false);
  }
};

/// Shows the closed or the open one of two objects by three flags; once the open one has been opened
/// by the on-screen controls, it plays its event: a sound, the second music stopped, its own animation.
class EventSwitch : public MonoBehaviour {
 public:
  static constexpr std::string_view SwitchObjectA = "SwitchObjectA";
  static constexpr std::string_view SwitchObjectB = "SwitchObjectB";
  static constexpr std::array<std::string_view, 3> SwitchKeys = {"SwitchKey1", "SwitchKey2", "SwitchKey3"};

  bool ready = false;  ///< all three flags were set at start
  bool done = false;
  Ref<GameObject> closedObject;
  Ref<GameObject> openObject;
  Ref<input::PanelOpenFlag> openFlag;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    closedObject = GameObject::Find(SwitchObjectA);
    openObject = GameObject::Find(SwitchObjectB);
    openFlag = openObject->GetComponent<input::PanelOpenFlag>();
    const bool allSet = std::all_of(SwitchKeys.begin(), SwitchKeys.end(), [&](std::string_view key) {
      return player->store->GetInt(std::string(key)) == 1;
    });
    if (allSet) {
      closedObject->SetActive(false);
      ready = true;
    } else {
      openObject->SetActive(false);
    }
  }

  void Update() {
    if (!openFlag->opened || !ready || done) return;
    GetComponent<AudioSource>()->Play();
    GameObject::Find(names::MusicObjectB)->GetComponent<AudioSource>()->Stop();
    GetComponent<Animation>()->Play();
    done = true;
  }
};

/// Waits until up to three keys hold their values and the milestone receiver exists, then sends it one
/// message, once, and switches itself off.
class MessageRelay : public MonoBehaviour {
 public:
  static constexpr std::string_view RelayLogPrefix = "Relaying milestone ";

  Ref<player::PlayerController> player;
  std::string conditionKey1;  ///< empty: no condition
  int conditionValue1 = 0;
  std::string conditionKey2;
  int conditionValue2 = 0;
  std::string conditionKey3;
  int conditionValue3 = 0;
  std::string messageSuffix;  ///< "01" to "12": which of the milestone messages it sends
  bool fired = false;

  void Start() { player = FindPlayer(); }

  void Update() {
    if (fired) return;
    if (!Holds(conditionKey1, conditionValue1) || !Holds(conditionKey2, conditionValue2) ||
        !Holds(conditionKey3, conditionValue3))
      return;
    if (!GameObject::Find(names::MilestoneObject)) return;  // tried again next frame
    Debug::Log(std::string(RelayLogPrefix) + messageSuffix);
    const std::string_view message = names::MilestoneMessage(messageSuffix);
    if (message.empty()) {
      Debug::LogError("MessageRelay on " + gameObject()->name() + ": no milestone is numbered \"" +
                      messageSuffix + "\"; a suffix runs from 01 to 12");
    } else {
      SendToScript(names::MilestoneObject, names::RestoreTargetScript, message);
    }
    fired = true;
    SetEnabled(false);
  }

 private:
  bool Holds(const std::string& key, int value) { return key.empty() || player->store->GetInt(key) == value; }

  friend Binding<MessageRelay>;
};

/// A menu item that shows whether its flag unlocked it: unlocked, its animator is told so; still locked,
/// it is dimmed and its control and animator are switched off. It logs a debug key every frame and can
/// write it once on request.
class AnimatorTriggerRelay : public MonoBehaviour {
 public:
  static constexpr std::string_view UnlockedBool = "UnlockedBool";
  static constexpr std::string_view UnlockTrigger = "UnlockTrigger";
  static constexpr std::string_view DebugLogSuffix = " is the debug key's value";

  Ref<state::ProgressStore> store;  ///< of StoreObject, when that exists at start
  std::string unlockKey;
  std::string debugKey = "DebugDefaultKey";
  Ref<Animator> animator;
  bool writeRequest = false;  ///< stores writeValue under debugKey once
  bool writeValue = false;
  Ref<Graphic> graphic;
  Ref<Selectable> lockedBehaviour;  ///< the item's control, off while locked

  void Start() {
    graphic = GetComponent<Graphic>();
    lockedBehaviour = GetComponent<Selectable>();
    if (const Ref<GameObject> storeObject = GameObject::Find(names::StoreObject))
      store = storeObject->GetComponent<state::ProgressStore>();
    animator = GetComponent<Animator>();
    const int unlocked = store->GetInt(unlockKey);
    if (unlocked == 1) {
      animator->SetBool(UnlockedBool, true);
      animator->SetTrigger(UnlockTrigger);
    } else if (unlocked == 0) {
      Dim();
      animator->SetBool(UnlockedBool, false);
      animator->SetTrigger(UnlockTrigger);
    }
  }

  void Dim() {
    graphic->color = Color(1, 1, 1, 0.25f);
    animator->SetEnabled(false);
    lockedBehaviour->SetEnabled(false);
  }

  void Update() {
    Debug::Log(std::to_string(store->GetInt(debugKey)) + std::string(DebugLogSuffix));
    if (!writeRequest) return;
    store->SetInt(debugKey, writeValue ? 1 : 0);
    writeRequest = false;
  }
};

}  // namespace story

COMPONENT(story::FlagPresenceGate,
          FIELDS(firstKey, firstValue, secondKey, thirdKey, removeKey, removeValue, player),
          OPERATIONS(Check));
COMPONENT(story::CounterPresenceGate, FIELDS(counterKey, threshold, direction, player));
COMPONENT(story::EventSwitch, FIELDS(ready, done, closedObject, openObject, openFlag, player));
COMPONENT(story::MessageRelay, FIELDS(player, conditionKey1, conditionValue1, conditionKey2, conditionValue2,
                                      conditionKey3, conditionValue3, messageSuffix, fired));
COMPONENT(story::AnimatorTriggerRelay,
          FIELDS(store, unlockKey, debugKey, animator, writeRequest, writeValue, graphic, lockedBehaviour),
          OPERATIONS(Dim));
