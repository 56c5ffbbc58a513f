#include "engine/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/script.h"
#include "names/animation.h"
#include "player/player_controller.h"
#include "story/event_conventions.h"
#include "story/prompts/component_state_check.h"

namespace story {

/// A scene's one-time story event: a trigger zone that shows a prompt while the player stands in it and
/// fires when the player holds the action button or has tapped the prompt. Firing stores the done flag,
/// messages a script on another object, lets the player's reaction figures answer the balance counter,
/// plays a sound and hides an object. A scene loaded with the flag stored starts with the event hidden.
class InteractiveProp : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool promptShown = false;
  /// The prompt icon, with the clips PromptShowClip and PromptHideClip; its parent holds the tap relay.
  Ref<GameObject> prompt;
  bool fired = false;
  std::string doneKey;
  std::string targetName;
  std::string targetScript;
  std::string messageName;
  Ref<AudioClip> useClip;
  Ref<GameObject> hideOnUse;
  Ref<AudioClip> negativeClip;  ///< the balance reaction's sound for a negative balance
  Ref<AudioClip> positiveClip;  ///< the balance reaction's sound for a balance of 1 or more
  std::string balanceKey;       ///< a signed counter
  /// Keeps the event only while the balance is at or below a negative threshold, or has reached a
  /// positive one; 0 tests nothing.
  int balanceThreshold = 0;
  Ref<GameObject> promptHolder;
  Ref<ComponentStateCheck> promptLink;

  virtual void Start() {
    player = FindPlayer();
    if (IsDone(player, doneKey)) gameObject()->SetActive(false);
    if (balanceThreshold < 0 && StoredValue(player, balanceKey) > balanceThreshold)
      gameObject()->SetActive(false);
    if (balanceThreshold >= 1 && StoredValue(player, balanceKey) < balanceThreshold)
      gameObject()->SetActive(false);
    LinkPrompt();
  }

  virtual void LinkPrompt() {
    promptHolder = prompt->transform()->parent()->gameObject();
    promptLink = promptHolder->GetComponent<ComponentStateCheck>();
    promptLink->owner = gameObject();
    promptLink->mode = 3;
  }

  virtual void ShowPrompt() {
    if (promptShown) return;
    fired = false;
    promptHolder->SetActive(true);
    prompt->GetComponent<Animation>()->Play(names::PromptShowClip);
    promptShown = true;
  }

  virtual void HidePrompt() {
    if (!promptShown) return;
    prompt->GetComponent<Animation>()->Play(names::PromptHideClip);
    promptShown = false;
  }

  virtual void PlayBalanceReaction() {
    if (StoredValue(player, balanceKey) < 0) {
      PlayOneShot(*this, negativeClip);
      player->negativeReactionObject->GetComponent<Animator>()->Play(names::NegativeReactionState);
    } else if (StoredValue(player, balanceKey) >= 1) {
      PlayOneShot(*this, positiveClip);
      player->positiveReactionObject->GetComponent<Animator>()->Play(names::PositiveReactionState);
    }
  }

  virtual void OnTriggerStay(Ref<Collider> other) {
    if (!IsPlayer(other) || fired) return;
    ShowPrompt();
    if (!player->inputState->interact && !promptLink->tapped) return;
    // The flag goes first: an event whose target is missing stays stored and tries again next step.
    Store(player, doneKey, 1);
    SendToScript(targetName, targetScript, messageName);
    PlayBalanceReaction();
    PlayOneShot(*this, useClip);
    hideOnUse->SetActive(false);
    HidePrompt();
    fired = true;
  }

  virtual void OnTriggerExit(Ref<Collider>) { HidePrompt(); }

  virtual ~InteractiveProp() = default;
};

}  // namespace story

COMPONENT(story::InteractiveProp,
          FIELDS(player, promptShown, prompt, fired, doneKey, targetName, targetScript, messageName, useClip,
                 hideOnUse, negativeClip, positiveClip, balanceKey, balanceThreshold, promptHolder,
                 promptLink),
          OPERATIONS(LinkPrompt, ShowPrompt, HidePrompt, PlayBalanceReaction));
