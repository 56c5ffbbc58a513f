// Reactions to the scripted sequence of one level object: a reveal with a camera clip while it runs
// (beside a burst of sparks every three seconds), and an item that is collected once it has run.

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/conversation/level_controller.h"

namespace presentation {

/// Reveals an object and plays a camera clip once while the sequence of the name source runs; apart from
/// that, bursts three sparks with a sound of random pitch about every three seconds.
class RandomReactionEffect : public MonoBehaviour {
 public:
  Ref<GameObject> particleObject;
  float burstTimer = 0;  ///< seconds since the last burst
  Ref<player::PlayerController> player;
  bool reacted = false;
  Ref<GameObject> revealObject;
  bool reactionEnabled = false;
  Ref<GameObject> nameSource;
  std::string playerName = std::string(names::PlayerObject);
  std::string reactionClip;  ///< on the main camera's Animation

  void Start() {
    player = GameObject::Find(playerName)->GetComponent<player::PlayerController>();
    burstTimer = float(Random::Range(-5, 5));
  }

  void Update() {
    // The flag first: without a sequence the name source is not read, so a scene without one still bursts.
    if (player->levelInputBlock && !reacted && reactionEnabled && revealObject &&
        player->linkedScript->entryName == nameSource->name()) {
      revealObject->SetActive(true);
      Camera::main()->GetComponent<Animation>()->Play(reactionClip);
      reacted = true;
    }
    if (burstTimer > 3.0f) {
      particleObject->GetComponent<ParticleSystem>()->Emit(3);
      const Ref<AudioSource> sound = GetComponent<AudioSource>();
      sound->SetPitch(Random::Range(0.5f, 1.2f));
      sound->Play();
      burstTimer = 0;
    }
    burstTimer += Time::deltaTime();
  }
};

/// An item handed to the player once a level object's sequence has run: the collected flag is saved and
/// the shown object hides at once, and after the collect delay the item joins the carried items.
class ViewedItemCollector : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool armed = false;  ///< the configured object's sequence has been seen running
  Ref<GameObject> playerObject;
  std::string startMode;
  float collectTimer = 0;  ///< seconds
  float collectDelay = 0.4f;
  Ref<GameObject> itemObject;
  Ref<GameObject> shownObject;
  Ref<GameObject> extraObject;
  bool handedOver = false;

  // Scene data.
  std::string playerName = std::string(names::PlayerObject);
  std::string configuredName;  ///< the level object whose sequence hands the item over
  std::string collectedMode = "Collected";
  std::string readOnlyKey;
  std::string collectedFlag;
  std::string secondHideFlag;
  std::string availabilityFlag;

  Ref<input::ControlPrompts> prompts;
  Ref<state::LevelController> levelController;

  void Start() {
    playerObject = GameObject::Find(playerName);
    player = playerObject->GetComponent<player::PlayerController>();
    prompts = playerObject->GetComponent<input::ControlPrompts>();
    levelController = GameObject::Find(configuredName)->GetComponent<state::LevelController>();
    player->store->GetInt(readOnlyKey);
    if (startMode == collectedMode || player->store->GetInt(collectedFlag) > 0 ||
        player->store->GetInt(secondHideFlag) == 1)
      itemObject->SetActive(false);
    if (player->store->GetInt(availabilityFlag) != 1) {
      itemObject->SetActive(false);
      extraObject->SetActive(false);
    }
  }

  void Update() {
    if (player->linkedScript->entryName != configuredName) return;
    if (player->levelInputBlock) {
      armed = true;
      return;
    }
    if (!armed || handedOver) return;
    collectTimer += Time::deltaTime();
    player->store->SetInt(collectedFlag, 1);
    shownObject->GetComponent<Renderer>()->SetEnabled(false);
    if (!(collectTimer > collectDelay)) return;
    // One hand-over: when the item object is not this one, the collector would go on adding the item
    // and refreshing the panel every frame.
    prompts->savedItems.Add(1);
    player->inventoryPanel->RefreshAllSlots();
    itemObject->SetActive(false);
    handedOver = true;
  }
};

}  // namespace presentation

COMPONENT(presentation::RandomReactionEffect,
          FIELDS(particleObject, burstTimer, player, reacted, revealObject, reactionEnabled, nameSource,
                 playerName, reactionClip));
COMPONENT(presentation::ViewedItemCollector,
          FIELDS(player, armed, playerObject, startMode, collectTimer, collectDelay, itemObject, shownObject,
                 extraObject, handedOver, playerName, configuredName, collectedMode, readOnlyKey,
                 collectedFlag, secondHideFlag, availabilityFlag));
