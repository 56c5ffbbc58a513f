#include <string_view>

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "input/overlay_helpers/panel_open_flag.h"
#include "names/input.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"

namespace input {

/// Keeps the player's figure and its two further layers at their depths every frame, and offers the
/// operations that animation events call: switch an object on, slow the companion, switch the camera
/// takeover's collider, clear the figure's one-shot flag.
class PlayerDepthKeeper : public MonoBehaviour {
 public:
  bool active = true;  ///< enables the depth work and two of the operations; set by the scene
  Ref<player::PlayerController> player;
  Ref<GameObject> activateObject;  ///< a panel with a PanelOpenFlag
  Ref<AudioClip> companionSound;
  Ref<AudioClip> takeoverSound;
  Ref<player::CameraTakeover> cameraTakeover;

  void Start() {
    player = player::FindPlayer();
    if (cameraTakeover) return;
    Ref<Transform> child = transform()->parent()->Find(names::TakeoverChildName);
    if (!child) return;
    // The takeover's script name is the Interact action's name.
    cameraTakeover = child->GetComponent(names::InteractAction).As<player::CameraTakeover>();
  }

  void Update() {
    if (!active) return;
    const float depth = player->depthValue;
    SetLocalZ(player->visualObject->transform(), depth);
    SetLocalZ(player->backLayerObject->transform(), depth + 1);
    Ref<Transform> front = player->frontLayerObject->transform();
    front->SetPosition(Vector3(front->position().x, front->position().y, 9));
    if (Ref<GameObject> companion = GameObject::Find(names::CompanionObject))
      companion->GetComponent<player::PlayerControllerB>()->MatchPlayerDepth();
  }

  void DisableTakeoverCollider() { cameraTakeover->DisableCollider(); }

  void ActivateObject() {
    if (!active) return;
    activateObject->SetActive(true);
    activateObject->GetComponent<PanelOpenFlag>()->opened = true;
  }

  void Enable() { active = true; }

  void SlowCompanion() {
    if (active)
      if (Ref<GameObject> companion = GameObject::Find(names::CompanionObject))
        companion->GetComponent<player::PlayerControllerB>()->brakeDistance = 0.4f;
    GetComponent<AudioSource>()->PlayOneShot(companionSound);
  }

  void RestoreTakeoverCollider() {
    GetComponent<AudioSource>()->PlayOneShot(takeoverSound);
    cameraTakeover->EnableCollider(!active);
  }

  void ClearOneShotFlag() { player->oneShotPlayed = false; }

 private:
  static void SetLocalZ(const Ref<Transform>& part, float z) {
    const Vector3 at = part->localPosition();
    part->SetLocalPosition(Vector3(at.x, at.y, z));
  }
};

}  // namespace input

COMPONENT(input::PanelOpenFlag, FIELDS(opened));
COMPONENT(input::PlayerDepthKeeper,
          FIELDS(active, player, activateObject, companionSound, takeoverSound, cameraTakeover),
          OPERATIONS(DisableTakeoverCollider, ActivateObject, Enable, SlowCompanion, RestoreTakeoverCollider,
                     ClearOneShotFlag));
