#pragma once
// The player's side of the character kit, as the kit's tests use it: the player script with fields only,
// the shared input flags, the exit door's target scene and a figure that counts take-offs; and a capsule
// character standing on a floor, set up as the player prefab is.

#include <string_view>

#include "engine/render/camera.h"
#include "engine/script.h"
#include "input/input_state.h"
#include "names/objects.h"
#include "player/motor/character_motor.h"
#include "player/motor/ground_probe.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "support/fields_only.h"
#include "support/test_world.h"

namespace kit_test {

/// Counts the figure's take-off notifications.
struct KitTestFigure : MonoBehaviour {
  int takeOffs = 0;
  void OnLeaveGround() { ++takeOffs; }
};

inline Ref<GameObject> Floor(Vector3 top, Vector3 size = {200, 1, 20}, bool trigger = false) {
  Ref<GameObject> floor = GameObject::Create("Floor");
  floor->transform()->SetPosition(top - Vector3{0, size.y / 2, 0});
  Ref<BoxCollider> box = floor->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return floor;
}

/// A capsule character two units tall standing on a floor at y = 0, set up as the player prefab is, with
/// the motor of the given type. `beforeMotor` runs just before the motor is added (and wakes), for the
/// parts a variant looks for at its Awake.
struct Kit {
  test_support::TestWorld test;
  Ref<GameObject> floor = Floor({0, 0, 9});
  Ref<GameObject> root = GameObject::Create("KitScene");  // the exit door's target root
  Ref<KitTestFigure> figure = GameObject::Create(names::VisualObject)->AddComponent<KitTestFigure>();
  Ref<input::InputState> input = GameObject::Create(names::InputObject)->AddComponent<input::InputState>();
  Ref<test_support::FieldsOnlyDoor> door =
      GameObject::Create(names::OverlayObject)->AddComponent<test_support::FieldsOnlyDoor>();
  Ref<GameObject> object = GameObject::Create(names::PlayerObject);
  Ref<test_support::FieldsOnlyPlayer> player = object->AddComponent<test_support::FieldsOnlyPlayer>();
  Ref<Rigidbody> body;
  Ref<player::SphereGroundProbe> probe;
  Ref<player::MotorBody> motorBody;
  Ref<player::CharacterMotor> motor;

  template <class BeforeMotor>
  Kit(std::string_view motorType, BeforeMotor&& beforeMotor) {
    Ref<GameObject> cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 1, -10});
    cameraObject->AddComponent<Camera>();
    door->targetScene = "KitScene";
    object->transform()->SetPosition({0, 1.02f, 9});
    body = object->AddComponent<Rigidbody>();
    object->AddComponent<CapsuleCollider>();
    probe = object->AddComponent<player::SphereGroundProbe>();
    motorBody = object->AddComponent<player::MotorBody>();
    beforeMotor(*this);
    motor = object->AddComponent(motorType).As<player::CharacterMotor>();
    motor->player = player;
    player->inputState = input;
    player->overlay = door;
    player->body = body;
    player->surfaceFactor = 20;
    test.Seconds(0.5);  // settle on the floor
  }
  explicit Kit(std::string_view motorType = "CharacterMotor") : Kit(motorType, [](Kit&) {}) {}

  float Height() const { return object->transform()->position().y - 1; }
};

}  // namespace kit_test
