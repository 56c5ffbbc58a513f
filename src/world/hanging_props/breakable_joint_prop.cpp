// A prop hanging on a hinge: it creaks as it swings, clatters when thrown items hit it, and breaks once
// other scripts have counted enough hits, flinging a piece off and locking the player for what follows.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"

namespace world {

class BreakableJointProp : public MonoBehaviour {
 public:
  static constexpr std::string_view DebrisParentObject = "DebrisParentObject";
  static constexpr std::string_view PieceLaunchState = "PieceLaunchState";

  Ref<AudioClip> breakClip;
  float swingSpeed = 0;  ///< |z spin| of the hinged body, radians a second
  Ref<GameObject> creakObject;
  Ref<GameObject> hingeBody;
  bool broken = false;
  int hitCount = 0;  ///< raised by the scripts that count hits
  Ref<AudioClip> hitClipA;
  Ref<AudioClip> hitClipB;
  Ref<AudioClip> hitClipC;
  List<Ref<AudioClip>> hitClips;
  Ref<GameObject> piece;  ///< flies off at the break
  Ref<GameObject> hideOnBreakA;
  Ref<GameObject> hideOnBreakB;
  Ref<player::PlayerController> player;
  float launchUpSpeed = 0;
  float launchSpin = 0;
  Ref<GameObject> removedIfBroken;  ///< destroyed at start after an earlier break
  Ref<GameObject> showOnBreak;
  int hitsToBreak = 5;
  Ref<GameObject> showAfterBreak;  ///< shown 2 seconds after the break

  void Start() {
    hitClips = {hitClipA, hitClipB, hitClipC};
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(names::JointBrokenKey)) == 1) Destroy(removedIfBroken);
  }

  void Update() {
    swingSpeed = Mathf::Abs(hingeBody->GetComponent<Rigidbody>()->angularVelocity().z);
    const Ref<AudioSource> creak = creakObject->GetComponent<AudioSource>();
    creak->SetVolume(swingSpeed);
    creak->SetPitch(swingSpeed * 0.0625f + 0.2f);
    if (hitCount >= hitsToBreak) StartCoroutine(Break());
  }

  void PlayRandomHit() { GetComponent<AudioSource>()->PlayOneShot(hitClips[Random::Range(0, 3)]); }

  void OnCollisionEnter(Collision collision) {
    if (collision.gameObject->name() == names::PropContactName) PlayRandomHit();
  }

  Coroutine Break() {
    if (broken) {
      co_await nullptr;
      co_return;
    }
    hideOnBreakB->SetActive(false);
    hideOnBreakA->SetActive(false);
    GetComponent<Collider>()->SetEnabled(false);
    if (const Ref<HingeJoint> hinge = hingeBody->GetComponent<HingeJoint>()) hinge->SetBreakForce(0);
    showOnBreak->SetActive(true);
    piece->transform()->SetParent(GameObject::Find(DebrisParentObject)->transform());
    const Ref<Rigidbody> body = piece->GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    piece->GetComponent<Animator>()->Play(PieceLaunchState);
    Vector3 velocity = body->velocity();
    body->SetVelocity({velocity.x, launchUpSpeed, velocity.z});
    const Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity({spin.x, spin.y, launchSpin});
    player->musicA->StopAndClear();
    GetComponent<AudioSource>()->PlayOneShot(breakClip);
    creakObject->GetComponent<AudioSource>()->Stop();
    player->store->SetInt(std::string(names::JointBrokenKey), 1);
    broken = true;
    player->SetControlsLocked(true);
    co_await WaitForSeconds(2);
    showAfterBreak->SetActive(true);
    co_await nullptr;
  }
};

}  // namespace world

COMPONENT(world::BreakableJointProp,
          FIELDS(breakClip, swingSpeed, creakObject, hingeBody, broken, hitCount, hitClipA, hitClipB,
                 hitClipC, hitClips, piece, hideOnBreakA, hideOnBreakB, player, launchUpSpeed, launchSpin,
                 removedIfBroken, showOnBreak, hitsToBreak, showAfterBreak),
          OPERATIONS(PlayRandomHit, Break));
