#pragma once
// The player's world as the followers meet it: the hub objects the player script finds, the real exit
// door, a ground, a main camera, and the follower prefabs and their art copied from the shipped data.

#include <fstream>
#include <sstream>
#include <string>

#include "engine/script.h"
#include "input/touch_pages/gui_touch_buttons.h"
#include "names/objects.h"
#include "player/camera/camera_follow_2d.h"
#include "player/camera/camera_player.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"
#include "support/fields_only.h"
#include "support/player_figure.h"
#include "support/test_world.h"

namespace follower_test {

/// The player script's fields and operations with its contact handlers; its start-up and frame steps
/// are left out, so only the scripts under test move anything.
class FollowerPlayer : public player::PlayerController {
 private:
  using PlayerController::Awake;
  using PlayerController::FixedUpdate;
  using PlayerController::Start;
  using PlayerController::Update;
};

/// The main camera's follow script, held still.
class StillFollow : public player::CameraFollow2D {
 private:
  using CameraFollow2D::LateUpdate;
  using CameraFollow2D::Start;
};

inline std::string ReadShipped(const std::string& path) {
  std::ifstream file("data/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The hub: kept across loads as the game keeps it. `extra` adds objects to the first scene.
inline std::string HubScene(const std::string& extra = "") {
  return R"(objects:
  - name: Hub
    children:
      - {name: StoreObject, components: [{ProgressStore: {}}]}
      - {name: InputObject, components: [{InputState: {}}]}
      - {name: PersistentRoot}
      - {name: Voice, components: [{AudioSource: {}}]}
      - {name: Secondary, components: [{Image: {}}]}
      - name: OverlayObject
        components:
          - Image: {color: [0, 0, 0, 0]}
          - SceneExitDoor: {secondaryGraphic: "Hub/Secondary:Image"}
      - {name: ViewerPanel, components: [{GUITexture: {enabled: false}}]}
      - {name: OptionA, components: [{GuiTouchButtons: {enabled: false}}]}
      - {name: OptionB, components: [{GuiTouchButtons: {enabled: false}}]}
      - {name: Panel, components: [{TestPanel: {}}]}
      - {name: ViewerObject, components: [{TestViewer: {}}]}
      - {name: MusicObjectA, components: [{AudioSource: {}}, {FieldsOnlyMusic: {player: PlayerObject}}]}
)" + test_support::PlayerFigure("Hub/VisualObject", "      ", "", "PlayerObject:FollowerPlayer") +
         R"(      - {name: Front}
      - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - {name: Back}
      - {name: HudExtra}
      - {name: StartButton, active: false, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
      - name: ItemBar
        components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]
        children: [{name: ItemSlot1, components: [{InventoryPanel: {enabled: false, slotNumber: 1}}]}]
      - name: Hud
        components: [{CanvasGroup: {}}]
        children: [{name: ExtraA}, {name: ExtraB}]
  - name: PlayerObject
    position: [0, 1, 9]
    layer: Player
    components:
      - Rigidbody: {useGravity: false, constraints: 112}
      - CapsuleCollider: {radius: 0.4, height: 2}
      - AudioSource: {}
      - FollowerPlayer: {store: Hub/StoreObject, body: "PlayerObject:Rigidbody", overlayGraphic: "Hub/OverlayObject:Image",
                         overlay: "Hub/OverlayObject:SceneExitDoor", visualObject: Hub/VisualObject,
                         frontLayerObject: Hub/Front, backLayerObject: Hub/Back, voiceObject: Hub/Voice,
                         hudCanvasGroup: Hub/Hud, hudExtraObject: Hub/HudExtra,
                         hudExtraObjects: [Hub/Hud/ExtraA, Hub/Hud/ExtraB], keepAliveObject: Hub/PersistentRoot,
                         musicA: "Hub/MusicObjectA:FieldsOnlyMusic", companionPrefab: prefabs/followers/companion.yaml,
                         modelObject: Hub/VisualObject, healthIcon1: Hub/HealthIcon1, healthIcon2: Hub/HealthIcon2,
                         healthIcon3: Hub/HealthIcon3, startObject: Hub/StartButton,
                         inventoryPanel: "Hub/ItemBar/ItemSlot1:InventoryPanel"}
)" + extra;
}

/// A scene root named for the scene, its ground, and a main camera.
inline std::string SceneBody(const std::string& root, const std::string& extra = "") {
  return "  - {name: " + root + R"(}
  - name: Ground
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [200, 1, 20]}}]
  - name: MainCamera
    tag: MainCamera
    position: [0, 2, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 5}}, {StillFollow: {}}]
)" + extra;
}

struct FollowerWorld {
  test_support::TestWorld test{{"settings.yaml", ReadShipped("settings.yaml")}};
  Ref<player::PlayerController> player;

  explicit FollowerWorld(const std::string& firstScene, const std::string& root) {
    for (const char* path : {"prefabs/followers/companion.yaml", "prefabs/followers/creature.yaml",
                             "prefabs/followers/puff.yaml", "animation/followers/companion.skeleton.yaml",
                             "animation/followers/creature.skeleton.yaml", "art/followers/companion.svg",
                             "art/followers/creature.svg", "art/followers/ribbon.svg"})
      test.Write(path, ReadShipped(path));
    test.Write("scenes/" + root + ".yaml", firstScene);
    EXPECT_TRUE(test.Load(root));
    player = test.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
    // What the player's Awake finds by name.
    player->inputState = test.Find(names::InputObject)->GetComponent<input::InputState>();
    const Ref<camera_test::TestViewer> viewer =
        test.Find(names::ViewerObject)->GetComponent<camera_test::TestViewer>();
    viewer->panel = test.Find("Panel")->GetComponent<camera_test::TestPanel>();
    viewer->panelObject = test.Find("ViewerPanel");
    viewer->firstOption = test.Find("OptionA")->GetComponent<input::GuiTouchButtons>();
    viewer->secondOption = test.Find("OptionB")->GetComponent<input::GuiTouchButtons>();
    player->linkedScript = viewer;
    player->groundObject = test.Find("Ground");
    DontDestroyOnLoad(test.Find("Hub"));
    DontDestroyOnLoad(player->gameObject());
    player->store->SetString(std::string(names::CurrentScene), root);
  }

  Ref<player::PlayerControllerB> Companion() {
    return test.Find(names::CompanionObject)->GetComponent<player::PlayerControllerB>();
  }
  void PlacePlayer(float x, float y = 1) { player->transform()->SetPosition({x, y, 9}); }
};

}  // namespace follower_test
