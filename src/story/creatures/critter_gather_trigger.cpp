// Gathers the scene's wandering critters around itself and can send them all to the player. When the
// player walks in, the controls lock, a signal goes out, and a moment later it shows one of two endings,
// chosen by the button counter as the scene started.

#include "engine/animation/animator.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view GatherTag = "GatherTag";
constexpr std::string_view GatherDoneParam = "GatherDoneParam";
constexpr std::string_view GatherOutState = "GatherOutState";
constexpr std::string_view GatherSignalParam = "GatherSignalParam";
constexpr std::string_view WanderingCritterScript = "WanderingCritter";

void SetTarget(const Ref<GameObject>& critter, const Ref<GameObject>& target) {
  SetScriptField(critter->GetComponent(WanderingCritterScript), "target", target);
}

}  // namespace

class CritterGatherTrigger : public MonoBehaviour {
 public:
  Ref<GameObject> showOnEnter;
  List<Ref<GameObject>> gatheredCritters;
  Ref<GameObject> signalObject;
  int counterAtStart = 0;  ///< ButtonCounter as the scene started; later changes do not count
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    counterAtStart = StoredValue(player, names::ButtonCounter);
    gatheredCritters = GameObject::FindGameObjectsWithTag(GatherTag);
    for (const Ref<GameObject>& critter : gatheredCritters) SetTarget(critter, gameObject());
  }

  void GatherToPlayer() {
    gatheredCritters = GameObject::FindGameObjectsWithTag(GatherTag);
    for (const Ref<GameObject>& critter : gatheredCritters)
      SetTarget(critter, GameObject::Find(names::PlayerObject));
  }

  Coroutine OnTriggerEnter(Ref<Collider> other) {
    if (!IsPlayer(other)) co_return;
    FindPlayer()->SetControlsLocked(true);
    signalObject->GetComponent<Animator>()->SetBool(GatherSignalParam, true);
    showOnEnter->SetActive(true);
    co_await WaitForSeconds(0.7f);
    if (counterAtStart < 0) {
      GetComponent<Animator>()->Play(GatherOutState);
    } else {
      GetComponent<Animator>()->SetBool(GatherDoneParam, true);
    }
  }
};

}  // namespace story

COMPONENT(story::CritterGatherTrigger,
          FIELDS(showOnEnter, gatheredCritters, signalObject, counterAtStart, player),
          OPERATIONS(GatherToPlayer));
