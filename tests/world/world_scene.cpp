/*
 * Writes a scene as YAML, loads it into a test world and moves the player through its on-screen
 * walk buttons. The file is written once, by the constructor; first load and reload share one
 * path, which looks the player up afresh, and the walking and placing methods work on that
 * reference. The throw functions only set an item going, so the caller has to run frames before it
 * gets anywhere.
 */
#include "world/world_scene.h"

#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "names/objects.h"
#include "support/player_hub.h"

namespace world_test {

// The floor's centre and width follow from its right end: 100 gives centre 0 and width 200, while
// 20 gives centre -40 and width 120, from -100 to 20. Doubled braces are fmt's escape for the
// single ones YAML needs.
std::string PlayerObjects(float playerX, float playerY, float floorRight) {
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         fmt::format(R"(  - name: MainCamera
    tag: MainCamera
    position: [0, 1, -1]
    components: [{{Camera: {{orthographic: true, orthographicSize: 5}}}}, {{CameraFollow2D: {{}}}}]
  - name: Floor
    position: [{}, -0.5, 9]
    components: [{{BoxCollider: {{size: [{}, 1, 6]}}}}]
{})",
                     (floorRight - 100) / 2, floorRight + 100,
                     test_support::Player("", fmt::format(", position: [{}, {}, 9]", playerX, playerY)));
}

WorldScene::WorldScene(std::string_view name, std::string_view objects, float playerX, float playerY,
                       float floorRight)
    : name_(name) {
  // The scene's root carries the scene's name, which the exit door names once the player has arrived:
  // only then does the character fall under its motor's gravity.
  world.Write("scenes/" + name_ + ".yaml", PlayerObjects(playerX, playerY, floorRight) +
                                               "  - {name: " + name_ + "}\n" + std::string(objects));
  LoadAndFind();
}

// False when the scene does not load or its player has no controller. The exit's target is set
// before any frame runs.
bool WorldScene::LoadAndFind() {
  if (!world.Load(name_)) return false;
  player = world.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
  if (!player) return false;
  player->overlay->targetScene = name_;
  return true;
}

// Copies of `player` taken before this call refer to a destroyed object. The loop needs
// DestroyImmediate: an object that lingered until the end of the frame would be found again
// without end.
bool WorldScene::Reload() {
  // The player keeps itself across loads; a visit of its own scene starts from the scene's copy.
  for (std::string_view kept : {names::PlayerObject, names::PersistentRoot})
    while (Ref<GameObject> object = world.Find(kept)) DestroyImmediate(object);
  return LoadAndFind();
}

// The speed is cleared too, or a fall or walk under way would carry on from the new place.
void WorldScene::PlacePlayer(Vector3 position) {
  player->transform()->SetPosition(position);
  player->body->SetVelocity(Vector3::zero);
}

void WorldScene::Walk(int side, double seconds) {
  if (side > 0)
    player->PressRight();
  else
    player->PressLeft();
  world.Seconds(seconds);
  player->ReleaseLeft();
  player->ReleaseRight();
}

// The direction is chosen once, at the start. From -1 to -6 it holds left until x <= -6; already
// at `x`, it runs no frame. The default ten seconds are at most 600 frames, and running out of
// them is not reported, so a test that depends on arriving has to check the position.
void WorldScene::WalkTo(float x, double seconds) {
  const bool right = x > PlayerPosition().x;
  if (right)
    player->PressRight();
  else
    player->PressLeft();
  for (int frame = 0; frame < seconds * 60; ++frame) {
    if (right ? PlayerPosition().x >= x : PlayerPosition().x <= x) break;
    world.Frames(1);
  }
  player->ReleaseLeft();
  player->ReleaseRight();
}

Ref<GameObject> Throw(Vector3 from, Vector3 velocity) {
  Ref<GameObject> item = GameObject::Create(names::PropContactName);
  item->transform()->SetPosition(from);
  item->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Ref<Rigidbody> body = item->AddComponent<Rigidbody>();
  body->SetVelocity(velocity);
  return item;
}

// Only x and y of `from` count; its z is replaced by 12.
Ref<GameObject> ThrowItem(Vector3 from, Vector3 velocity) {
  const Ref<GameObject> item = Instantiate(Resources::Load<GameObject>("prefabs/items/thrown_item.yaml"),
                                           Vector3(from.x, from.y, 12), Quaternion::identity);
  item->GetComponent<Rigidbody>()->SetVelocity(velocity);
  return item;
}

}  // namespace world_test
