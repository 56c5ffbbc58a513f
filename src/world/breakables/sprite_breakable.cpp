// A flat sprite prop (a window pane, a jar on a shelf) that the first thrown item through it breaks.

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "story/collectibles/pickup_item.h"
#include "world/breakables/pieces.h"

namespace world {

/// Breaks on the first thrown item through its trigger: the broken sprite, the intact part hidden, its
/// idle animation stopped, the break saved and counted game-wide, and its debris scattered with a sound
/// a second later. It sits on a child of the prop; its entry is built from the parent's height.
class SpriteBreakable : public MonoBehaviour {
 public:
  static constexpr std::string_view SpriteBreakKeyPrefix = "SpriteBreakKeyPrefix";
  static constexpr std::string_view BrokenCountKey = "BrokenCountKey";
  /// The script on the prop's own object that the break switches off: its sway.
  static constexpr std::string_view DisabledScriptName = "Animation";

  Ref<GameObject> effectObject;  ///< its AudioSource plays debrisSound after the debris
  Ref<Sprite> brokenSprite;
  Ref<GameObject> intactObject;
  bool removeWhenDone = true;
  List<Ref<GameObject>> debris;
  Ref<AudioClip> debrisSound;

  bool isBroken = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(BreakKey()) == 1 && removeWhenDone) Destroy(gameObject());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (other->name() != names::PropContactName || isBroken) return;
    effectObject->SetActive(true);
    player->store->SetInt(BreakKey(), 1);
    const std::string counter(BrokenCountKey);
    player->store->SetInt(counter, player->store->GetInt(counter) + 1);
    BreakApart();
  }

  void BreakApart() {
    GetComponent<SpriteRenderer>()->SetSprite(brokenSprite);
    intactObject->SetActive(false);
    isBroken = true;
    GetComponent(DisabledScriptName).As<Behaviour>()->SetEnabled(false);
    if (debris.Count() > 0) StartCoroutine(ScatterDebris());
  }

  Coroutine ScatterDebris() {
    const std::string scene = state::CurrentSceneName(player->store);
    if (player->store->GetInt(name() + scene + FormatFloat(transform()->position().x)) == 1) co_return;
    const Vector3 at = transform()->position();
    for (int i = 0; i < debris.Count(); ++i) {
      Ref<GameObject> piece =
          Instantiate(debris[i], Vector3(at.x, at.y, scatter::kDepth), Quaternion::identity);
      if (Ref<Rigidbody> body = piece->GetComponent<Rigidbody>()) {
        body->SetVelocity(scatter::ScatterVelocity());
        if (scatter::IsOneOf(piece->name(), scatter::PickupDebrisNames)) {
          Ref<story::PickupItem> pickup = scatter::PickupOf(piece);
          pickup->Release();
          pickup->countFromSource = true;
        } else {
          piece->SetName(debris[i]->name());
        }
      }
      scatter::ParentToSceneRoot(piece, player);
    }
    co_await WaitForSeconds(1);
    effectObject->GetComponent<AudioSource>()->PlayOneShot(debrisSound);
  }

 private:
  std::string BreakKey() const {
    return std::string(SpriteBreakKeyPrefix) + state::CurrentSceneName(player->store) +
           FormatFloat(Mathf::Round(transform()->parent()->position().y));
  }
};

}  // namespace world

COMPONENT(world::SpriteBreakable,
          FIELDS(effectObject, brokenSprite, intactObject, removeWhenDone, debris, debrisSound, isBroken,
                 player),
          OPERATIONS(BreakApart, ScatterDebris));
