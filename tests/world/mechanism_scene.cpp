#include "world/mechanism_scene.h"

#include "engine/physics/collider.h"
#include "names/keys.h"
#include "names/objects.h"
#include "support/player_figure.h"
#include "support/player_hub.h"

namespace mechanism_test {

namespace {

// The start scene: the player and what it keeps across loads, as a scene entered without a player
// holds them. The cover's exit door keeps its fields (the character motor reads its target) but runs no
// fades.
std::string StartScene() {
  return "objects:\n  - name: Start\n" + test_support::PlayerHub("Start", "  ", false) + R"(
  - name: PlayerObject
    position: [0, 0, 9]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {center: [0, 1, 0]}
      - AudioSource: {}
      - ControlPrompts: {}
      - PlayerController: {)" +
         test_support::PlayerHubLinks() + R"(, aimStretch: PlayerObject/AimStretch, groundMask: -1,
                           surfaceFactor: 20, allowHighWalk: true}
      - SphereGroundProbe: {offset: [0, 1, 0]}
      - MotorBody: {}
      - CharacterMotor: {player: PlayerObject}
    children:
      - {name: AimStretch}
)" + test_support::PlayerFigure("PlayerObject/VisualObject", "      ");
}

}  // namespace

MechanismScene::MechanismScene(std::initializer_list<std::pair<std::string, std::string>> files)
    : test(files) {
  test.Write("scenes/Start.yaml", StartScene());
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

std::vector<std::string> MechanismScene::ScriptErrors() const { return test.errors(); }

std::string Floor(std::string_view name, float x, float width) {
  return "  - {name: " + std::string(name) + ", position: [" + std::to_string(x) +
         ", -0.5, 10], components: [{BoxCollider: {size: [" + std::to_string(width) + ", 1, 6]}}]}\n";
}

}  // namespace mechanism_test
