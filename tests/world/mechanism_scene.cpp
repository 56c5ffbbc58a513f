#include "world/mechanism_scene.h"

#include "engine/physics/collider.h"
#include "names/keys.h"
#include "names/objects.h"
#include "screens/hud/inventory_panel.h"
#include "state/exits/scene_exit_door.h"

/// The exit door as the character motor reads it: the root of the scene the character stands in.
struct MechanismTestDoor : state::SceneExitDoor {
  void Start() {}
  void Update() {}
};
COMPONENT(MechanismTestDoor, BASE(state::SceneExitDoor));

/// The item bar's master slot, which the control prompts refresh; it draws nothing.
struct MechanismTestPanel : screens::InventoryPanel {
  void Awake() {}
  void Start() {}
  void Update() {}
};
COMPONENT(MechanismTestPanel);

namespace mechanism_test {

namespace {

// The start scene: the player and what it keeps across loads, as a scene entered without a player
// holds them.
constexpr std::string_view kStartScene = R"(
objects:
  - name: Start
  - name: PersistentRoot
    children:
      - {name: StoreObject, components: [{ProgressStore: {}}]}
      - {name: InputObject, components: [{InputState: {}}]}
      - {name: OverlayObject, components: [{Image: {enabled: false}}, {MechanismTestDoor: {targetScene: Start}}]}
      - {name: ViewerObject}
      - {name: ItemSlot1, components: [{MechanismTestPanel: {}}]}
      - {name: MusicObjectA}
      - {name: MusicObjectB}
      - {name: StartShown, active: false}
      - {name: AimStretch}
      - {name: VisualObject, components: [{CharacterFeedback: {}}]}
  - name: PlayerObject
    position: [0, 0, 9]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {center: [0, 1, 0]}
      - AudioSource: {}
      - ControlPrompts: {}
      - PlayerController:
          store: PersistentRoot/StoreObject
          keepAliveObject: PersistentRoot
          startObject: PersistentRoot/StartShown
          aimStretch: PersistentRoot/AimStretch
          groundMask: -1
          surfaceFactor: 20
          allowHighWalk: true
      - SphereGroundProbe: {offset: [0, 1, 0]}
      - MotorBody: {}
      - CharacterMotor: {player: PlayerObject}
)";

}  // namespace

MechanismScene::MechanismScene(std::initializer_list<std::pair<std::string, std::string>> files)
    : test(files) {
  test.Write("scenes/Start.yaml", kStartScene);
  if (!test.Load("Start")) throw std::runtime_error("the start scene did not load");
  player = test.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
  body = player->GetComponent<Rigidbody>();
  store = player->store;
}

void MechanismScene::Enter(std::string_view scene, Vector3 at) {
  store->SetString(std::string(names::CurrentScene), std::string(scene));
  if (!test.Load(scene)) throw std::runtime_error("scene " + std::string(scene) + " did not load");
  player->overlay->targetScene = std::string(scene);
  Place(at);
  test.Frames(10);
}

void MechanismScene::Place(Vector3 at) {
  player->transform()->SetPosition(at);
  body->SetVelocity(Vector3::zero);
}

void MechanismScene::Walk(int direction) {
  player->rightHeld = direction > 0;
  player->leftHeld = direction < 0;
}

Ref<GameObject> MechanismScene::Throw(Vector3 at, Vector3 velocity) {
  Ref<GameObject> item =
      Instantiate(Resources::Load<GameObject>("prefabs/items/thrown_item.yaml"), at, Quaternion::identity);
  item->GetComponent<Rigidbody>()->SetVelocity(velocity);
  return item;
}

std::vector<std::string> MechanismScene::ScriptErrors() const {
  std::vector<std::string> errors;
  for (const std::string& line : test.errors()) {
    bool hub = false;
    for (std::string_view script : {"PlayerController", "ControlPrompts", "InventoryPanel"})
      hub = hub || line.find(script) != std::string::npos;
    if (!hub) errors.push_back(line);
  }
  return errors;
}

std::string Floor(std::string_view name, float x, float width) {
  return "  - {name: " + std::string(name) + ", position: [" + std::to_string(x) +
         ", -0.5, 10], components: [{BoxCollider: {size: [" + std::to_string(width) + ", 1, 6]}}]}\n";
}

}  // namespace mechanism_test
