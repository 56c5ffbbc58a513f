// A barrel or log that the player pushes about: it throws up dust and rumbles while it rolls, sounds when
// certain things hit it, and, when it persists, comes back where it was left.

#include "engine/audio/audio.h"
#include "engine/physics/joint.h"
#include "engine/render/particle_system.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class PersistentRollingProp : public MonoBehaviour {
 public:
  static constexpr std::string_view RollPrefsPrefix = "RollPrefsPrefix";
  static constexpr std::string_view XSuffix = "x";
  static constexpr std::string_view YSuffix = "y";

  /// A hit sound runs (with a hinge: has been played); the rolling loop is left alone meanwhile.
  bool hitPlaying = false;
  Ref<AudioClip> hitClip;
  Ref<player::PlayerController> player;
  bool persist = false;
  Ref<GameObject> particleObject;  ///< its dust, and the rolling loop, run only while it is set
  Ref<AudioSource> audio;
  bool rollSound = false;

  void Start() {
    player = player::FindPlayer();
    audio = GetComponent<AudioSource>();
    // The keys belong to the scene the prop starts in. A scene exit changes CurrentScene while this
    // scene still runs, and keys rebuilt then would carry this prop's position into the next scene's.
    const std::string scene = state::CurrentSceneName(player->store);
    xKey = std::string(RollPrefsPrefix) + scene + std::string(XSuffix);
    yKey = std::string(RollPrefsPrefix) + scene + std::string(YSuffix);
    if (persist && PlayerPrefs::GetFloat(xKey) != 0) {
      Vector3 p = transform()->position();
      transform()->SetPosition({PlayerPrefs::GetFloat(xKey), p.y, p.z});
      p = transform()->position();
      transform()->SetPosition({p.x, PlayerPrefs::GetFloat(yKey), p.z});
    }
    if (rollSound) audio->SetVolume(0);
  }

  void Update() {
    if (particleObject) {
      const float speedX = GetComponent<Rigidbody>()->velocity().x;
      if (Mathf::Abs(speedX) > 0.001f) particleObject->GetComponent<ParticleSystem>()->Emit(5);
      if (rollSound && !hitPlaying)
        audio->SetVolume(audio->volume() +
                         (Mathf::Abs(speedX * 0.25f) - audio->volume()) * Time::deltaTime() * 5);
    }
    if (persist) {
      PlayerPrefs::SetFloat(xKey, transform()->position().x);
      PlayerPrefs::SetFloat(yKey, transform()->position().y);
    }
  }

  void OnCollisionEnter(Collision collision) {
    if (player->overlay->gameObject()->GetComponent<Image>()->color.a >= 0.1f) return;
    if (const Ref<HingeJoint> hinge = GetComponent<HingeJoint>()) {
      if (hinge->connectedBody() || Mathf::Abs(GetComponent<Rigidbody>()->velocity().y) <= 1 || hitPlaying)
        return;
      if (const Ref<AudioSource> source = GetComponent<AudioSource>()) {
        source->PlayOneShot(hitClip);
        hitPlaying = true;
      }
      return;
    }
    if (!GetComponent<AudioSource>()) return;
    const std::string& other = collision.gameObject->name();
    const bool rollingHit =
        GetComponent<Rigidbody>()->velocity().y != 0 && !hitPlaying && other == names::HitterNameB;
    if (rollingHit || other == names::HitterNameC) StartCoroutine(HitSound());
  }

  Coroutine HitSound() {
    hitPlaying = true;
    audio->Stop();
    audio->SetVolume(1);
    audio->PlayOneShot(hitClip);
    co_await WaitForSeconds(0.5f);
    hitPlaying = false;
    audio->SetVolume(0);
    audio->Play();
    co_await nullptr;
  }

 private:
  std::string xKey, yKey;

  friend Binding<PersistentRollingProp>;
};

}  // namespace world

COMPONENT(world::PersistentRollingProp,
          FIELDS(hitPlaying, hitClip, player, persist, particleObject, audio, rollSound, xKey, yKey),
          OPERATIONS(HitSound));
