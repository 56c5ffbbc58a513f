// Props that break by what touches them: a hinged prop that a thrown item knocks loose and that sounds
// on the ground surfaces, and a surface that the character breaks by landing on it hard three times.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {

/// A joint is broken by a break force of 0: the physics breaks it before its next solve.
void BreakOwnHinge(const MonoBehaviour& self) {
  self.GetComponent<Rigidbody>()->GetComponent<HingeJoint>()->SetBreakForce(0);
}

}  // namespace

/// A hinged prop: a thrown item breaks its hinge; landing on the ground surfaces plays its sound and,
/// once the scene's story has moved on, reveals a hidden object.
class BreakOnTouch : public MonoBehaviour {
 public:
  static constexpr std::string_view BreakRevealObject = "BreakRevealObject";
  static constexpr std::string_view NoneMarker = "";  ///< the story state before anything happened

  bool armed = true;  ///< allows the sound on SurfaceName7; set again when the hinge breaks
  Ref<GameObject> revealObject;
  bool played = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    revealObject = GameObject::Find(BreakRevealObject);
    revealObject->SetActive(false);
  }

  void OnCollisionEnter(const Collision& collision) {
    const std::string& other = collision.gameObject->name();
    const std::string state = player->store->GetString(std::string(names::BreakOnTouchStateKey));
    // A thrown item that meets the prop once its hinge has gone finds nothing left to break.
    if (other == names::PropContactName && GetComponent<Rigidbody>()->GetComponent<HingeJoint>()) {
      BreakOwnHinge(*this);
      armed = true;
    }
    const bool ground =
        other == names::SurfaceName5 || other == names::SurfaceName2 || other == names::SurfaceName0;
    if (ground || (other == names::SurfaceName7 && !played && armed)) {
      GetComponent<AudioSource>()->Play();
      if (state != NoneMarker) revealObject->SetActive(true);
      played = true;
    }
  }
};

/// A surface that the character breaks by landing on it hard: each landing at more than 5 units a
/// second plays a hit; the third breaks its hinge, throws it up spinning and is saved for good.
class ImpactBreakable : public MonoBehaviour {
 public:
  static constexpr std::string_view ImpactBreakDoneKey = "ImpactBreakDoneKey";
  static constexpr std::string_view ImpactHitState = "ImpactHitState";
  static constexpr std::string_view ImpactBreakState = "ImpactBreakState";

  Ref<AudioClip> finalClip;
  List<Ref<AudioClip>> hitClips;  ///< one a hit, by hit number
  Ref<GameObject> animatorObject;
  float launchSpeed = 16.0f;
  int launchSpin = 10;  ///< radians a second about z
  int hits = 0;
  bool falling = false;  ///< a hard landing on the surface is under way
  bool broken = false;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(ImpactBreakDoneKey)) == 1) gameObject()->SetActive(false);
  }

  void Update() {
    const Ref<GameObject> ground = player->groundObject;
    const bool onSurface = ground && ground->name() == names::SurfaceName9;
    const bool jumping = player->isJumping;
    if (onSurface && !falling && !jumping) {
      if (player->body->velocity().y < -5) {
        falling = true;
      }
    } else if (falling && onSurface && jumping) {
      CountHit();
    }
    if (hits >= 3 && !broken) Break();
  }

 private:
  void CountHit() {
    animatorObject->GetComponent<Animator>()->Play(ImpactHitState);
    if (hits < hitClips.Count()) GetComponent<AudioSource>()->PlayOneShot(hitClips[hits]);
    falling = false;
    hits += 1;
  }

  void Break() {
    Ref<AudioSource> audio = GetComponent<AudioSource>();
    audio->Stop();
    audio->PlayOneShot(finalClip);
    player->store->SetInt(std::string(ImpactBreakDoneKey), 1);
    animatorObject->GetComponent<Animator>()->Play(ImpactBreakState);
    BreakOwnHinge(*this);
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    Vector3 velocity = body->velocity();
    velocity.y = launchSpeed;
    body->SetVelocity(velocity);
    Vector3 spin = body->angularVelocity();
    spin.z = float(launchSpin);
    body->SetAngularVelocity(spin);
    broken = true;
  }
};

}  // namespace world

COMPONENT(world::BreakOnTouch, FIELDS(armed, revealObject, played, player));
COMPONENT(world::ImpactBreakable, FIELDS(finalClip, hitClips, animatorObject, launchSpeed, launchSpin, hits,
                                         falling, broken, player));
