#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/animation.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// Played on the toggle's own animator when the interact button raises the hold flag.
constexpr std::string_view HoldState = "HoldState";

}  // namespace

/// Holds a scene actor still until the first touch or interact press, then lets it run; every lifted
/// finger pushes the toggle's own body up and raises a hold flag on an animated object, which drops again
/// at the next touch without interact held. A step saved as done releases the actor by itself two
/// seconds after the scene starts. Any touch counts: there is no hit test.
///
/// The actor is an AudioAnimatedActor, reached by name: its `running` and its `Tilt`.
class TapToggleSprite : public MonoBehaviour {
 public:
  Ref<Behaviour> actor;
  bool actorStarted = false;
  bool bounced = false;  ///< a lifted finger pushed the body and raised the flag
  float pushForce = 5;
  Ref<GameObject> animatedObject;  ///< its Animator takes TurnParam
  std::string progressKey;         ///< tested at start; empty skips the test
  int releaseValueA = 0;           ///< stored values that mean the step is done
  int releaseValueB = 0;
  bool releaseOnLoad = false;  ///< release the actor by itself when the stored value says done
  Ref<GameObject> spriteObject;
  Ref<Sprite> releasedSprite;
  Ref<AudioClip> releaseSound;
  Ref<AudioClip> holdSound;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    if (!progressKey.empty()) {
      const int stored = player->store->GetInt(progressKey);
      if ((stored == releaseValueA || stored == releaseValueB) && releaseOnLoad) StartCoroutine(Release());
    }
    SetScriptField(actor, "running", !releaseOnLoad);
    CallScript(actor, "Tilt");
    actor->SetEnabled(false);
  }

  void Update() {
    const bool interact = player->inputState->interact;
    if (actor->enabled() && ScriptField(actor, "running").AsBool()) {
      Run(interact);
    } else if (!releaseOnLoad) {
      if (!actorStarted && (interact || Input::touchCount() >= 1)) {
        actor->SetEnabled(true);
        actorStarted = true;
      }
    } else {
      Hold(interact);
    }
  }

  Coroutine Release() {
    co_await WaitForSeconds(2);
    SetScriptField(actor, "running", true);
    GetComponent<AudioSource>()->PlayOneShot(releaseSound);
    spriteObject->GetComponent<SpriteRenderer>()->SetSprite(releasedSprite);
    releaseOnLoad = false;
  }

 private:
  Ref<Animator> Flagged() const { return animatedObject->GetComponent<Animator>(); }

  void Run(bool interact) {
    if (Input::touchCount() == 0) return;
    const bool ended = Input::GetTouch(0).phase == TouchPhase::Ended;
    if (!bounced) {
      if (!ended) return;
      Flagged()->SetBool(names::TurnParam, true);
      SetScriptField(actor, "running", true);
      Ref<Rigidbody> body = GetComponent<Rigidbody>();
      body->SetVelocity(Vector3::zero);
      body->AddForce(Vector3(0, pushForce, 0));
      bounced = true;
    } else if (!interact) {
      Flagged()->SetBool(names::TurnParam, false);
      bounced = false;
    }
  }

  /// The saved state: interact raises the flag, with the hold state and its sound on each rise.
  void Hold(bool interact) {
    if (!interact) {
      Flagged()->SetBool(names::TurnParam, false);
      return;
    }
    if (!Flagged()->GetBool(names::TurnParam)) {
      GetComponent<Animator>()->Play(HoldState);
      GetComponent<AudioSource>()->PlayOneShot(holdSound);
    }
    Flagged()->SetBool(names::TurnParam, true);
  }
};

}  // namespace input

COMPONENT(input::TapToggleSprite,
          FIELDS(actor, actorStarted, bounced, pushForce, animatedObject, progressKey, releaseValueA,
                 releaseValueB, releaseOnLoad, spriteObject, releasedSprite, releaseSound, holdSound, player),
          OPERATIONS(Release));
