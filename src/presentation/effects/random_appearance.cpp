/*
 * Place moves the hazard and starts its prop, Appear makes the hazard itself visible, and Hide
 * undoes both without moving it. Start must run first, because Update and Place read the player it
 * finds.
 */
#include "presentation/effects/random_appearance.h"

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "player/player_controller.h"

namespace presentation {

void RandomAppearance::Start() {
  player = GameObject::Find(playerName)->GetComponent<player::PlayerController>();
}

void RandomAppearance::Update() {
  // The flag limits the damage to one hit however many frames the contact lasts; Appear clears it.
  if (player->lastTriggerObject == gameObject() && !hit) {
    player->TakeDamage(gameObject(), hurtState, 1.0f);
    hit = true;
  }
}

void RandomAppearance::Hide() {
  GetComponent<Renderer>()->SetEnabled(false);
  prop->GetComponent<Animation>()->Stop();
  prop->SetActive(false);
  partner->SetActive(false);
}

void RandomAppearance::Place() {
  float x = player->transform()->position().x + Random::Range(rangeMin, rangeMax) + player->launchBoost / 5;
  lastX = x;
  // An x out of range goes to 0, not to the nearer limit: with the default limits, 4.8 becomes 0.
  // The negated test also catches NaN.
  if (x > maxX || !(x >= minX)) {
    x = 0;
    lastX = 0;
  }
  const Vector3 position = transform()->position();
  transform()->SetPosition({x, position.y, position.z});
  prop->SetActive(true);
  const Ref<Animation> animation = prop->GetComponent<Animation>();
  animation->SetWrapMode(WrapMode::Once);
  animation->Play();
}

Coroutine RandomAppearance::Appear() {
  // The default delay of 1 gives a wait of 0 seconds, and 4 gives 1 second.
  co_await WaitForSeconds((appearDelay - 1) / 3);
  hit = false;
  partner->SetActive(true);
  GetComponent<Renderer>()->SetEnabled(true);
  GetComponent<Animation>()->Play();
}

}  // namespace presentation

COMPONENT(presentation::RandomAppearance,
          FIELDS(player, prop, partner, rangeMin, rangeMax, lastX, minX, maxX, appearDelay, hit, playerName,
                 hurtState),
          OPERATIONS(Hide, Place, Appear));
