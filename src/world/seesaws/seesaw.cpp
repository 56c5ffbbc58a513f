// A seesaw plank that tips toward where the player stands, and the catcher that launches it: a body
// dropped into the catcher is held until it breaks, and its removal swings the plank up and throws the
// player into the air.

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// Tilts about z toward the player's side; 90 degrees is level. A launch swings it toward 109 degrees
/// and bounces the player standing on its rising end.
class SeesawPlank : public MonoBehaviour {
 public:
  static constexpr float Level = 90;
  static constexpr float LaunchAngle = 109;

  Ref<player::PlayerController> player;
  float offsetX = 0;      ///< player x minus plank x
  float targetAngle = 0;  ///< z euler angle eased toward, degrees
  bool armed = false;     ///< set by Arm, cleared at the end of Launch
  bool launching = false;
  Ref<AudioClip> creakClip;
  float bounceForce = 14;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    offsetX = player->transform()->position().x - transform()->position().x;
    if (!launching) {
      if (player->groundObject == gameObject() && player->isGrounded) {
        if (player->body->velocity().y <= 1) {
          if (targetAngle == Level) Creak(1.0f);
          targetAngle = Level - 20 * offsetX;
        }
      } else if (player->isGrounded) {
        if (targetAngle != Level) Creak(0.8f);
        targetAngle = Level;
      }
    }
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, e.z + Time::deltaTime() * (targetAngle - e.z) * 10});
  }

  void Arm() { armed = true; }

  Coroutine Launch() {
    launching = true;
    targetAngle = LaunchAngle;
    if (player->groundObject == gameObject() && transform()->eulerAngles().z <= Level)
      player->Bounce(bounceForce);
    co_await WaitForSeconds(0.4f);
    launching = false;
    armed = false;
    co_await nullptr;
  }

 private:
  void Creak(float pitch) {
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetPitch(pitch);
    sound->PlayOneShot(creakClip);
  }
};

/// Catches a body named CatchableName in its trigger and holds it; once the body's own script has
/// switched its sprite off, removes it and launches the plank.
class BodyCatcher : public MonoBehaviour {
 public:
  /// A clone of the catchable pot's prefab, whose root is named "Pot".
  static constexpr std::string_view CatchableName = "Pot(Clone)";
  /// The script the caught body carries; its break switches the sprite off.
  static constexpr std::string_view CatchableScript = "SpriteTouchReactor";

  Ref<SeesawPlank> plank;
  Ref<AudioClip> catchClip;
  Ref<GameObject> caught;
  Ref<AudioClip> releaseClip;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (!caught || !caught->GetComponent(CatchableScript)) return;
    if (caught->GetComponent<SpriteRenderer>()->enabled()) return;
    Destroy(caught);
    caught = nullptr;
    GetComponent<AudioSource>()->PlayOneShot(releaseClip);
    StartCoroutine(plank->Launch());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    const Ref<GameObject> body = other->gameObject();
    if (body->name() != CatchableName) return;
    body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    body->GetComponent<SphereCollider>()->SetEnabled(false);
    const Vector3 p = transform()->position();
    body->transform()->SetPosition({p.x, p.y, p.z + 10});
    body->transform()->SetParent(transform());
    GetComponent<AudioSource>()->PlayOneShot(catchClip);
    caught = body;
    plank->Arm();
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<BodyCatcher>;
};

}  // namespace world

COMPONENT(world::SeesawPlank, FIELDS(player, offsetX, targetAngle, armed, launching, creakClip, bounceForce),
          OPERATIONS(Arm, Launch));
COMPONENT(world::BodyCatcher, FIELDS(plank, catchClip, caught, releaseClip, player));
