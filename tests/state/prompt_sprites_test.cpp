// Button prompts show the touch picture, or the controller picture that suits the active device.

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

std::string Picture(const char* colour) {
  return std::string(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill=")") +
         colour + R"("/></svg>)";
}

/// The player as the game has it, with what it keeps, and prompts of the three kinds.
const std::string kPrompts =
    "objects:\n" + test_support::PlayerHub("", "  ", false) + test_support::Player() + R"(
  - name: Prompt
    components:
      - SpriteRenderer: {}
      - PlatformPromptSprites: {controllerSprite: art/pad.svg, altControllerSprite: art/alt.svg, touchSprite: art/touch.svg}
  - name: Both
    components:
      - SpriteRenderer: {}
      - Image: {}
      - PlatformPromptSprites: {controllerSprite: art/pad.svg, altControllerSprite: art/alt.svg, touchSprite: art/touch.svg}
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: ImagePrompt
        components:
          - RectTransform: {}
          - Image: {}
          - PlatformPromptSprites: {controllerSprite: art/pad.svg, altControllerSprite: art/alt.svg, touchSprite: art/touch.svg}
)";

struct PromptWorld {
  TestWorld test{{"scenes/prompts.yaml", kPrompts},
                 {"art/pad.svg", Picture("#00f")},
                 {"art/alt.svg", Picture("#0f0")},
                 {"art/touch.svg", Picture("#f00")}};

  bool Load() { return test.Load("prompts"); }
  /// What the prompts and the input state report of the device in use; the controllers named here cannot
  /// be plugged in, so a test writes their reports.
  void Use(bool controller, const char* device) {
    SetField(test.Find("PlayerObject"), "ControlPrompts", "controllerInUse", controller);
    SetField(test.Find("InputObject"), "InputState", "deviceName", std::string(device));
  }
  /// Which of the prompt's three sprites a picture is.
  std::string Which(const Ref<GameObject>& prompt, const Ref<Sprite>& shown) {
    for (const char* field : {"controllerSprite", "altControllerSprite", "touchSprite"})
      if (Value(shown) == GetField(prompt, "PlatformPromptSprites", field)) return field;
    return shown ? "another sprite" : "none";
  }
  std::string Shown(const char* name) {
    const Ref<GameObject> prompt = test.Find(name);
    return Which(prompt, prompt->GetComponent<SpriteRenderer>()->sprite());
  }
};

TEST(PlatformPromptSprites, TheDeviceNameChoosesTheControllerPictureAndNoControllerMeansTouch) {
  struct Case {
    bool controller;
    const char* device;
    const char* shown;
  };
  const Case cases[] = {
      {false, "Xbox One Controller", "touchSprite"},  // whatever the device, no controller is touch
      {false, "PlayStation 4 Controller", "touchSprite"},
      {true, "Xbox 360 Controller", "controllerSprite"},
      {true, "Xbox One Controller", "controllerSprite"},
      {true, "Controller", "controllerSprite"},
      {true, "PlayStation 4 Controller", "altControllerSprite"},
      {true, "playstation 4 controller", "controllerSprite"},  // names compare exactly
      {true, "Some Pad", "controllerSprite"},                  // any other device, on this platform
  };
  for (const Case& c : cases) {
    PromptWorld world;
    ASSERT_TRUE(world.Load());
    world.Use(c.controller, c.device);
    world.test.Frames(1);
    EXPECT_EQ(world.Shown("Prompt"), c.shown) << c.device << (c.controller ? " in use" : " idle");
    const Ref<GameObject> image = world.test.Find("ImagePrompt");
    EXPECT_EQ(world.Which(image, image->GetComponent<Image>()->sprite), c.shown)
        << c.device << " on an image";
    EXPECT_TRUE(world.test.errors().empty());
  }
}

TEST(PlatformPromptSprites, ARendererWinsOverAnImageAndADeviceChangeWaitsForTheNextEnable) {
  PromptWorld world;
  ASSERT_TRUE(world.Load());
  world.Use(true, "PlayStation 4 Controller");
  world.test.Frames(1);
  EXPECT_EQ(world.Shown("Both"), "altControllerSprite");
  EXPECT_FALSE(world.test.Find("Both")->GetComponent<Image>()->sprite) << "only the renderer is changed";

  world.Use(false, "No Device");
  world.test.Frames(3);
  EXPECT_EQ(world.Shown("Prompt"), "altControllerSprite") << "a standing prompt keeps its picture";
  world.test.Find("Prompt")->SetActive(false);
  world.test.Find("Prompt")->SetActive(true);
  EXPECT_EQ(world.Shown("Prompt"), "touchSprite") << "enabled again, it chooses again";
  EXPECT_TRUE(world.test.errors().empty());
}

}  // namespace
