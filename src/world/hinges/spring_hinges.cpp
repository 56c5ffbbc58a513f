// Hinges swung by their springs: a puzzle machine whose six pieces show the solution while a scene
// event holds the character, and a switch hinge that hangs open until its switch is on.

#include <array>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {

/// Drives a hinge by its spring's target angle alone: the scene's spring and damper stay.
void SetSpringTarget(const Ref<GameObject>& hinge, float degrees) {
  Ref<HingeJoint> joint = hinge->GetComponent<HingeJoint>();
  JointSpring spring = joint->spring();
  spring.targetPosition = degrees;
  joint->SetSpring(spring);
}

float SpringTarget(const Ref<GameObject>& hinge) {
  return hinge->GetComponent<HingeJoint>()->spring().targetPosition;
}

}  // namespace

/// Six hinged pieces of a puzzle machine: while a scene event holds the character's steering they swing
/// to their solved angles and the solution is recorded; otherwise back to where they started. The
/// machine plays its intro once per save, then loops its idle clip; its sound follows a progress flag.
class HingePuzzle : public MonoBehaviour {
 public:
  static constexpr std::string_view HingePuzzleIntroKey = "HingePuzzleIntroKey";
  static constexpr std::string_view HingePuzzleSolvedKey = "HingePuzzleSolvedKey";
  static constexpr std::string_view HingePuzzleIntroClip = "HingePuzzleIntroClip";
  static constexpr std::string_view HingePuzzleIdleClip = "HingePuzzleIdleClip";

  Ref<GameObject> hingeA;
  Ref<GameObject> hingeB;
  Ref<GameObject> hingeC;
  Ref<GameObject> hingeD;
  Ref<GameObject> hingeE;
  Ref<GameObject> hingeF;
  Ref<GameObject> doneObject;
  Ref<GameObject> machine;  ///< a legacy Animation and an AudioSource
  // Solved spring targets, degrees.
  float solvedA = -1.5f;
  float solvedB = 115.78f;
  float solvedC = 42.85f;
  float solvedD = 40.4f;
  float solvedF = -25.2f;
  float solvedE = -10.1f;

  Ref<player::PlayerController> player;
  // The spring targets at start, degrees.
  float startA = 0, startB = 0, startC = 0, startD = 0, startE = 0, startF = 0;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(names::ItemStageKey)) != 0) {
      doneObject->SetActive(false);
      gameObject()->SetActive(false);
    }
    startA = SpringTarget(hingeA), startB = SpringTarget(hingeB), startC = SpringTarget(hingeC);
    startD = SpringTarget(hingeD), startE = SpringTarget(hingeE), startF = SpringTarget(hingeF);
    if (player->store->GetInt(std::string(names::HingePuzzleSilentKey)) == 1) {
      machine->GetComponent<AudioSource>()->Stop();
    } else {
      machine->GetComponent<AudioSource>()->Play();
    }
    if (player->store->GetInt(std::string(HingePuzzleIntroKey)) != 1) {
      machine->GetComponent<Animation>()->Play(HingePuzzleIntroClip);
      player->store->SetInt(std::string(HingePuzzleIntroKey), 1);
    }
  }

  void Update() {
    Ref<Animation> animation = machine->GetComponent<Animation>();
    if (!animation->isPlaying()) animation->Play(HingePuzzleIdleClip);
    if (player->levelInputBlock) {
      player->store->SetInt(std::string(HingePuzzleSolvedKey), 1);
      Camera::main()->GetComponent<AudioSource>()->Stop();
      DriveAll({solvedA, solvedB, solvedC, solvedD, solvedF, solvedE});
    } else {
      DriveAll({startA, startB, startC, startD, startF, startE});
    }
  }

 private:
  /// Targets in the order A, B, C, D, F, E.
  void DriveAll(std::array<float, 6> targets) {
    const std::array<Ref<GameObject>, 6> hinges = {hingeA, hingeB, hingeC, hingeD, hingeF, hingeE};
    for (size_t i = 0; i < hinges.size(); ++i) SetSpringTarget(hinges[i], targets[i]);
  }
};

/// A hinge held open at 30 degrees until its switch is on (or while a scene event holds the character),
/// then let down to 0. At start it shows the switch's saved state on a group of objects and an animator.
class HingeSpringSwitch : public MonoBehaviour {
 public:
  static constexpr std::string_view SwitchOnKey = "SwitchOnKey";
  static constexpr std::string_view SwitchOnState = "SwitchOnState";
  static constexpr std::string_view IdleState = "IdleState";

  Ref<GameObject> hingeObject;
  Ref<GameObject> hideWhenOnA;
  Ref<GameObject> hideWhenOnB;
  Ref<GameObject> animatorObject;
  Ref<GameObject> showWhenLocked;  ///< shown while the switch is on and the encounter still locked
  Ref<GameObject> hideWhenLocked;
  Ref<GameObject> showWhenOn;
  bool on = false;
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    Ref<Animator> animator = animatorObject->GetComponent<Animator>();
    if (player->store->GetInt(std::string(SwitchOnKey)) == 1) {
      hideWhenOnA->SetActive(false);
      hideWhenOnB->SetActive(false);
      animator->Play(SwitchOnState);
      showWhenOn->SetActive(true);
      on = true;
      if (player->store->GetInt(std::string(names::MilestoneSetKey4)) == 1) {  // the encounter is unlocked
        gameObject()->SetActive(false);
      } else {
        showWhenLocked->SetActive(true);
        hideWhenLocked->SetActive(false);
      }
    } else {
      animator->Play(IdleState);
      on = false;
    }
  }

  void Update() { SetSpringTarget(hingeObject, on || player->levelInputBlock ? 0.0f : 30.0f); }
};

}  // namespace world

COMPONENT(world::HingePuzzle,
          FIELDS(hingeA, hingeB, hingeC, hingeD, hingeE, hingeF, doneObject, machine, solvedA, solvedB,
                 solvedC, solvedD, solvedF, solvedE, player, startA, startB, startC, startD, startE, startF));
COMPONENT(world::HingeSpringSwitch,
          FIELDS(hingeObject, hideWhenOnA, hideWhenOnB, animatorObject, showWhenLocked, hideWhenLocked,
                 showWhenOn, on, playerObject, player));
