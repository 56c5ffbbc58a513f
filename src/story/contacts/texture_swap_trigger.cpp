// A scene object that a thrown prop breaks open: a new texture, objects shown and hidden, and the way
// through opened.

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_follow_2d.h"
#include "story/story_links.h"

namespace story {

/// When a thrown prop hits it (in hit mode, and not during a set piece, if `stageCondition` asks) it
/// counts the hit, swaps its look, opens its collider into a trigger, calls its follow-up script and
/// sets the camera following. A scene loaded after the encounter actor's defeat starts swapped.
class TextureSwapTrigger : public MonoBehaviour {
 public:
  Ref<Texture> swapTexture;
  Ref<GameObject> hideObject;  ///< unset: no swap at all
  Ref<GameObject> textureTarget;
  Ref<GameObject> extraShowObject;  ///< shown only by a swap from a hit
  Ref<GameObject> showObject;
  Ref<player::PlayerController> player;
  Ref<Component> followUp;  ///< its Activate runs after each counted hit
  bool stageCondition = false;
  // Gathered at start and never used.
  Ref<Texture> spareTextureA;
  Ref<Texture> spareTextureB;
  Ref<Texture> spareTextureC;
  List<Ref<Texture>> spareTextures;

  void Start() {
    spareTextures = {spareTextureA, spareTextureB, spareTextureC};
    player = FindPlayer();
    if (player->store->GetInt(std::string(names::ActorDefeated)) == 1) ApplySwap(false);
  }

  void ApplySwap(bool fromHit) {
    if (!hideObject) return;
    hideObject->SetActive(false);
    textureTarget->GetComponent<Renderer>()->material()->SetMainTexture(swapTexture);
    showObject->SetActive(true);
    GetComponent<Collider>()->SetIsTrigger(true);
    if (fromHit) extraShowObject->SetActive(true);
  }

  void OnCollisionEnter(Collision collision) {
    if (!IsNamed(collision.gameObject, names::PropContactName)) return;
    if (stageCondition && (player->store->GetString(std::string(names::HitModeKey)) != names::HitModeValue ||
                           player->levelInputBlock)) {
      CallScript(collision.gameObject->GetComponent("ReactivePhysicsProp"), "RandomKick");
      return;
    }
    const std::string counter(names::PropHitCounter);
    player->store->SetInt(counter, player->store->GetInt(counter) + 1);
    ApplySwap(true);
    CallScript(followUp, "Activate");
    Camera::main()->GetComponent<player::CameraFollow2D>()->following = true;
  }
};

}  // namespace story

COMPONENT(story::TextureSwapTrigger,
          FIELDS(swapTexture, hideObject, textureTarget, extraShowObject, showObject, player, followUp,
                 stageCondition, spareTextureA, spareTextureB, spareTextureC, spareTextures),
          OPERATIONS(ApplySwap));
