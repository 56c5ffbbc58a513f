// An object that plays up to two animator states when its scene starts, each after its own delay and
// only under its progress conditions, and that shows a state already played at its end on later loads.

#include "engine/animation/animator.h"
#include "names/keys.h"
#include "story/story_links.h"

namespace story {

/// Plays `stateA` and `stateB` after their delays when their conditions hold, once per object and scene
/// if asked (the once-keys are the object's name, the scene's and a suffix, so such objects need distinct
/// names). With `restoreA`/`restoreB` a state that played on an earlier visit is shown at its last frame.
/// Gate keys keep the animator of `animatedObject` off until they are set. Its animation events lock,
/// unlock or parent the player and play the first state on request.
class AnimatedSequence : public MonoBehaviour {
 public:
  static constexpr std::string_view OnceSuffixA = "OnceSuffixA";
  static constexpr std::string_view OnceSuffixB = "OnceSuffixB";

  std::string gateKeyA;
  std::string gateKeyB;
  bool restoreA = false;
  bool restoreB = false;
  Ref<GameObject> animatedObject;  ///< the own object when left empty
  std::string stateA;
  bool onceA = false;
  float delayA = 0;  ///< seconds
  std::string condKeyA;
  int condValueA = 1;
  std::string condKeyB;
  int condValueB = 0;
  std::string stateB;
  bool onceB = false;
  float delayB = 0;
  std::string triggerKey;
  int triggerValue = 1;
  Ref<player::PlayerController> player;
  Ref<GameObject> playerParent;
  float animatorSpeed = 1;
  bool playOnCall = false;

  void Start() {
    if (GameObject::Find(names::PlayerObject)) player = FindPlayer();
    if (!animatedObject) animatedObject = gameObject();
    EnableIfKeys();
    RunConditions();
    GetComponent<Animator>()->SetSpeed(animatorSpeed);
  }

  /// Opens when both gate keys are empty, when A is 1 and B empty, or when both are 1.
  void EnableIfKeys() {
    const bool open = (gateKeyA.empty() && gateKeyB.empty()) ||
                      (!gateKeyA.empty() && Stored(gateKeyA) == 1 && gateKeyB.empty()) ||
                      (!gateKeyA.empty() && Stored(gateKeyA) == 1 && Stored(gateKeyB) == 1);
    if (!open) return;
    animatedObject->GetComponent<Animator>()->SetEnabled(true);
    RestoreA();
  }

  Coroutine PlayStateAfter(std::string state, float delay) {
    co_await WaitForSeconds(delay);
    GetComponent<Animator>()->Play(state);
  }

  void LockPlayer() { player->SetControlsLocked(true); }
  void UnlockPlayer() { player->UnlockControls(); }

  void RunConditions() {
    const bool conditionA = condKeyA.empty() || Stored(condKeyA) == condValueA ||
                            (!condKeyB.empty() && Stored(condKeyB) == condValueB);
    if (conditionA && (!onceA || Stored(OnceKey(OnceSuffixA)) != 1)) {
      StartCoroutine(PlayStateAfter(stateA, delayA));
      RestoreA();
      if (onceA) player->store->SetInt(OnceKey(OnceSuffixA), 1);
    }
    const bool conditionB = !triggerKey.empty() && Stored(triggerKey) == triggerValue;
    if (conditionB && (!onceB || Stored(OnceKey(OnceSuffixB)) != 1)) {
      StartCoroutine(PlayStateAfter(stateB, delayB));
      RestoreB();
      if (onceB) player->store->SetInt(OnceKey(OnceSuffixB), 1);
    } else if (conditionB) {
      // Played once on an earlier visit: the restore that the skipped play would have run shows its end,
      // since only a once-play ever stores the once-key that the restore reads.
      RestoreB();
    }
  }

  void ParentPlayer() {
    GameObject::Find(names::PlayerObject)->transform()->SetParent(playerParent->transform());
  }

  void PlayOnCall() {
    if (!playOnCall) return;
    GetComponent<Animator>()->Play(stateA);
    RestoreA();
  }

  void RestoreA() {
    if (restoreA && Stored(OnceKey(OnceSuffixA)) == 1) GetComponent<Animator>()->Play(stateA, -1, 1.0f);
  }

  void RestoreB() {
    if (restoreB && Stored(OnceKey(OnceSuffixB)) == 1) GetComponent<Animator>()->Play(stateB, -1, 1.0f);
  }

 private:
  int Stored(std::string_view key) { return player->store->GetInt(std::string(key)); }
  std::string OnceKey(std::string_view suffix) {
    return gameObject()->name() + state::CurrentSceneName(player->store) + std::string(suffix);
  }

  friend Binding<AnimatedSequence>;
};

}  // namespace story

COMPONENT(story::AnimatedSequence,
          FIELDS(gateKeyA, gateKeyB, restoreA, restoreB, animatedObject, stateA, onceA, delayA, condKeyA,
                 condValueA, condKeyB, condValueB, stateB, onceB, delayB, triggerKey, triggerValue, player,
                 playerParent, animatorSpeed, playOnCall),
          OPERATIONS(EnableIfKeys, PlayStateAfter, LockPlayer, UnlockPlayer, RunConditions, ParentPlayer,
                     PlayOnCall, RestoreA, RestoreB));
