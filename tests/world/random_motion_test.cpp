// The shipped jumping stone, tumbling debris and swing: a kick for each bounce of the pad the stone
// lies on, debris flung to the right until it is gone, and a swing heavy under the character.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "support/script_access.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

const std::string kPad = "objects:\n  - name: Pad\n" + mechanism_test::Floor() + R"(
  - name: BouncePad
    prefab: prefabs/breakables/bounce_pad.yaml
    position: [0, 0.8, 10]
    set: {BouncePadName: {BreakableTarget: {hitsLeft: 100}}}
  - name: Stone
    prefab: prefabs/world/jumping_stone.yaml
    position: [0.9, 0.4, 10]
    set: {.: {RandomImpulse: {contactObject: BouncePad/PadBase}}}
  - name: Pebble
    prefab: prefabs/world/jumping_stone.yaml
    position: [3, 0.2, 10]
    set: {.: {RandomImpulse: {contactObject: BouncePad/PadBase}}}
)";

TEST(JumpingStone, EachBounceOfThePadItLiesOnKicksItUpOnce) {
  MechanismScene world{{"scenes/Pad.yaml", kPad}};
  world.Enter("Pad", {-4, 0, 9});
  world.Seconds(1);  // both settle
  Ref<Rigidbody> stone = world.Get<Rigidbody>("Stone");
  Ref<Rigidbody> pebble = world.Get<Rigidbody>("Pebble");
  ASSERT_TRUE(test_support::GetField(stone->GetComponent("RandomImpulse"), "touching").AsBool());
  EXPECT_FALSE(test_support::GetField(pebble->GetComponent("RandomImpulse"), "touching").AsBool());

  world.Place({-0.3f, 4, 9});
  float fastest = 0;
  int kicks = 0;
  bool wasKicked = false;
  for (int frame = 0; frame < 50; ++frame) {
    world.Frames(1);
    fastest = std::max(fastest, stone->velocity().y);
    const bool kicked = test_support::GetField(stone->GetComponent("RandomImpulse"), "kicked").AsBool();
    kicks += kicked && !wasKicked;
    wasKicked = kicked;
    EXPECT_LT(pebble->velocity().y, 0.5f);  // it lies on the floor, not on the pad
  }
  EXPECT_EQ(kicks, 1);
  // A force of 150 to 199 for one step of 0.02 s on half a kilogram, less a step of gravity.
  EXPECT_GT(fastest, 150 * 0.02f / 0.5f - 0.5f);
  EXPECT_LT(fastest, 199 * 0.02f / 0.5f + 0.1f);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST(TumblingDebris, ItIsFlungRightAndUpSpinningAndGoesOncePastNine) {
  MechanismScene world{{"scenes/Debris.yaml", "objects:\n  - name: Debris\n"}};
  world.Enter("Debris");
  for (int piece = 0; piece < 20; ++piece) {
    Ref<GameObject> debris = Instantiate(Resources::Load<GameObject>("prefabs/debris/tumbling_debris.yaml"),
                                         Vector3(0, 5, 9), Quaternion::identity);
    world.Frames(1);
    const Vector3 velocity = debris->GetComponent<Rigidbody>()->velocity();
    const float spin = debris->GetComponent<Rigidbody>()->angularVelocity().z;
    EXPECT_GE(velocity.x, 1);
    EXPECT_LE(velocity.x, 9);
    EXPECT_EQ(velocity.x, Mathf::Round(velocity.x));
    EXPECT_GE(velocity.y, 1 - 0.5f);  // less the first frame of gravity
    EXPECT_LE(velocity.y, 7);
    EXPECT_GE(spin, 1 - 0.05f);
    EXPECT_LE(spin, 19);
    EXPECT_NEAR(spin, Mathf::Round(spin), 0.05f);  // less a step of drag
    // It is there at the end of every frame that leaves it at 9 or less, and gone after the one that
    // takes it past.
    float lastX = 0;
    for (int frame = 0; frame < 600 && debris; ++frame) {
      lastX = debris->transform()->position().x;
      world.Frames(1);
    }
    EXPECT_FALSE(debris);
    EXPECT_LE(lastX, 9);
  }
}

const std::string kSwing = "objects:\n  - name: Playground\n" + mechanism_test::Floor() + R"(
  - {name: Swing, prefab: prefabs/world/swing_board.yaml, position: [0, 4, 10]}
)";

TEST(Swing, TheBoardIsHeavyUnderTheCharacterAndTheCreakAndRopesFollowTheSwing) {
  MechanismScene world{{"scenes/Playground.yaml", kSwing}};
  world.Enter("Playground", {-4, 0, 9});
  Ref<Rigidbody> board = world.Get<Rigidbody>("Swing/Board");
  Ref<Rigidbody> rod = world.Get<Rigidbody>("Swing/SwingBodyObject");
  EXPECT_EQ(board->mass(), 1);

  world.Place({0, 1.2f, 9});
  world.Seconds(0.5);
  ASSERT_EQ(world.player->groundObject, board->gameObject());
  EXPECT_EQ(board->mass(), 5);
  world.Place({-4, 0, 9});
  world.Seconds(0.5);
  EXPECT_EQ(board->mass(), 1);

  // Pushed, it swings: the creak is as loud as the rod's spin and the ropes keep to the rod's angle.
  board->SetVelocity({4, 0, 0});
  world.Seconds(0.3);
  const float spin = std::abs(rod->angularVelocity().z);
  EXPECT_GT(spin, 0.3f);
  EXPECT_NEAR(world.Get<AudioSource>("Swing/SwingBodyObject")->volume(), spin, 0.1f);
  const float angle = rod->transform()->localEulerAngles().z;
  EXPECT_NEAR(Mathf::DeltaAngle(world.Find("Swing/RopeA")->transform()->localEulerAngles().z, angle + 90), 0,
              3);
  EXPECT_NEAR(Mathf::DeltaAngle(world.Find("Swing/RopeB")->transform()->localEulerAngles().z, angle), 0, 3);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
