// Structures brought down once progress says so, on a fixed timeline, and found fallen on later visits:
// a numbered structure whose final member collapses when the three others are armed, and a floor that
// gives a little at every step until it breaks away.

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "world/hinge_motors/motor_wheel_sound.h"

namespace world {

/// One of a numbered set of structures. Once armed through progress it wobbles (its animation at a
/// randomised speed) as soon as the screen cover is off. The final structure collapses at scene start
/// when structures 1, 2 and 3 are armed: a first sound at 2.3 s, the body released at 2.6 s, the end
/// state at 4.5 s. The collapse itself is not saved: with the keys unchanged it plays on every visit.
class CollapsingStructure : public MonoBehaviour {
 public:
  static constexpr std::string_view CollapseMarkKeyPrefix = "CollapseMarkKeyPrefix";
  static constexpr std::string_view CollapseMarkKeySuffix = "CollapseMarkKeySuffix";
  static constexpr std::string_view CollapseHiddenObject = "CollapseHiddenObject";
  static constexpr std::string_view CollapseAnimState = "CollapseAnimState";

  int structureId = 0;
  bool isFinal = false;
  Ref<GameObject> body;  ///< a HingeJoint, a Rigidbody, a MotorWheelSound and a Renderer
  Ref<GameObject> firstSound;
  Ref<GameObject> hideAtFirstSound;
  Ref<GameObject> secondSound;
  Ref<GameObject> fallObject;  ///< shown at the release; while shown, the release is done
  Ref<GameObject> hideAtFall;
  Ref<GameObject> endObject;
  Ref<GameObject> marker;
  float fallForceX = 0;
  float fallForceY = 0;

  Ref<player::PlayerController> player;
  bool armed = false;
  float speedBonus = 0;  ///< 0 to 0.9 in tenths
  bool collapsing = false;
  float collapseTime = 0;  ///< seconds since the collapse began
  bool sawLevelBlock = false;

  void Start() {
    speedBonus = float(Random::Range(0, 10)) * 0.1f;
    player = player::FindPlayer();
    if (Armed(structureId)) armed = true;
    if (isFinal) {
      if (player->store->GetInt(std::string(names::CollapseDoneKey)) == 1) {
        GameObject::Find(CollapseHiddenObject)->SetActive(false);
      } else if (Armed(1) && Armed(2) && Armed(3)) {
        collapsing = true;
      }
    }
    if (player->store->GetInt(MarkKey()) == 1) {
      marker->SetActive(false);
      GetComponent<Renderer>()->SetEnabled(false);
    }
  }

  void Update() {
    if (armed && !player->overlayObject->GetComponent<Image>()->enabled()) Wobble();
    if (collapsing) StepCollapse();
    if (player->levelInputBlock) {
      sawLevelBlock = true;
      return;
    }
    if (sawLevelBlock && body) body->GetComponent<Renderer>()->SetEnabled(false);
  }

  /// Shows the marker and records it; invoked by other scene objects by message.
  void PlaceMarker() {
    marker->SetActive(true);
    GetComponent<AudioSource>()->Play();
    player->store->SetInt(MarkKey(), 1);
  }

 private:
  bool Armed(int number) const {
    return player->store->GetInt(std::string(names::TokenKeyPrefix) + std::to_string(number)) == 1;
  }
  std::string MarkKey() const {
    return std::string(CollapseMarkKeyPrefix) + std::to_string(structureId) +
           std::string(CollapseMarkKeySuffix);
  }

  void Wobble() {
    Ref<Animation> animation = GetComponent<Animation>();
    animation->Play();
    (*animation)[CollapseAnimState]->SetSpeed(1 + speedBonus);
    armed = false;
  }

  void StepCollapse() {
    collapseTime += Time::deltaTime();
    if (collapseTime > 2.3f && !firstSound->activeSelf()) {
      hideAtFirstSound->SetActive(false);
      Sound(firstSound);
    }
    if (collapseTime > 2.6f && !secondSound->activeSelf()) Sound(secondSound);
    if (collapseTime > 2.6f && !fallObject->activeSelf()) Release();
    if (collapseTime > 4.5f) {
      endObject->SetActive(true);
      body->transform()->SetRotation(Quaternion::identity);
      collapsing = false;
    }
  }

  static void Sound(const Ref<GameObject>& object) {
    object->SetActive(true);
    object->GetComponent<AudioSource>()->Play();
  }

