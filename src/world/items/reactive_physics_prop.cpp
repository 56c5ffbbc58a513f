// The thrown item: its life time by item stage, its impacts, splashes and replacements.

#include "world/items/reactive_physics_prop.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {

constexpr float kDepth = 12;       ///< thrown items and their effects
constexpr float kImpactDepth = 4;  ///< the depth stored with an impact (the replacement ignores it)
constexpr float kSplashDepth = 6;

}  // namespace

void ReactivePhysicsProp::Start() {
  player = player::FindPlayer();
  if (player->itemStage == 1) GetComponent<Rigidbody>()->SetUseGravity(true);
}

void ReactivePhysicsProp::Update() {
  lifeTime += Time::deltaTime();
  const Vector3 velocity = GetComponent<Rigidbody>()->velocity();
  // Collisions compare this stored value with 3, so they judge the flight as of the last Update
  // instead of a velocity the impact has already changed.
  speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
  if (carried) {
    // The parent is set first because the local position is measured from it; zero then means the
    // item's own origin.
    carried->transform()->SetParent(transform());
    carried->transform()->SetLocalPosition(Vector3::zero);
  }
  const int stage = player->itemStage;
  // Special items skip the one-second limit: at stage 2 a plain item goes after 1 second, a
  // special one after 5. At stage 1 a special item also goes at 5, before the 10-second limit. A
  // plain item at stage 0 never times out.
  if ((stage >= 2 && lifeTime > 1 && !special) || (special && lifeTime > 5) || (stage == 1 && lifeTime > 10))
    Destroy(gameObject());
}

// Any contact except one with another thrown item ends this one, with either a replacement or an
// impact effect.
void ReactivePhysicsProp::OnCollisionEnter(const Collision& collision) {
  const std::string& other = collision.gameObject->name();
  if (other == names::PropContactName) return;  // items ignore each other
  const Vector3 at = transform()->position();
  // Returning here skips the impact effect and, from stage 2 on, keeps the code below from
  // spawning a second replacement.
  if (other == ReplaceOnContactName) {
    impactPosition = at;
    SpawnReplacement(true);
    return;
  }

  if (speed > 3 && at.x < 6 && at.x > -6 && (other == HitSurfaceNameA || other == HitSurfaceNameB)) {
    Ref<AudioSource> audio = GetComponent<AudioSource>();
    audio->SetVolume(0.6f);
    audio->PlayOneShot(hitSound);
  }
  impactPosition = Vector3(at.x, at.y, kImpactDepth);
  const int stage = player->itemStage;
  if (stage == 1) {
    Ref<BoxCollider> box = GetComponent<BoxCollider>();
    box->SetSize(Vector3(1, 1, box->size().z));
    StartCoroutine(DelayedDrop());
  }
  // The effect is an object of its own, so its sound plays on after the item is destroyed.
  Ref<GameObject> effect =
      Instantiate(impactEffectPrefab, Vector3(at.x, at.y, kDepth), transform()->rotation());
  Ref<AudioSource> effectAudio = effect->GetComponent<AudioSource>();
  effectAudio->Play();
  effectAudio->SetPitch(Random::Range(0.7f, 1.1f));
  // Passing false leaves the destruction to the next line, which runs at every stage.
  if (stage >= 2) SpawnReplacement(false);
  Destroy(gameObject());
}

void ReactivePhysicsProp::OnTriggerEnter(Ref<Collider> other) {
  const Vector3 at = transform()->position();
  // A splash does not end the item, which flies on; the -90 about x turns the effect's forward
  // axis upward.
  if (other->name() == SplashZoneName)
    Instantiate(splashPrefab, Vector3(at.x, at.y, kSplashDepth), Quaternion::Euler(-90, 0, 0));
  if (other->name() == names::ItemReceiverObject) {
    impactPosition = Vector3(at.x, at.y, kImpactDepth);
    SpawnReplacement(true);
  }
}

// Only x and y of impactPosition count: (2, 1, 4) places an unrotated replacement at (2, 1, 12).
void ReactivePhysicsProp::SpawnReplacement(bool destroySelf) {
  PlaceReplacement(Vector3(impactPosition.x, impactPosition.y, kDepth), Quaternion::identity);
  if (destroySelf) Destroy(gameObject());
}

void ReactivePhysicsProp::SpawnAndDestroy() {
  const Vector3 at = transform()->position();
  PlaceReplacement(Vector3(at.x, at.y, kDepth), transform()->rotation());
  Destroy(gameObject());
}

void ReactivePhysicsProp::PlaceReplacement(Vector3 position, Quaternion rotation) {
  Ref<GameObject> replacement = Instantiate(replacementPrefab, position, rotation);
  // The sound is optional, and it plays on the replacement's own source because the item is
  // usually destroyed in the same call.
  if (Ref<ReplacementSound> sound = replacement->GetComponent<ReplacementSound>())
    replacement->GetComponent<AudioSource>()->PlayOneShot(sound->clip);
}

// Both axes flip, so the item heads back the way it came: (7, -2.8) becomes (-5, 2), with z
// untouched.
void ReactivePhysicsProp::BounceBack() {
  GetComponent<AudioSource>()->PlayOneShot(bounceSound);
  Ref<Rigidbody> body = GetComponent<Rigidbody>();
  Vector3 velocity = body->velocity();
  velocity.y = velocity.y / -1.4f;
  body->SetVelocity(velocity);
  velocity = body->velocity();
  velocity.x = velocity.x / -1.4f;
  body->SetVelocity(velocity);
}

// The draws replace the old values instead of adding to them. Integer ranges leave out the upper
// bound, giving -2, -1, 0 or 1, so an axis can also come to rest.
void ReactivePhysicsProp::RandomKick() {
  GetComponent<AudioSource>()->PlayOneShot(bounceSound);
  Ref<Rigidbody> body = GetComponent<Rigidbody>();
  Vector3 velocity = body->velocity();
  velocity.y = float(Random::Range(-2, 2));
  body->SetVelocity(velocity);
  velocity = body->velocity();
  velocity.x = float(Random::Range(-2, 2));
  body->SetVelocity(velocity);
  Vector3 spin = body->angularVelocity();
  spin.z = float(Random::Range(-2, 2));
  body->SetAngularVelocity(spin);
}

Coroutine ReactivePhysicsProp::DelayedDrop() {
  co_await WaitForSeconds(0.05f);
  // The item may be destroyed during the wait, so it is checked again before its body is touched.
  if (!gameObject()) co_return;
  if (Ref<Rigidbody> body = GetComponent<Rigidbody>()) {
    body->SetVelocity(body->velocity() / 3);
    body->SetUseGravity(true);
  }
}

}  // namespace world

COMPONENT(world::ReactivePhysicsProp,
          FIELDS(hitSound, carried, special, splashPrefab, replacementPrefab, bounceSound, impactEffectPrefab,
                 speed, lifeTime, player, impactPosition),
          OPERATIONS(SpawnAndDestroy, BounceBack, RandomKick, SpawnReplacement, DelayedDrop));
COMPONENT(world::ReplacementSound, FIELDS(clip));
