// Small scene scripts with one job each, and the empty scripts that scenes carry.

#include "engine/audio/audio.h"
#include "engine/ui/selectable.h"
#include "names/objects.h"
#include "presentation/music/music_crossfader.h"
#include "story/story_links.h"

namespace story {

/// At start sets an object's active state and shows one of the player's two indicators (1: the counter
/// indicator, 0: the HUD start button; anything else: neither).
class StartupActivator : public MonoBehaviour {
 public:
  bool applyAtStart = true;
  bool activeState = true;
  Ref<player::PlayerController> player;
  Ref<GameObject> target;  ///< optional
  int indicator = 0;

  void Start() {
    player = FindPlayer();
    if (target && applyAtStart) target->SetActive(activeState);
    if (indicator == 1)
      player->hudPanelB->SetActive(true);
    else if (indicator == 0)
      player->startObject->SetActive(true);
  }

  void ApplyTargetState() { target->SetActive(activeState); }
  void Unused() {}
};

/// At start hands the scene's music to the player's music crossfader.
class SceneMusicStarter : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<AudioClip> clip;
  bool force = true;
  bool switchNow = true;

  void Start() {
    player = FindPlayer();
    player->musicA->PlayClip(clip, force, switchNow);
  }

  void Unused() {}
};

/// While a set piece runs, sends the follower to a target and sets the target's roamer drift; a scene
/// without the follower loses the target's parent at start.
class FollowerRetarget : public MonoBehaviour {
 public:
  Ref<GameObject> target;  ///< carries a RoamingSpawner
  float driftSpeed = -0.01f;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (!GameObject::Find(names::FollowerObject)) Destroy(target->transform()->parent()->gameObject());
  }

  void Update() {
    if (!player->levelInputBlock) return;
    if (const Ref<GameObject> follower = GameObject::Find(names::FollowerObject))
      SetScriptField(follower->GetComponent("PlayerControllerA"), "target", target);
    if (target) SetScriptField(target->GetComponent("RoamingSpawner"), "fixedSpeed", driftSpeed);
  }
};

/// Raises a key by one, once, when it holds `value` and the object named after the first watched object
/// is missing from the scene.
class MissingObjectAdvancer : public MonoBehaviour {
 public:
  static constexpr std::string_view MissingNameSuffix = "Missing";

  List<Ref<GameObject>> watched;  ///< only the first one's name is used
  std::string key;
  int value = 0;
  Ref<player::PlayerController> player;

  void Start() { player = FindPlayer(); }

  void Update() {
    if (key.empty() || player->store->GetInt(key) != value) return;
    if (!GameObject::Find(watched[0]->name() + std::string(MissingNameSuffix)))
      player->store->SetInt(key, value + 1);
  }
};

/// Gives controller navigation its starting button.
class ButtonSelector : public MonoBehaviour {
 public:
  Ref<GameObject> target;

  void Start() { target->GetComponent<Button>()->Select(); }
};

/// Scripts without behaviour that scenes carry.
class EmptyBehaviour : public MonoBehaviour {};
class EmptyScriptA : public MonoBehaviour {};
class EmptyScriptB : public MonoBehaviour {};
class EmptyScriptsC : public MonoBehaviour {
 public:
  void Start() {}
  void Update() {}
};
/// Inspector data that no code reads.
class DataHolderA : public MonoBehaviour {
 public:
  std::string label;
  int valueA = 1;
  int valueB = 1;
};

}  // namespace story

COMPONENT(story::StartupActivator, FIELDS(applyAtStart, activeState, player, target, indicator),
          OPERATIONS(ApplyTargetState, Unused));
COMPONENT(story::SceneMusicStarter, FIELDS(player, clip, force, switchNow), OPERATIONS(Unused));
COMPONENT(story::FollowerRetarget, FIELDS(target, driftSpeed, player));
COMPONENT(story::MissingObjectAdvancer, FIELDS(watched, key, value, player));
COMPONENT(story::ButtonSelector, FIELDS(target));
COMPONENT(story::EmptyBehaviour);
COMPONENT(story::EmptyScriptA);
COMPONENT(story::EmptyScriptB);
COMPONENT(story::EmptyScriptsC);
COMPONENT(story::DataHolderA, FIELDS(label, valueA, valueB));
