#include "engine/animation.h"
#include "engine/physics/joint.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/progress_store.h"

namespace state {

namespace {

/// A player coming from this scene never starts the release animation by walking up.
constexpr std::string_view kReleaseSkipScene = "ReleaseSkipScene";
/// The animation object's clip that walking up plays, from 0.4 s in.
constexpr std::string_view kReleaseClipName = "ReleaseClipName";
constexpr float kReleaseClipStart = 0.4f;  ///< seconds
/// The scene script on the animation object: a flag and two stored values.
constexpr std::string_view kAnimationControlScript = "PlayerDepthKeeper";
constexpr std::string_view kAnimationControlFlag = "active";
constexpr std::string_view kAnimationControlFirst = "companionSound";
constexpr std::string_view kAnimationControlSecond = "takeoverSound";

}  // namespace

/// Ties a camera takeover to the release of a jointed object: walking up starts an animation, and once
/// the takeover engages with the animation at rest the player is held, used items are cleared, the
/// animation plays and, 0.3 s later, the joint breaks (or its object hides) and the scene's release is
/// saved. An event can first wait for its conversation, showing an object once that has ended.
class TakeoverReleaseEvent : public MonoBehaviour {
 public:
  Ref<player::CameraTakeover> takeover;
  Ref<GameObject> altShownObject;   ///< shown when the takeover engages with the animation object hidden
  Ref<GameObject> afterTalkObject;  ///< shown after this event's conversation
  bool talked = false;
  Ref<GameObject> animationObject;  ///< its Animation and the animation control script
  Ref<player::PlayerController> player;
  bool played = false;
  Ref<GameObject> playerObject;
  bool lockedOnce = false;
  float radius = 3;  ///< half the side of the square around the event in which walking up counts
  Ref<Component> animationControl;
  bool waitForTalk = false;
  bool afterTalkMode = false;  ///< the release hides the joint object instead of breaking its joint
  Ref<GameObject> talkObject;  ///< its name is the conversation's
  Ref<GameObject> gateObject;
  Ref<GameObject> jointObject;
  std::string doneKeyOverride;
  std::string gateKey;  ///< disables the event when it holds gateValue
  int gateValue = 1;

  virtual void Start() {
    if (!gateObject) gateObject = GameObject::Find(names::TakeoverChildName);
    if (!takeover)
      takeover = transform()->Find(names::TakeoverChildName)->GetComponent<player::CameraTakeover>();
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    animationControl = animationObject->GetComponent(kAnimationControlScript);
    if (!gateKey.empty() && player->store->GetInt(gateKey) == gateValue) {
      gateObject->SetActive(false);
      SetEnabled(false);
    }
    RefreshWait();
  }

  /// Leaves the wait once the done key (or its override) is 1; re-arms the joint while not released.
  virtual void RefreshWait() {
    if (!waitForTalk) return;
    const std::string key = doneKeyOverride.empty() ? DoneKey() : doneKeyOverride;
    if (player->store->GetInt(key) == 1) {
      waitForTalk = false;
      talkObject->SetActive(false);
    } else {
      talkObject->SetActive(true);
      gateObject->SetActive(false);
    }
    if (player->store->GetInt(DoneKey()) == 1) return;
    if (animationObject->activeSelf()) {
      jointObject->SetActive(true);
      SetScriptField(animationControl, kAnimationControlFirst,
                     ScriptField(animationControl, kAnimationControlSecond));
    }
  }

  /// Walking up: the animation starts from its set time while the player stands in the square.
  virtual void Update() {
    const Vector3 own = transform()->position();
    const Vector3 at = playerObject->transform()->position();
    const bool near =
        at.x > own.x - radius && at.x < own.x + radius && at.y > own.y - radius && at.y < own.y + radius;
    if (!near || !animationObject->activeSelf() || waitForTalk || player->fallSceneName == kReleaseSkipScene)
      return;
    takeover->DisableCollider();
    played = true;
    SetScriptField(animationControl, kAnimationControlFlag, Value(false));
    const Ref<Animation> animation = animationObject->GetComponent<Animation>();
    (*animation)[kReleaseClipName]->SetTime(kReleaseClipStart);
    animation->Play(kReleaseClipName);
  }

  /// The takeover's reaction, or the watch of the conversation while the event waits for it.
  virtual void LateUpdate() {
    if (waitForTalk) {
      if (player->levelInputBlock && player->linkedScript->entryName == talkObject->name()) talked = true;
      if (afterTalkMode && !player->levelInputBlock && talked) afterTalkObject->SetActive(true);
      return;
    }
    if (!takeover->engagedThisFrame || animationObject->GetComponent<Animation>()->isPlaying()) return;
    if (!lockedOnce) {
      if (animationObject->activeSelf()) TellFigure();
      player->inventoryPanel->UseAllSlots();
      player->SetControlsLocked(true);
      lockedOnce = true;
    }
    if (animationObject->activeSelf()) {
      StartCoroutine(Release());
      TellFigure();
      played = true;
      animationObject->GetComponent<Animation>()->Play();
    } else {
      altShownObject->SetActive(true);
    }
  }

  virtual Coroutine Release() {
    if (!jointObject) co_return;
    co_await WaitForSeconds(0.3f);
    if (afterTalkMode) {
      jointObject->SetActive(false);
    } else {
      const Ref<Joint> joint = jointObject->GetComponent<Joint>();
      joint->SetBreakForce(0);
      joint->SetBreakTorque(0);
    }
    player->store->SetInt(DoneKey(), 1);
  }

  virtual ~TakeoverReleaseEvent() = default;

 private:
  /// The scene's release flag: 1 once released.
  std::string DoneKey() const {
    return std::string(names::ReleaseKeyPrefix) + state::CurrentSceneName(player->store) +
           std::string(names::ReleaseKeySuffix);
  }

  void TellFigure() {
    player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::VisualMessage);
  }
};

}  // namespace state

COMPONENT(state::TakeoverReleaseEvent,
          FIELDS(takeover, altShownObject, afterTalkObject, talked, animationObject, player, played,
                 playerObject, lockedOnce, radius, animationControl, waitForTalk, afterTalkMode, talkObject,
                 gateObject, jointObject, doneKeyOverride, gateKey, gateValue),
          OPERATIONS(RefreshWait, Release));
