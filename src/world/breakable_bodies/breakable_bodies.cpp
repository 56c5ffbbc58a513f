// Bodies that named things break: a resting body that the player kicks into the air and that hits then
// shatter (or make solid), and a visible link on a hinge that a thrown item snaps.

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class BreakableBody : public MonoBehaviour {
 public:
  static constexpr std::string_view HitterNameE = "HitterNameE";
  static constexpr std::string_view HitterNameF = "HitterNameF";  ///< counted by the trigger only
  static constexpr int MaxHits = 4;                               ///< counts 0 to 3 are reacted to
  static constexpr float SolidDepth = 12;

  Ref<player::PlayerController> player;
  float removeTimer = 0;  ///< seconds since the broken piece showed
  Ref<GameObject> brokenPiece;
  Ref<AudioClip> kickClip;
  Ref<AudioClip> hitClip;
  bool breakOnHit = true;  ///< when clear, a hit makes the body solid at depth 12 instead
  float spinX = 0;
  int hitCount = 0;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (!brokenPiece || !brokenPiece->activeSelf()) return;
    removeTimer += Time::deltaTime();
    if (removeTimer > 2) Destroy(gameObject());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    const std::string& name = other->gameObject()->name();
    const bool hitter = name == names::ContactPropName || name == names::HitterNameB || name == HitterNameE ||
                        name == HitterNameF;
    const bool kinematic = GetComponent<Rigidbody>()->isKinematic();
    if (hitCount < MaxHits && hitter && !kinematic) {
      Hit(0.7f + Random::Range(0.0f, 0.7f));
    } else if (name == names::PlayerObject && kinematic) {
      Kick();
    }
  }

  void OnCollisionEnter(Collision collision) {
    const std::string& name = collision.gameObject->name();
    if (hitCount < MaxHits &&
        (name == names::ContactPropName || name == names::HitterNameB || name == HitterNameE))
      Hit(1.0f);
  }

  void Kick() {
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetPitch(Random::Range(0.5f, 1.2f));
    sound->SetVolume(Random::Range(0.5f, 1.0f));
    sound->PlayOneShot(kickClip);
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (!body) return;
    body->SetIsKinematic(false);
    body->AddForce({0, 20 * player->launchBoost + 150, 0}, ForceMode::Force);
    body->SetAngularVelocity({spinX, 0, float(Random::Range(-100, 100))});
  }

 private:
  void Hit(float pitch) {
    if (breakOnHit) {
      GetComponent<Renderer>()->SetEnabled(false);
      GetComponent<Rigidbody>()->SetIsKinematic(true);
      GetComponent<Collider>()->SetEnabled(false);
      brokenPiece->SetActive(true);
    } else {
      const Vector3 p = transform()->position();
      transform()->SetPosition({p.x, p.y, SolidDepth});
      GetComponent<Collider>()->SetIsTrigger(false);
    }
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetPitch(pitch);
    sound->PlayOneShot(hitClip);
    ++hitCount;
  }
};

/// A link on a hinge that the first thrown item to touch it snaps.
class BreakableLink : public MonoBehaviour {
 public:
  bool broken = false;

  void OnTriggerEnter(Ref<Collider> other) {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer->enabled()) return;
    if (other->gameObject()->name() != names::PropContactName || broken) return;
    GetComponent<AudioSource>()->Play();
    GetComponent<HingeJoint>()->SetBreakForce(0);
    renderer->SetEnabled(false);
    broken = true;
  }
};

}  // namespace world

COMPONENT(world::BreakableBody,
          FIELDS(player, removeTimer, brokenPiece, kickClip, hitClip, breakOnHit, spinX, hitCount),
          OPERATIONS(Kick));
COMPONENT(world::BreakableLink, FIELDS(broken));
