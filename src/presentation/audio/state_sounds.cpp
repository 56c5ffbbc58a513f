// Sounds that follow a piece of state: the start and end of a scripted sequence, the player falling out
// of one, landing on and bouncing off an object, turning round, a rolling body, a spin that winds up once
// progress allows it, and an ambience with a creature that shows itself now and then.

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "presentation/audio/audio_links.h"

namespace presentation {

namespace {

/// Set to 1 once the player has fallen out of the sequence the emitter watched; shared by every emitter.
constexpr std::string_view EmitterProgressKey = "EmitterProgressKey";
/// The Animator state that a turn of the player restarts.
constexpr std::string_view TurnState = "TurnState";

}  // namespace

/// A one-shot as a scripted sequence starts, another as it ends.
class SoundCue : public MonoBehaviour {
 public:
  Ref<AudioClip> startClip;
  Ref<AudioClip> endClip;
  bool played = false;  ///< the start has sounded and the end not yet
  Ref<player::PlayerController> player;

  void Start() { player = FindPlayer(); }
  void Update() {
    if (player->levelInputBlock && !played) Cue(startClip, true);
    if (!player->levelInputBlock && played) Cue(endClip, false);
  }

 private:
  void Cue(const Ref<AudioClip>& clip, bool started) {
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->Stop();
    source->PlayOneShot(clip);
    played = started;
  }
};

/// Plays its animation and sound after 5 s and then every 4 s. When the player drops below height 0
/// during a scripted sequence, it hides and loops its fall clip; once the sequence is over it shows
/// again, falls silent and records the fall, and is off in every later visit.
class AnimatedSoundEmitter : public MonoBehaviour {
 public:
  Ref<AudioClip> fallClip;
  float timer = 0;         ///< seconds since the last cycle
  bool cycled = false;     ///< the first, longer wait is over
  bool triggered = false;  ///< the player has fallen
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(std::string(EmitterProgressKey)) == 1) SetEnabled(false);
  }

  void Update() {
    timer += Time::deltaTime();
    if (player->levelInputBlock || triggered) {
      if (player->transform()->position().y < 0 && !triggered) Fall();
    } else {
      GetComponent<Renderer>()->SetEnabled(true);
      if (timer > (cycled ? 4.0f : 5.0f)) Cycle();
    }
    if (triggered && !player->levelInputBlock) {
      GetComponent<Renderer>()->SetEnabled(true);
      GetComponent<AudioSource>()->Stop();
      player->store->SetInt(std::string(EmitterProgressKey), 1);
    }
  }

 private:
  void Fall() {
    GetComponent<Animation>()->Stop();
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->Stop();
    source->SetClip(fallClip);
    source->Play();
    source->SetLoop(true);
    GetComponent<Renderer>()->SetEnabled(false);
    triggered = true;
  }
  void Cycle() {
    GetComponent<Animation>()->Play();
    GetComponent<AudioSource>()->Play();
    timer = 0;
    cycled = true;
  }
};

/// Sounds when the player lands on its object, and when the player leaves it while jumping.
class LandAndBounceSound : public MonoBehaviour {
 public:
  bool landed = false;
  bool departed = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    departed = true;
  }
  void Update() {
    if (player->groundObject == gameObject()) {
      if (landed) return;
      landed = true;
      departed = false;
      GetComponent<AudioSource>()->Play();
      return;
    }
    if (!departed && player->isJumping) GetComponent<AudioSource>()->Play();
    landed = false;
    departed = true;
  }
};

/// Each turn of the player sounds at a random pitch and restarts a turn state on the Animator.
class AnimatedPitchSound : public MonoBehaviour {
 public:
  int lastFacing = 1;
  Ref<player::PlayerController> player;

  void Start() { player = FindPlayer(); }
  void Update() {
    const float f = player->facing;
    if ((f == 1 || f == -1) && f != float(lastFacing)) OnTurn();
  }
  void OnTurn() {
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->Play();
    source->SetPitch(Random::Range(0.8f, 1.1f));
    GetComponent<Animator>()->Play(TurnState, -1, 0);
    lastFacing = Mathf::ToInt(player->facing);
  }
};

/// The louder the faster its body spins: full from half a radian a second.
class RollingSound : public MonoBehaviour {
 public:
  void Update() {
    GetComponent<AudioSource>()->SetVolume(2 * GetComponent<Rigidbody>()->angularVelocity().magnitude());
  }
};

