// Small drivers of an object's legacy animation: a clip that runs forward while a switch is on and back
// four times as fast when it goes off, a clip frozen on request, a state given a speed, an idle loop
// started at a random point, and an object kept hidden until its delay has passed.

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "player/player_controller.h"

namespace presentation {

/// Runs its clip forward while another script's switch is on; runs it back when the switch goes off, or
/// while the player's sequence is active, playing a camera state as it turns.
class AnimationSpeedController : public MonoBehaviour {
 public:
  Ref<GameObject> switchObject;
  /// The watched script on `switchObject`, by type name, with its switch and its player reference.
  std::string switchComponent;
  std::string switchField;
  std::string playerField = "player";
  bool driveSecond = false;
  Ref<GameObject> secondObject;
  bool playing = false;
  float speed = 1.0f;
  std::string forwardState;
  std::string secondState;
  std::string cameraState;

  Ref<Component> watched;

  void Start() {
    speed = Random::Range(0.5f, 1.0f);
    watched = switchObject->GetComponent(switchComponent);
  }

  void Update() {
    const bool switchOn = ScriptField(watched, switchField).AsBool();
    if (switchOn && !playing) {
      ForwardState()->SetSpeed(speed);
      GetComponent<Animation>()->Play();
      if (driveSecond) secondObject->GetComponent<Animation>()->Play();
      playing = true;
    }
    if (switchOn && !WatchedPlayer()->levelInputBlock) return;
    if (playing) Camera::main()->GetComponent<Animator>()->Play(cameraState);
    ForwardState()->SetSpeed(speed * -4);
    if (driveSecond) SecondState()->SetSpeed(1.0f);
    playing = false;
  }

  void PauseAnimations() {
    ForwardState()->SetSpeed(0);
    if (driveSecond) SecondState()->SetSpeed(0);
  }

  void StopAnimations() {
    GetComponent<Animation>()->Stop();
    if (driveSecond) secondObject->GetComponent<Animation>()->Stop();
  }

 private:
  Ref<player::PlayerController> WatchedPlayer() const {
    return ScriptField(watched, playerField).AsObject().As<player::PlayerController>();
  }
  Ref<AnimationState> ForwardState() { return (*GetComponent<Animation>())[forwardState]; }
  Ref<AnimationState> SecondState() { return (*secondObject->GetComponent<Animation>())[secondState]; }
};

/// Freezes its named state on request, and its object goes in the next frame.
class AnimationSpeedSetter : public MonoBehaviour {
 public:
  std::string stateName;
  bool frozen = false;

  void Update() {
    if (frozen) Destroy(gameObject());
  }

  void Freeze() {
    (*GetComponent<Animation>())[stateName]->SetSpeed(0);
    frozen = true;
  }
};

/// Gives its named state a speed as it starts.
class AnimationSpeedSetter2 : public MonoBehaviour {
 public:
  std::string stateName;
  float speed = 0;

  void Start() { (*GetComponent<Animation>())[stateName]->SetSpeed(speed); }
};

/// Starts a playing idle loop at a random point, so that a row of the same figure does not move as one.
class RandomizedIdleAnimation : public MonoBehaviour {
 public:
  std::string stateName = "Idle";

  void Start() {
    const Ref<Animation> animation = GetComponent<Animation>();
    const Ref<AnimationState> state = (*animation)[stateName];
    state->SetTime(Random::Range(0.0f, state->length()));
    animation->SetWrapMode(WrapMode::Loop);
  }
};

/// Keeps its object hidden for `delay` seconds, then shows it with its sound and animation.
class DelayedReveal : public MonoBehaviour {
 public:
  float delay = 0;
  float elapsed = 0;
  bool done = false;

  void Update() {
    if (elapsed <= delay) {
      elapsed += Time::deltaTime();
      GetComponent<Renderer>()->SetEnabled(false);
    } else if (!done) {
      GetComponent<Renderer>()->SetEnabled(true);
      GetComponent<AudioSource>()->Play();
      GetComponent<Animation>()->Play();
      done = true;
    }
  }
};

}  // namespace presentation

COMPONENT(presentation::AnimationSpeedController,
          FIELDS(switchObject, switchComponent, switchField, playerField, driveSecond, secondObject, playing,
                 speed, forwardState, secondState, cameraState),
          OPERATIONS(PauseAnimations, StopAnimations));
COMPONENT(presentation::AnimationSpeedSetter, FIELDS(stateName, frozen), OPERATIONS(Freeze));
COMPONENT(presentation::AnimationSpeedSetter2, FIELDS(stateName, speed));
COMPONENT(presentation::RandomizedIdleAnimation, FIELDS(stateName));
COMPONENT(presentation::DelayedReveal, FIELDS(delay, elapsed, done));
