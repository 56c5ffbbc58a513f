// The main camera of the delivery scene: its intro, its reactions to the conversation's set piece, and
// the finale once the collected loot is handed over.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "names/keys.h"
#include "player/camera/camera_follow_2d.h"
#include "screens/hud/inventory_panel.h"
#include "state/conversation/level_controller.h"
#include "story/story_links.h"

namespace story {

/// On the first visit the camera plays its intro with the player held; the intro clip's last event,
/// IntroFinished, frees the player and starts the follow camera. Each set piece makes the camera and a
/// receiver react; one that ends with loot in the bag delivers it, and a timed finale switches the
/// script off for good.
class AnimationSequence : public MonoBehaviour {
 public:
  static constexpr std::string_view CameraIntroKey = "CameraIntroKey";
  static constexpr std::string_view BagDeliveredKey = "BagDeliveredKey";
  static constexpr std::string_view CameraReactClip = "CameraReactClip";
  static constexpr std::string_view CameraFinaleClipA = "CameraFinaleClipA";
  static constexpr std::string_view CameraFinaleClipB = "CameraFinaleClipB";
  static constexpr std::string_view ReceiverEmptyClip = "ReceiverEmptyClip";
  static constexpr std::string_view ReceiverDeliverClip = "ReceiverDeliverClip";
  static constexpr std::string_view DeliveryLevelObject = "DeliveryLevelObject";

  Ref<player::CameraFollow2D> cameraFollow;
  Ref<GameObject> receiver;
  bool setPieceSeen = false;  ///< a set piece has started and its end is still to be handled
  Ref<player::PlayerController> player;
  Ref<AudioClip> openClip;
  Ref<AudioClip> closeClip;
  Ref<AudioClip> deliverClip;
  Ref<GameObject> finaleObjectA;
  Ref<GameObject> finaleObjectB;
  Ref<GameObject> finaleObjectC;

  void Start() {
    player = FindPlayer();
    cameraFollow = GetComponent<player::CameraFollow2D>();
    if (Stored(CameraIntroKey) == 1) {
      cameraFollow->SetEnabled(true);
    } else {
      cameraFollow->SetEnabled(false);
      GetComponent<Animation>()->Play();
    }
    if (Stored(BagDeliveredKey) == 1) {
      finaleObjectC->SetActive(true);
      SetEnabled(false);
    }
  }

  void Update() {
    if (Stored(CameraIntroKey) != 1) player->SetControlsLocked(true);
    const bool setPiece = player->levelInputBlock;
    if (setPiece && !setPieceSeen) {
      Camera()->Play(CameraReactClip);
      GetComponent<AudioSource>()->PlayOneShot(openClip);
      receiver->GetComponent<Animation>()->Play();
      setPieceSeen = true;
    }
    if (!setPiece && setPieceSeen && Stored(names::BagCount) == 0) {
      receiver->GetComponent<Animation>()->Play(ReceiverEmptyClip);
      GetComponent<AudioSource>()->PlayOneShot(closeClip);
      Camera()->Play(CameraReactClip);
      setPieceSeen = false;
    }
    if (!setPiece && setPieceSeen && Stored(names::BagCount) >= 1) Deliver();
  }

  void IntroFinished() {
    player->UnlockControls();
    cameraFollow->SetEnabled(true);
    player->store->SetInt(std::string(CameraIntroKey), 1);
  }

  Coroutine Finale() {
    finaleObjectA->SetActive(true);
    Camera()->Play(CameraFinaleClipA);
    co_await WaitForSeconds(1);
    Camera()->Play(CameraReactClip);
    finaleObjectB->SetActive(true);
    co_await WaitForSeconds(2.574f);
    Camera()->Play(CameraFinaleClipB);
    finaleObjectC->SetActive(true);
    SetEnabled(false);
  }

 private:
  void Deliver() {
    StartCoroutine(Finale());
    GameObject::Find(DeliveryLevelObject)->GetComponent<state::LevelController>()->finishAfterEnd = true;
    GetComponent<AudioSource>()->PlayOneShot(deliverClip);
    player->store->SetInt(std::string(names::BagCount), 0);
    player->store->SetInt(std::string(BagDeliveredKey), 1);
    CallScript(player->inventoryPanel, "UseAllSlots");  // also called RefreshItems
    Camera()->Play(CameraReactClip);
    receiver->GetComponent<Animation>()->Play(ReceiverDeliverClip);
    setPieceSeen = false;
  }

  int Stored(std::string_view key) { return player->store->GetInt(std::string(key)); }
  /// The camera's clips: the script sits on the main camera.
  Ref<Animation> Camera() { return GetComponent<Animation>(); }

  friend Binding<AnimationSequence>;
};

}  // namespace story

COMPONENT(story::AnimationSequence,
          FIELDS(cameraFollow, receiver, setPieceSeen, player, openClip, closeClip, deliverClip,
                 finaleObjectA, finaleObjectB, finaleObjectC),
          OPERATIONS(IntroFinished, Finale));