/// Once its progress flags allow, winds a spin up toward `maxSpin` with the pitch tied to it, and at each
/// click interval clicks and turns its object by a step of the spin.
class RandomSpinSound : public MonoBehaviour {
 public:
  float spin = 0;
  float acceleration = 5;  ///< spin a second
  int maxSpin = 100;
  std::string firstKey;     ///< must be 1; empty allows
  std::string secondKey;    ///< must be 1 as well, when set beside firstKey
  float clickInterval = 0;  ///< seconds
  Ref<AudioClip> clickClip;
  float clickTimer = 0;
  Ref<player::PlayerController> player;

  void Start() { player = FindPlayer(); }
  void Update() {
    if (!Allowed()) return;
    if (Mathf::Abs(spin) < float(Mathf::Abs(maxSpin))) spin += Time::deltaTime() * acceleration;
    if (const Ref<AudioSource> source = GetComponent<AudioSource>()) source->SetPitch(spin / float(maxSpin));
    Step();
  }
  void Step() {
    clickTimer += Time::deltaTime();
    if (clickTimer <= clickInterval) return;
    if (const Ref<AudioSource> source = GetComponent<AudioSource>()) {
      source->SetPitch(Random::Range(0.8f, 1.0f));
      source->PlayOneShot(clickClip);
    }
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles({euler.x, euler.y, euler.z + spin * Time::deltaTime() * 50});
    clickTimer = 0;
  }

 private:
  /// Reads the flags every frame, even for an empty key (the store answers 0 for it).
  bool Allowed() {
    const Ref<state::ProgressStore>& store = player->store;
    if (store->GetInt(firstKey) == 1 && secondKey.empty()) return true;
    if (store->GetInt(firstKey) == 1 && !secondKey.empty() && store->GetInt(secondKey) == 1) return true;
    return firstKey.empty();
  }
};

/// Fades an ambience in and, every 10 to 14 s (the first time after 25 to 29 s), shows a creature with
/// its animation and sound, mirrored each time; its own sound fades out once the player has no health.
class RandomisedAmbientSound : public MonoBehaviour {
 public:
  Ref<GameObject> ambienceObject;
  Ref<GameObject> appearingObject;
  float timer = 0;  ///< seconds; starts at -15
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    ambienceObject->GetComponent<AudioSource>()->SetVolume(0);
    appearingObject->SetActive(true);
    appearingObject->transform()->parent()->gameObject()->SetActive(true);
    timer = -15;
  }

  void Update() {
    const Ref<AudioSource> ambience = ambienceObject->GetComponent<AudioSource>();
    if (ambience->volume() < 0.6f) ambience->SetVolume(ambience->volume() + 0.002f);  // per frame
    if (player->health < 1) {
      const Ref<AudioSource> own = GetComponent<AudioSource>();
      own->SetVolume(own->volume() - 2 * Time::deltaTime());
    }
    const int r = Random::Range(0, 5);
    if (timer <= float(10 + r)) {
      timer += Time::deltaTime();
      return;
    }
    Appear();
  }

 private:
  void Appear() {
    appearingObject->GetComponent<Animation>()->Play();
    const Ref<AudioSource> sound = appearingObject->GetComponent<AudioSource>();
    sound->Play();
    timer = 0;
    sound->SetPitch(Random::Range(1.0f, 1.4f));
    sound->SetVolume(0.4f);
    const Ref<Transform> parent = appearingObject->transform()->parent();
    Vector3 scale = parent->localScale();
    scale.x = -scale.x;
    parent->SetLocalScale(scale);
  }
};

}  // namespace presentation

COMPONENT(presentation::SoundCue, FIELDS(startClip, endClip, played, player));
COMPONENT(presentation::AnimatedSoundEmitter, FIELDS(fallClip, timer, cycled, triggered, player));
COMPONENT(presentation::LandAndBounceSound, FIELDS(landed, departed, player));
COMPONENT(presentation::AnimatedPitchSound, FIELDS(lastFacing, player), OPERATIONS(OnTurn));
COMPONENT(presentation::RollingSound);
COMPONENT(presentation::RandomSpinSound,
          FIELDS(spin, acceleration, maxSpin, firstKey, secondKey, clickInterval, clickClip, clickTimer,
                 player),
          OPERATIONS(Step));
COMPONENT(presentation::RandomisedAmbientSound, FIELDS(ambienceObject, appearingObject, timer, player));
