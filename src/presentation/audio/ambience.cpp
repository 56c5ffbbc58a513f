// Sound that follows the character: an ambience whose volume falls with the character's distance (or
// fades while the screen is covered), a sound whose volume falls with the height between them, and a
// prop the character pushes that slides, bounces at its limits and sounds its speed.

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "presentation/audio/audio_links.h"

namespace presentation {

namespace {

/// Ends the key under which a play-once ambience notes, per scene and object, that it has played.
constexpr std::string_view AmbienceOnceSuffix = "AmbienceOnceSuffix";
constexpr std::string_view AmbienceOnceLog = "An ambience plays its once-only sound.";

}  // namespace

/// An ambience loop. In distance mode its volume eases toward 0.8 at the emitter, falling to nothing at
/// 8 units, times `volumeScale`; in cover mode it fades out while the screen cover is up and back in to
/// `coverVolume` when it is down. Progress flags may gate it, and it may play once per save instead.
class AmbienceMixer : public MonoBehaviour {
 public:
  float level = 0;  ///< the distance level of the frame before
  Ref<GameObject> playerObject;
  Ref<GameObject> coverObject;
  bool started = false;
  float offsetX = 0;  ///< player x less own x
  float offsetY = 0;
  float distance = 0;
  float volumeScale = 1;
  bool coverActive = false;  ///< cover mode reads the cover only while set
  bool coverMode = false;
  float coverVolume = 1;
  std::string requiredKey;        ///< must be 1; empty is no condition
  std::string secondRequiredKey;  ///< must be 1 too; read only beside requiredKey
  bool playOnce = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    if (!playOnce) {
      source->SetVolume(0);
      level = source->volume();
    }
    coverObject = GameObject::Find(names::OverlayObject);
    source->Stop();
    playerObject = GameObject::Find(names::PlayerObject);
    if (playOnce) PlayOnceAtStart();
  }

  void Update() {
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    if (!ConditionHolds()) {
      if (!playOnce) source->SetVolume(0);
      return;
    }
    if (coverMode) {
      FollowCover(source);
    } else {
      FollowDistance(source);
    }
  }

 private:
  void PlayOnceAtStart() {
    const std::string onceKey =
        player->store->GetString(std::string(names::ResumeScene)) + name() + std::string(AmbienceOnceSuffix);
    if (player->store->GetInt(onceKey) == 1) return;
    Debug::Log(AmbienceOnceLog);
    GetComponent<AudioSource>()->Play();
    player->store->SetInt(onceKey, 1);
  }

  bool ConditionHolds() {
    if (requiredKey.empty()) return true;
    return player->store->GetInt(requiredKey) == 1 &&
           (secondRequiredKey.empty() || player->store->GetInt(secondRequiredKey) == 1);
  }

  void FollowCover(const Ref<AudioSource>& source) {
    if (!coverActive) return;
    const float v = source->volume();
    if (GameObject::Find(names::OverlayObject)->GetComponent<Image>()->enabled()) {
      source->SetVolume(v + (0 - v) * Time::deltaTime() * 2);
      return;
    }
    if (!source->isPlaying()) source->Play();
    source->SetVolume(v + (coverVolume - v) * Time::deltaTime() * 2);
  }

  void FollowDistance(const Ref<AudioSource>& source) {
    if (!started && source->clip()) {
      source->Play();
      started = true;
    }
    const Vector3 p = playerObject->transform()->position(), own = transform()->position();
    offsetX = p.x - own.x;
    offsetY = p.y - own.y;
    distance = Mathf::Sqrt(offsetX * offsetX + offsetY * offsetY);
    const float v = source->volume();
    source->SetVolume(v + (level * volumeScale - v) * Time::deltaTime());
    // Taken after the volume step, so the volume follows the distance one frame late.
    level = distance / -10 + 0.8f;
  }
};

/// Replays an animation clip every `delay` seconds, and plays its sound on request at a random pitch,
/// quieter the further the character is above or below: half at the same height, nothing at 8 units.
class DistanceVolumeSound : public MonoBehaviour {
 public:
  float delay = 0;  ///< seconds between the animation's plays
  std::string animationName;
  bool animationStarted = false;
  bool randomDelay = false;  ///< a whole number of seconds from 0 to 4 in place of `delay`
  Ref<GameObject> playerObject;
  float offsetY = 0;  ///< player y less own y at the last play

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    if (randomDelay) delay = float(Random::Range(0, 5));
    StartCoroutine(AnimationLoop());
  }

  Coroutine AnimationLoop() {
    if (animationStarted) {
      co_await nullptr;
      co_return;
    }
    while (true) {
      co_await WaitForSeconds(delay);
      if (const Ref<Animation> animation = GetComponent<Animation>()) animation->Play(animationName);
      animationStarted = true;
    }
  }

  void PlaySound() {
    offsetY = playerObject->transform()->position().y - transform()->position().y;
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->SetVolume((Mathf::Abs(offsetY) * -0.125f + 1) * 0.5f);
    source->SetPitch(Random::Range(0.4f, 0.8f));
    source->Play();
  }
};

/// Pushed sideways by the character between two limits: it slides with friction, bounces back at half
/// speed past a limit, and its sound rises and swells with its speed.
class PushableSlidingProp : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float pushFactor = 0;
  float speed = 0;       ///< units a second, negative to the left
  float damping = 0.1f;  ///< friction, a second
  float minX = 0, maxX = 0;

  void Start() { player = FindPlayer(); }

  void Update() {
    const float dt = Time::deltaTime();
    const Vector3 at = transform()->position();
    if (minX < at.x && at.x < maxX) {
      // Pushed from the side only: standing on it, or jumping against it, does not push.
      if (player->lastCollisionObject == gameObject() && player->groundObject != gameObject() &&
          !player->isJumping)
        speed += player->moveInput.x * dt * pushFactor;
      speed += (0 - speed) * dt * damping;
    } else if (at.x < minX || at.x > maxX) {
      speed *= -0.5f;
      transform()->SetPosition({at.x < minX ? minX : maxX, at.y, at.z});
    }
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->SetPitch(Mathf::Abs(speed) / 20 + 0.7f);
    source->SetVolume(Mathf::Abs(speed) * 0.5f);
    const Vector3 now = transform()->position();
    transform()->SetPosition({now.x + speed * dt, now.y, now.z});
  }
};

}  // namespace presentation

COMPONENT(presentation::AmbienceMixer,
          FIELDS(level, playerObject, coverObject, started, offsetX, offsetY, distance, volumeScale,
                 coverActive, coverMode, coverVolume, requiredKey, secondRequiredKey, playOnce, player));
COMPONENT(presentation::DistanceVolumeSound,
          FIELDS(delay, animationName, animationStarted, randomDelay, playerObject, offsetY),
          OPERATIONS(AnimationLoop, PlaySound));
COMPONENT(presentation::PushableSlidingProp, FIELDS(player, pushFactor, speed, damping, minX, maxX));
