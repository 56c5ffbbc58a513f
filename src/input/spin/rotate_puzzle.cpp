// An object spun about two world axes by swipes, with inertia, whose parts show an unsolved material until
// the puzzle's key is set; and the display script it reports to.

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// Appended to a spinner's key: 1 once its solved state has been seen.
constexpr std::string_view SolvedSuffix = "Seen";
/// A group's animators may be switched on once this prefix and the group's name is 1.
constexpr std::string_view GroupKeyPrefix = "AnimatorGroup";
/// The stage at which a spinner is active; also the hand-over page.
constexpr std::string_view StageIndex = names::HandOverValueKey;

}  // namespace

/// The display of a rotating puzzle: what its parts look like unsolved, what shows once it is solved, and
/// whether the spinner has been moved.
class RotatePuzzleDisplay : public MonoBehaviour {
 public:
  Ref<Material> partMaterial;
  Ref<GameObject> solvedObject;
  bool moved = false;
};

/// Spins its object by swiping, about the world's up axis and its right axis, while the scene's stage is
/// its own; the spin decays with no cut-off.
class TouchRotatePuzzle : public MonoBehaviour {
 public:
  float spinSensitivity = 150;  ///< times the swipe in pixels and the frame time
  float spinDamping = 5;        ///< the spin decays at half this rate a second
  float spinX = 0;              ///< about the world up axis; 1 is 30 degrees a second
  float spinY = 0;              ///< about the world right axis
  int stage = 0;
  std::string progressKey;  ///< 1: solved
  bool forceSolved = false;
  bool announceSolved = false;  ///< solved, but the solved state not yet seen
  List<Ref<GameObject>> parts;
  Ref<GameObject> controllerObject;
  bool enableAnimatorsOnly = false;
  List<Ref<GameObject>> animatorGroups;
  Ref<RotatePuzzleDisplay> controller;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    controller = controllerObject->GetComponent<RotatePuzzleDisplay>();
    if (enableAnimatorsOnly) {
      EnableAnimators();
      return;
    }
    const std::string seenKey = progressKey + std::string(SolvedSuffix);
    if (Store().GetInt(seenKey) != 1 && Store().GetInt(progressKey) == 1) announceSolved = true;
    if (Store().GetInt(progressKey) == 1 || forceSolved) {
      Store().SetInt(seenKey, 1);
    } else {
      for (const Ref<GameObject>& part : parts)
        part->GetComponent<Renderer>()->SetMaterial(controller->partMaterial);
    }
  }

  void Update() {
    if (Store().GetInt(std::string(StageIndex)) != stage) return;
    controller->solvedObject->SetActive(announceSolved);
    transform()->Rotate(Vector3::up, Time::deltaTime() * spinX * -30, Space::World);
    transform()->Rotate(Vector3::right, spinY * Time::deltaTime() * 30, Space::World);
    if (Input::touchCount() > 0) {
      const Vector2 swipe = Input::GetTouch(0).deltaPosition;
      spinX += swipe.x * spinSensitivity * Time::deltaTime();
      spinY += swipe.y * spinSensitivity * Time::deltaTime();
    }
    spinX += spinDamping * (Time::deltaTime() * ((0 - spinX) * 0.5f));
    spinY += spinDamping * (Time::deltaTime() * ((0 - spinY) * 0.5f));
    if (spinX != 0 || spinY != 0) controller->moved = true;
  }

  /// Switches on the animators of the children of every group whose key is set.
  void EnableAnimators() {
    for (const Ref<GameObject>& group : animatorGroups) {
      if (Store().GetInt(std::string(GroupKeyPrefix) + group->name()) != 1) continue;
      for (int i = 0; i < group->transform()->childCount(); ++i)
        group->transform()->GetChild(i)->GetComponent<Animator>()->SetEnabled(true);
    }
  }

 private:
  state::ProgressStore& Store() const { return *player->store; }
};

}  // namespace input

COMPONENT(input::RotatePuzzleDisplay, FIELDS(partMaterial, solvedObject, moved));
COMPONENT(input::TouchRotatePuzzle,
          FIELDS(spinSensitivity, spinDamping, spinX, spinY, stage, progressKey, forceSolved, announceSolved,
                 parts, controllerObject, enableAnimatorsOnly, animatorGroups, controller, player),
          OPERATIONS(EnableAnimators));
