/*
 * Delays an object's animation at random, then runs it at baseSpeed times pace. Start copies pace
 * into savedPace before launching PaceCheck, which may change both, and the two coroutines wait
 * side by side. PaceCheck picks the factor three seconds later, while Refresh and Reapply use
 * whatever pace holds when they are called.
 */
#include "story/creatures/animator_pace_variator.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "story/creatures/creature_support.h"

namespace story {

Coroutine AnimatorPaceVariator::Start() {
  player = FindPlayer();
  startBaseSpeed = baseSpeed;
  animator = GetComponent<Animator>();
  savedPace = pace;
  StartCoroutine(PaceCheck());
  animator->SetEnabled(false);
  co_await WaitForSeconds(Random::Range(minDelay * 100, maxDelay * 100) / 100);
  GetComponent<Animator>()->SetEnabled(true);
  if (randomPitch) {
    if (const Ref<AudioSource> source = GetComponent<AudioSource>())
      source->SetPitch(Random::Range(0.7f, 1.0f));
  }
}

Coroutine AnimatorPaceVariator::PaceCheck() {
  co_await WaitForSeconds(3);
  if (pace == 0) pace = savedPace = 0.8f;
  pace = player->controlPrompts->controllerInUse ? 0.8f : savedPace;
  // Saving 0.7 makes it outlast this check: a later one at 60 frames per second still gives 0.7,
  // unless a controller is in use.
  if (player->frameRate <= 30) pace = savedPace = 0.7f;
  animator->SetSpeed(baseSpeed * pace);
}

void AnimatorPaceVariator::Refresh() {
  StartCoroutine(PaceCheck());
  GetComponent<Animator>()->SetSpeed(baseSpeed * pace);
}

void AnimatorPaceVariator::Reapply() {
  if (applyOnRequest) animator->SetSpeed(baseSpeed * pace);
}

}  // namespace story

COMPONENT(story::AnimatorPaceVariator,
          FIELDS(maxDelay, minDelay, randomPitch, baseSpeed, startBaseSpeed, pace, savedPace, player,
                 applyOnRequest, animator),
          OPERATIONS(Refresh, Reapply, PaceCheck));
