// A dropped or thrown sprite that hurts the player on touch and then breaks.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace story {

/// Hurts the player who touches it and breaks into its effect; anything else that bumps into it only
/// makes it clink. For its first 0.6 seconds it lets everything through, so it can be made inside other
/// bodies; a player already touching it then is hurt as soon as it turns solid.
class SpriteTouchReactor : public MonoBehaviour {
 public:
  float age = 0;  ///< seconds since it started updating
  Ref<GameObject> breakEffect;
  bool broken = false;
  Ref<AudioClip> breakClip;
  Ref<AudioClip> bumpClip;  ///< when something other than the steerable player hits it
  Ref<player::PlayerController> player;
  Ref<GameObject> hideOnBreak;

  void Start() {
    player = player::FindPlayer();
    GetComponent<SphereCollider>()->SetIsTrigger(true);
  }

  void Update() {
    age += Time::deltaTime();
    if (age <= 0.6f) {
      GetComponent<SphereCollider>()->SetIsTrigger(true);
      return;
    }
    GetComponent<SphereCollider>()->SetIsTrigger(false);
    if (player->lastCollisionObject == gameObject() && player->controlsEnabled &&
        GetComponent<SpriteRenderer>()->enabled()) {
      HurtPlayer();
      Break();
    }
  }

  void OnCollisionEnter(Collision collision) {
    if (!GetComponent<SpriteRenderer>()->enabled()) return;  // broken already
    if (collision.gameObject->name() == names::PlayerObject && player->controlsEnabled) {
      HurtPlayer();
      Break();
      return;
    }
    GetComponent<AudioSource>()->PlayOneShot(bumpClip);
  }

  /// The player's animator decides whether the hit counts; the hazard breaks either way.
  void HurtPlayer() { player->TakeHitIfInState(gameObject(), 1.0f); }

  void Break() {
    GetComponent<Animator>()->SetEnabled(false);
    const Vector3 at = transform()->position();
    Instantiate(breakEffect, Vector3(at.x, at.y, 7.0f), Quaternion::Euler(0, 0, 0));
    hideOnBreak->SetActive(false);
    GetComponent<AudioSource>()->PlayOneShot(breakClip);
    broken = true;
    GetComponent<SpriteRenderer>()->SetEnabled(false);
    GetComponent<SphereCollider>()->SetEnabled(false);
  }

  void RemoveSelf() { Destroy(gameObject()); }
};

}  // namespace story

COMPONENT(story::SpriteTouchReactor,
          FIELDS(age, breakEffect, broken, breakClip, bumpClip, player, hideOnBreak),
          OPERATIONS(HurtPlayer, Break, RemoveSelf));
