// Short timed sequences that run once saved progress allows them and leave the scene finished on
// later loads.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "names/animation.h"
#include "names/keys.h"
#include "story/story_links.h"

namespace story {

/// Reveals what two blockers hid once its key is 1: the first time with the second object's reveal and
/// a sound, on later visits at once. Until then the main object waits.
class AnimatorSequence : public MonoBehaviour {
 public:
  static constexpr std::string_view WaitingState = "WaitingState";
  static constexpr std::string_view RevealState = "RevealState";
  static constexpr std::string_view RevealRestState = "RevealRestState";
  static constexpr std::string_view RevealKeySuffix = "RevealKeySuffix";

  Ref<player::PlayerController> player;
  std::string key;
  Ref<GameObject> mainObject;
  Ref<GameObject> hintObject;
  Ref<GameObject> removeA;
  Ref<GameObject> removeB;  ///< optional
  Ref<GameObject> secondObject;

  void Start() {
    player = FindPlayer();
    StartCoroutine(Reveal());
  }

  Coroutine Reveal() {
    if (player->store->GetInt(key) != 1) {
      mainObject->GetComponent<Animator>()->Play(WaitingState);
      co_return;
    }
    Destroy(removeA);
    if (removeB) Destroy(removeB);
    const std::string revealedKey = key + std::string(RevealKeySuffix);
    if (player->store->GetInt(revealedKey) == 1) {
      GetComponent<BoxCollider>()->SetEnabled(false);
      mainObject->GetComponent<Animator>()->Play(names::CreatureDoneState);
      secondObject->GetComponent<Animator>()->Play(RevealRestState);
      co_return;
    }
    co_await WaitForSeconds(1);
    player->store->SetInt(revealedKey, 1);
    secondObject->GetComponent<Animator>()->Play(RevealState);
    GetComponent<AudioSource>()->Play();
    mainObject->GetComponent<Animator>()->Play(names::CreatureDoneState);
    co_await WaitForSeconds(1);
    GetComponent<BoxCollider>()->SetEnabled(false);
  }

  Coroutine FlashHint() {
    co_await WaitForSeconds(0.1f);
    hintObject->SetActive(true);
    co_await WaitForSeconds(3);
    hintObject->SetActive(false);
  }
};

/// Clears part of a scene once three or four flags are 1 and the player is above a height: a second
/// later one object is set free of its parent and others go. The script's own object goes once its
/// destroy key is 1.
class DespawnSequence : public MonoBehaviour {
 public:
  Ref<GameObject> removeA;
  Ref<GameObject> removeB;  ///< optional; goes last
  Ref<GameObject> releaseObject;
  std::string destroyKey{names::CompanionPresent};
  std::string requiredKeyA = "DespawnKeyA";
  std::string requiredKeyB = "DespawnKeyB";
  std::string requiredKeyC = "DespawnKeyC";
  std::string requiredKeyD;  ///< empty: not required
  float minPlayerY = -10;
  Ref<GameObject> extraA;  ///< when set, extraA to extraC go together
  Ref<GameObject> extraB;
  Ref<GameObject> extraC;
  std::string doneKey;
  Ref<player::PlayerController> player;
  bool recheckDestroy = false;

  void Start() {
    player = FindPlayer();
    CheckDestroyed();
    CheckReady();
  }

  void Update() {
    CheckReady();
    if (recheckDestroy) CheckDestroyed();
  }

  void CheckDestroyed() {
    if (player->store->GetInt(destroyKey) == 1) Destroy(gameObject());
  }

  /// While the conditions hold, every frame starts another run until the object is gone.
  void CheckReady() {
    if (player->transform()->position().y <= minPlayerY) return;
    for (const std::string* required : {&requiredKeyA, &requiredKeyB, &requiredKeyC})
      if (player->store->GetInt(*required) != 1) return;
    if (!requiredKeyD.empty() && player->store->GetInt(requiredKeyD) != 1) return;
    StartCoroutine(Despawn());
  }

  void PlaySound() { GetComponent<AudioSource>()->Play(); }

  Coroutine Despawn() {
    co_await WaitForSeconds(1);
    releaseObject->SetActive(true);
    releaseObject->transform()->SetParent(Ref<Transform>());
    Destroy(removeA);
    if (extraA) {
      Destroy(extraA);
      Destroy(extraB);
      Destroy(extraC);
    }
    if (!doneKey.empty()) player->store->SetInt(doneKey, 1);
    if (removeB) Destroy(removeB);
  }
};

}  // namespace story

COMPONENT(story::AnimatorSequence,
          FIELDS(player, key, mainObject, hintObject, removeA, removeB, secondObject),
          OPERATIONS(Reveal, FlashHint));
COMPONENT(story::DespawnSequence,
          FIELDS(removeA, removeB, releaseObject, destroyKey, requiredKeyA, requiredKeyB, requiredKeyC,
                 requiredKeyD, minPlayerY, extraA, extraB, extraC, doneKey, player, recheckDestroy),
          OPERATIONS(CheckDestroyed, CheckReady, PlaySound, Despawn));