  void Release() {
    hideAtFall->SetActive(false);
    body->GetComponent<HingeJoint>()->SetBreakForce(0);
    Ref<Rigidbody> rigidbody = body->GetComponent<Rigidbody>();
    rigidbody->AddForce(Vector3(fallForceX, fallForceY, 0), ForceMode::Force);
    body->GetComponent<MotorWheelSound>()->SetEnabled(false);
    fallObject->SetActive(true);
    // Position x and z and every rotation frozen: the body can only drop straight down.
    rigidbody->SetConstraints(RigidbodyConstraints(122));
    body->transform()->SetRotation(Quaternion::identity);
  }
};

/// A piece of floor that gives a little at every step onto it: a creak at a random pitch, the creaking
/// object lower by 0.08 and one step counted in progress. The fourth step breaks the hinged piece free,
/// shows what lies behind and removes the floor; a later visit finds it broken from the first frame.
class BreakawaySequence : public MonoBehaviour {
 public:
  static constexpr std::string_view BreakawayCountKey = "BreakawayCountKey";
  static constexpr std::string_view BreakawayPieceObject = "BreakawayPieceObject";
  static constexpr std::string_view BreakawayCrackObject = "BreakawayCrackObject";
  static constexpr std::string_view BreakawayAfterObject = "BreakawayAfterObject";
  static constexpr std::string_view BreakawayStepMessage = "The breakaway floor gave a step.";
  static constexpr int kStepsToBreak = 4;

  Ref<GameObject> creakSound;  ///< an AudioSource; lowered at every step
  Ref<GameObject> passage;     ///< its Collider comes on with the break
  Ref<player::PlayerController> player;
  bool stepped = false;  ///< the character's current stay on the floor is counted
  bool started = false;  ///< the break has begun

  void Start() {
    player = player::FindPlayer();
    if (Count() < kStepsToBreak) return;
    passage->SetActive(true);
    Ref<GameObject> piece = GameObject::Find(BreakawayPieceObject);
    Ref<Rigidbody> pieceBody = piece->GetComponent<Rigidbody>();
    pieceBody->GetComponent<HingeJoint>()->SetBreakForce(0);
    pieceBody->SetVelocity(Vector3::zero);
    pieceBody->SetIsKinematic(true);
    piece->transform()->SetPosition(Vector3(3.1f, -4.1f, 12.0f));
    GameObject::FindIncludingInactive(BreakawayCrackObject)->SetActive(true);
    passage->GetComponent<Collider>()->SetEnabled(
        player->store->GetInt(std::string(names::MilestoneSetKey11)) != 1);
    gameObject()->SetActive(false);
  }

  void Update() {
    if (started) return;
    const bool onFloor = player->groundObject == gameObject();
    if (onFloor && !stepped) CountStep();
    if (!onFloor) stepped = false;
    if (Count() >= kStepsToBreak) StartCoroutine(Breakaway());
  }

  Coroutine Breakaway() {
    Ref<GameObject> piece = GameObject::Find(BreakawayPieceObject);
    piece->GetComponent<AudioSource>()->Play();
    passage->GetComponent<Collider>()->SetEnabled(true);
    if (Ref<HingeJoint> joint = piece->GetComponent<HingeJoint>()) joint->SetBreakForce(0);
    started = true;
    co_await WaitForSeconds(0.4f);
    Ref<GameObject> after = GameObject::FindIncludingInactive(BreakawayAfterObject);
    after->SetActive(true);
    after->GetComponent<AudioSource>()->Play();
    gameObject()->SetActive(false);
  }

 private:
  int Count() const { return player->store->GetInt(std::string(BreakawayCountKey)); }

  void CountStep() {
    const int count = Count();
    if (count == 0) {
      Ref<GameObject> crack = GameObject::FindIncludingInactive(BreakawayCrackObject);
      crack->SetActive(true);
      crack->GetComponent<AudioSource>()->Play();
    }
    Ref<AudioSource> creak = creakSound->GetComponent<AudioSource>();
    creak->SetPitch(Random::Range(0.6f, 1.0f));
    creak->Play();
    creakSound->transform()->SetPosition(creakSound->transform()->position() - Vector3(0, 0.08f, 0));
    Debug::Log(BreakawayStepMessage);
    player->store->SetInt(std::string(BreakawayCountKey), count + 1);
    stepped = true;
  }
};

}  // namespace world

COMPONENT(world::CollapsingStructure,
          FIELDS(structureId, isFinal, body, firstSound, hideAtFirstSound, secondSound, fallObject,
                 hideAtFall, endObject, marker, fallForceX, fallForceY, player, armed, speedBonus, collapsing,
                 collapseTime, sawLevelBlock),
          OPERATIONS(PlaceMarker));
COMPONENT(world::BreakawaySequence, FIELDS(creakSound, passage, player, stepped, started),
          OPERATIONS(Breakaway));
