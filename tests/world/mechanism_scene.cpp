/*
 * Builds a start scene, loads it, and takes the player, its body and its store from it once; those
 * references serve every scene entered later, so the player has to survive each load. Item stages
 * go through the store and reach the player only as frames run, while walking goes through the
 * shared input feed. A failed load or a stage that is never applied throws, so a test stops there
 * instead of checking a half-built world.
 */
#include "world/mechanism_scene.h"

#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "names/keys.h"
#include "names/objects.h"
#include "support/player_hub.h"

namespace mechanism_test {

namespace {

// The start scene: the player as the game has it and what it keeps across loads, as a scene entered
// without a player holds them. The cover's exit door keeps its fields (the character motor reads its
// target) but runs no fades.
std::string StartScene() {
  return "objects:\n  - name: Start\n" + test_support::PlayerHub("Start", "  ", false) +
         test_support::Player();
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
  // Stored before the load, so that scripts starting with the scene already read its name.
  store->SetString(std::string(names::CurrentScene), std::string(scene));
  if (!test.Load(scene)) throw std::runtime_error("scene " + std::string(scene) + " did not load");
  player->overlay->targetScene = std::string(scene);
  Place(at);
  test.Frames(10);
}

void MechanismScene::Place(Vector3 at) {
  player->transform()->SetPosition(at);
  // Clears the speed too; otherwise a fall or walk from before the move would carry on at the new
  // place.
  body->SetVelocity(Vector3::zero);
}

// The input feed is static, so a key left down would still be held in the next test.
MechanismScene::~MechanismScene() { Walk(0); }

void MechanismScene::Walk(int direction) {
  const KeyCode wanted = direction > 0   ? KeyCode::RightArrow
                         : direction < 0 ? KeyCode::LeftArrow
                                         : KeyCode::None;
  // Repeating a direction sends no second key press; a change of direction releases the old key
  // first.
  if (wanted == held_) return;
  if (held_ != KeyCode::None) InputFeed::KeyUp(held_);
  if (wanted != KeyCode::None) InputFeed::KeyDown(wanted);
  held_ = wanted;
}

void MechanismScene::SetItemStage(int stage) {
  store->SetInt(std::string(names::ItemStageKey), stage);
  // Sixty frames are one second, two of the half-second looks at the store.
  for (int frame = 0; frame < 60 && player->itemStage != stage; ++frame) test.Frames(1);
  if (player->itemStage != stage) throw std::runtime_error("the figure did not apply the item stage");
}

Ref<GameObject> MechanismScene::Throw(Vector3 at, Vector3 velocity) {
  Ref<GameObject> item =
      Instantiate(Resources::Load<GameObject>("prefabs/items/thrown_item.yaml"), at, Quaternion::identity);
  item->GetComponent<Rigidbody>()->SetVelocity(velocity);
  return item;
}

std::vector<std::string> MechanismScene::ScriptErrors() const { return test.errors(); }

// The box is 1 high and centred at y -0.5, which puts its top at 0.
std::string Floor(std::string_view name, float x, float width) {
  return "  - {name: " + std::string(name) + ", position: [" + std::to_string(x) +
         ", -0.5, 10], components: [{BoxCollider: {size: [" + std::to_string(width) + ", 1, 6]}}]}\n";
}

}  // namespace mechanism_test
