// A scene that counts the player's landings with sound and animation, and plays its finale at the
// fifth.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "story/story_links.h"

namespace story {

/// Counts each frame in which the player is found on the ground after having been off it (the first
/// frame on the ground counts too). The first four counts play a sound and the own clip; the fifth
/// starts the finale: two objects appear, the background music falls silent under a one-shot, a finale
/// clip loops for 5.6 seconds, then the animation stops, an end object shows and the camera is held at
/// x = -20. Until then the background music fades in. Nothing is saved.
class LegacyAnimationSequence : public MonoBehaviour {
 public:
  static constexpr std::string_view FinaleLoopClip = "FinaleLoopClip";

  Ref<player::PlayerController> player;
  bool wasGrounded = false;
  int landings = 0;
  bool finale = false;
  Ref<AudioClip> finaleClip;
  bool finaleStarted = false;
  float finaleTime = 0;  ///< seconds
  Ref<GameObject> endObject;
  Ref<GameObject> musicObject;
  Ref<GameObject> finaleObjectA;
  Ref<GameObject> finaleObjectB;

  void Start() {
    player = FindPlayer();
    endObject->SetActive(false);
    Music()->SetVolume(0);
  }

  void Update() {
    CountLanding();
    if (!finale) {
      // One twentieth of the remaining gap a frame.
      Music()->SetVolume(Music()->volume() + (1 - Music()->volume()) / 20);
      return;
    }
    finaleObjectB->SetActive(true);
    finaleObjectA->SetActive(true);
    if (!finaleStarted) {
      Music()->SetVolume(0);
      GetComponent<AudioSource>()->PlayOneShot(finaleClip);
      finaleStarted = true;
    }
    if (finaleTime <= 5.6f) {
      GetComponent<Animation>()->Play(FinaleLoopClip);
      finaleTime += Time::deltaTime();
      return;
    }
    GetComponent<Animation>()->Stop();
    endObject->SetActive(true);
    const Ref<Transform> camera = Camera::main()->transform();
    const Vector3 at = camera->position();
    camera->SetPosition(Vector3(-20, at.y, at.z));
  }

 private:
  void CountLanding() {
    if (!player->isGrounded) {
      wasGrounded = false;
      return;
    }
    if (wasGrounded) return;
    ++landings;
    if (landings > 4) {
      finale = true;
      return;
    }
    GetComponent<AudioSource>()->Play();
    GetComponent<Animation>()->Play();
    wasGrounded = true;
  }

  Ref<AudioSource> Music() const { return musicObject->GetComponent<AudioSource>(); }

  friend Binding<LegacyAnimationSequence>;
};

}  // namespace story

COMPONENT(story::LegacyAnimationSequence,
          FIELDS(player, wasGrounded, landings, finale, finaleClip, finaleStarted, finaleTime, endObject,
                 musicObject, finaleObjectA, finaleObjectB));
