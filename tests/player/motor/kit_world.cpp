/*
 * Builds the scene text for a character test, loads it and runs it frame by frame. The constructor
 * writes the scene, presses the held keys, loads, looks up the components and lets the character
 * settle. Seconds and Hold both go through Frames, where take-offs are counted, so frames run
 * directly on `test` go unwatched.
 */
#include "player/motor/kit_world.h"

#include <gtest/gtest.h>

#include "engine/animation/skeleton/skeleton_animation.h"
#include "player/figure/character_feedback.h"
#include "support/player_hub.h"

namespace kit_test {

// The floor is centred under the player: parked at x = -300 it spans -400 to -200, clear of a
// variant's ground, which ends at -100.
std::string KitScene(int playerX, std::string_view objects) {
  const std::string x = std::to_string(playerX);
  return "objects:\n" + test_support::PlayerHub("KitScene", "  ", false, test_support::StillViewer()) +
         R"(  - {name: KitScene}
  - name: Camera
    tag: MainCamera
    position: [0, 1, -10]
    components: [{Camera: {}}]
  - name: Floor
    position: [)" +
         x + R"(, -0.5, 9]
    components: [{BoxCollider: {size: [200, 1, 4]}}]
)" + test_support::Player("", ", position: [" + x + ", 0, 9]") +
         std::string(objects);
}

std::string VariantCharacter(std::string_view motor, std::string_view more) {
  return R"(  - name: Ground
    position: [0, -0.5, 0]
    components: [{BoxCollider: {size: [200, 1, 20]}}]
  - name: Character
    position: [0, 1.02, 0]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {}
      - RayGroundProbe: {}
      - MotorBody: {}
      - )" +
         std::string(motor) + "\n" + std::string(more);
}

Kit::Kit(const std::string& character, std::initializer_list<std::pair<std::string, std::string>> files,
         std::initializer_list<KeyCode> held)
    : test(files) {
  const bool variant = !character.empty();
  test.Write("scenes/kit.yaml", KitScene(variant ? kParkedX : 0, character));
  for (KeyCode key : held) InputFeed::KeyDown(key);
  EXPECT_TRUE(test.Load("kit"));
  player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
  object = test.Find(variant ? "Character" : "PlayerObject");
  floor = test.Find(variant ? "Ground" : "Floor");
  body = object->GetComponent<Rigidbody>();
  probe = object->GetComponent<player::GroundProbe>();
  motor = object->GetComponent<player::CharacterMotor>();
  Seconds(0.5);  // settle on the floor
  restY = object->transform()->position().y;
}

void Kit::Frames(int count) {
  // Figure and velocity are read from the player, not from `object`, so `takeOffs` does not count
  // a variant's jumps.
  const Ref<SkeletonAnimation> figure =
      test.Find("PlayerObject/VisualObject")->GetComponent<SkeletonAnimation>();
  const std::string& air = player->visualObject->GetComponent<player::CharacterFeedback>()->airAnimation;
  for (int i = 0; i < count; ++i) {
    test.Frames(1);
    const Ref<skeletal::TrackEntry> entry = figure->state()->GetCurrent(0);
    if (!entry || entry->animationName() != air || entry == lastAirEntry_) continue;
    // The figure's own choice of the air pose waits for the fall; begun while rising, it answers the
    // probe's take-off notice.
    if (player->body->velocity().y > 0) ++takeOffs;
    // Remembered even when not counted: an air pose first seen while falling cannot count in a
    // later frame.
    lastAirEntry_ = entry;
  }
}

void Kit::Hold(KeyCode key, double seconds) {
  // The release comes after the last frame, so on return no frame has yet run with the key up.
  InputFeed::KeyDown(key);
  Seconds(seconds);
  InputFeed::KeyUp(key);
}

}  // namespace kit_test
