#include "story/creatures/creature_world.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "support/player_figure.h"

namespace story_test {

namespace {

/// Everything the player's Awake finds, kept under PersistentRoot so that it outlives scene loads.
const std::string kPlayerObjects =
    R"(
  - name: PersistentRoot
    children:
      - {name: StoreObject, components: [{ProgressStore: {}}]}
      - {name: InputObject, components: [{InputState: {}}]}
      - {name: OverlayObject, components: [{Image: {color: [0, 0, 0, 0]}}, {FieldsOnlyDoor: {targetScene: %SCENE%}}]}
)" + test_support::PlayerFigure("PersistentRoot/VisualObject", "      ", "", "PlayerObject:WalkingPlayer") +
    R"(      - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: ItemStageIcon, components: [{Image: {}}]}
      - {name: ViewerObject, components: [{FieldsOnlyViewer: {}}]}
      - {name: ItemSlot1, components: [{SlotPanel: {}}]}
      - {name: MusicObjectA, components: [{AudioSource: {loop: true}}, {MusicCrossfader: {}}]}
      - {name: MusicObjectB}
      - {name: Shown, active: false, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: Hud, components: [{CanvasGroup: {}}]}
      - {name: MilestoneObject, components: [{MilestoneScript: {}}]}
  - name: PlayerObject
    position: [%X%, 1.02, 9]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {}
      - AudioSource: {playOnAwake: false}
      - SphereGroundProbe: {player: PlayerObject}
      - MotorBody: {}
      - CharacterMotor: {player: PlayerObject}
      - FieldsOnlyPrompts: {}
      - GroundProbeSensor: {}
      - WalkingPlayer:
          store: PersistentRoot/StoreObject
          controlPrompts: PlayerObject
          groundMask: -1
          surfaceFactor: 20
          overlayObject: PersistentRoot/OverlayObject
          overlayGraphic: PersistentRoot/OverlayObject
          overlay: PersistentRoot/OverlayObject
          visualObject: PersistentRoot/VisualObject
          inputState: PersistentRoot/InputObject
          hudCanvasGroup: PersistentRoot/Hud
          startObject: PersistentRoot/Shown
          modelObject: PersistentRoot/VisualObject
          healthIcon1: PersistentRoot/HealthIcon1
          healthIcon2: PersistentRoot/HealthIcon2
          healthIcon3: PersistentRoot/HealthIcon3
          checkpointHideObject: PersistentRoot/ItemStageIcon
)";

std::string Replace(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string Number(float x) {
  std::string text = std::to_string(x);
  return text;
}

}  // namespace

std::string PlayerScene(float playerX, std::string_view scene) {
  return Replace(Replace(kPlayerObjects, "%X%", Number(playerX)), "%SCENE%", scene);
}

CreatureWorld::CreatureWorld(const std::string& objects, float playerX, std::string scene,
                             std::initializer_list<std::pair<std::string, std::string>> files)
    : test(files), sceneName(std::move(scene)) {
  test.Write("scenes/start.yaml", "objects:" + PlayerScene(playerX, sceneName));
  test.Write("scenes/" + sceneName + ".yaml", "objects:\n  - {name: " + sceneName +
                                                  "}\n  - name: Floor\n    position: [0, -0.5, 9]\n"
                                                  "    components: [{BoxCollider: {size: [400, 1, 20]}}]\n" +
                                                  objects);
  EXPECT_TRUE(test.Load("start"));
  // What the player's Awake would do: keep itself and its hub objects across scene loads.
  DontDestroyOnLoad(test.Find("PlayerObject"));
  DontDestroyOnLoad(test.Find("PersistentRoot"));
  player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
  player->inventoryPanel = test.Find("ItemSlot1")->GetComponent<SlotPanel>();
  player->linkedObject = test.Find("ViewerObject");
  player->linkedScript = test.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>();
  player->musicA = test.Find("MusicObjectA")->GetComponent<presentation::MusicCrossfader>();
  player->store->SetString("CurrentScene", sceneName);
  EXPECT_TRUE(test.Load(sceneName));
  test.Seconds(0.3);  // the character settles on the floor
}

void CreatureWorld::Steer(float direction) {
  player->moveInput.x = direction;
  player->isMoving = direction != 0;
  if (direction != 0) player->facing = direction;
}

void CreatureWorld::Walk(float direction, double seconds) {
  Steer(direction);
  test.Seconds(seconds);
  Steer(0);
}

void CreatureWorld::WalkTo(float x, double seconds) {
  const float from = player->transform()->position().x;
  Steer(x > from ? 1 : -1);
  for (int frame = 0; frame < seconds * 60; ++frame) {
    const float at = player->transform()->position().x;
    if ((x > from && at >= x) || (x <= from && at <= x)) break;
    test.Frames(1);
  }
  Steer(0);
}

Ref<GameObject> CreatureWorld::Throw(Vector3 from, Vector3 velocity) {
  Ref<GameObject> ball = GameObject::Create("PropContact(Clone)");
  ball->transform()->SetPosition(from);
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Ref<Rigidbody> body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(velocity);
  return ball;
}

void CreatureWorld::Cover(float alpha) { player->overlayGraphic->color.a = alpha; }

MilestoneScript& CreatureWorld::milestones() const {
  return *test.Find("MilestoneObject")->GetComponent<MilestoneScript>();
}

void CreatureWorld::Reload() { EXPECT_TRUE(test.Load(sceneName)); }

}  // namespace story_test

COMPONENT(story_test::WalkingPlayer, BASE(player::PlayerController));
COMPONENT(story_test::QuietCompanion, BASE(player::PlayerControllerB));
COMPONENT(story_test::SlotPanel, FIELDS(refreshes), OPERATIONS(RefreshAllSlots));
