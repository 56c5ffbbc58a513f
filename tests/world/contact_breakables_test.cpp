// The shipped hanging sign, weak board and turnstile: a thrown item knocks the sign loose, hard landings
// crack the board until it breaks for good, and the character and thrown items spin the turnstile.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "input/input_state.h"
#include "names/keys.h"
#include "names/objects.h"
#include "support/script_access.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

const std::string kSign = "objects:\n  - name: Sign\n" + mechanism_test::Floor(names::SurfaceName0) + R"(
  - {name: HangingSign, prefab: prefabs/breakables/hanging_sign.yaml, position: [3, 3, 10]}
)";

TEST(HangingSign, AThrownItemKnocksItLooseAndItsFallUncoversWhatWasHiddenOnceTheStoryMovedOn) {
  // Each pass has its own world and store; only the second has the story state set before the
  // scene is entered, and only there may the fall show the hidden object.
  for (bool told : {false, true}) {
    SCOPED_TRACE(told);
    MechanismScene world{{"scenes/Sign.yaml", kSign}};
    if (told) world.store->SetString(std::string(names::BreakOnTouchStateKey), "Told");
    world.Enter("Sign", {-4, 0, 9});
    EXPECT_FALSE(world.Find("HangingSign/BreakRevealObject")->activeSelf());
    // From x 0 at speed 12 the item needs about a quarter of a second, or 15 frames, to reach the
    // sign at x 3, so twenty frames cover the flight and the knock.
    world.Throw({0, 2.2f, 12}, {12, 0, 0});
    world.Frames(20);
    EXPECT_FALSE(world.Get<HingeJoint>("HangingSign/Sign"));
    // Silence here shows that the sound caught below comes from the landing and not from the
    // knock.
    EXPECT_FALSE(world.Get<AudioSource>("HangingSign/Sign")->isPlaying());
    bool thud = false;  // down onto the ground
    // The source is sampled every frame for a second and a half, since a short sound could start
    // and end between two wider checks.
    for (int frame = 0; frame < 90; ++frame) {
      world.Frames(1);
      thud = thud || world.Get<AudioSource>("HangingSign/Sign")->isPlaying();
    }
    EXPECT_TRUE(thud);
    EXPECT_EQ(world.Find("HangingSign/BreakRevealObject")->activeSelf(), told);

    // A later item that meets the fallen sign has no hinge left to break, and that is no error.
    world.Throw({0, 0.4f, 12}, {12, 0, 0});
    world.Frames(20);
    EXPECT_TRUE(world.ScriptErrors().empty());
  }
}

const std::string kBoard = "objects:\n  - name: Board\n" + mechanism_test::Floor("Left", -12, 20) + R"(
  - {name: SurfaceName9, prefab: prefabs/breakables/weak_board.yaml, position: [0, 0, 10]}
)";

struct Board : ::testing::Test {
  MechanismScene world{{"scenes/Board.yaml", kBoard}};
  void SetUp() override { world.Enter("Board", {-4, 0, 9}); }
  int Hits() const {
    return test_support::GetField(world.Find("SurfaceName9")->GetComponent("ImpactBreakable"), "hits")
        .AsInt();
  }
  /// Holds the HUD's jump button down for `frames`, then lets go.
  void PressJump(int frames) {
    const Ref<Component> button =
        world.Find("PersistentRoot/Hud/JumpButton")->GetComponent("TouchJumpButton");
    test_support::Call(button, "Press");
    world.Frames(frames);
    test_support::Call(button, "Release");
  }
  void Jump() {
    PressJump(5);
    world.Seconds(1.5);
  }
  // A hit takes both halves: the drop from height 4 and the jump after it. The same jump after a
  // drop from 0.2 leaves the counter at 0.
  void LandHardAndJump() {
    world.Place({0, 4, 9});
    world.Seconds(1);
    Jump();
  }
};

TEST_F(Board, HardLandingsFollowedByAJumpCrackItAndTheThirdThrowsItUpForGood) {
  // Walking on and jumping off counts nothing.
  world.Place({0, 0.2f, 9});
  world.Seconds(0.5);
  Jump();
  EXPECT_EQ(Hits(), 0);

  Ref<GameObject> board = world.Find("SurfaceName9");
  for (int hit = 1; hit <= 2; ++hit) {
    LandHardAndJump();
    EXPECT_EQ(Hits(), hit);
  }
  EXPECT_TRUE(board->GetComponent<HingeJoint>());
  world.Place({0, 4, 9});
  world.Seconds(1);
  // PressJump is used instead of Jump, whose wait of a second and a half would let the throw fade
  // before the board's speed is read.
  PressJump(5);
  world.Frames(2);
  EXPECT_EQ(Hits(), 3);
  EXPECT_EQ(world.Int("ImpactBreakDoneKey"), 1);
  EXPECT_GT(board->GetComponent<Rigidbody>()->velocity().y, 10);
  EXPECT_NEAR(board->GetComponent<Rigidbody>()->angularVelocity().z, 10, 1);
  EXPECT_FALSE(board->GetComponent<HingeJoint>());

  world.Enter("Board", {-4, 0, 9});
  EXPECT_FALSE(world.Find("SurfaceName9")->activeSelf());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

const std::string kSpinner = "objects:\n  - name: Turnstile\n" + mechanism_test::Floor() + R"(
  - {name: Spinner, prefab: prefabs/world/spinner.yaml, position: [0, 1, 10]}
)";

TEST(Spinner, TheCharacterSpinsItTheWayItFacesWithAClatterAndSparks) {
  MechanismScene world{{"scenes/Turnstile.yaml", kSpinner}};
  for (int direction : {+1, -1}) {
    SCOPED_TRACE(direction);
    // The character starts on the side it walks away from: x -4 for +1 and x 4 for -1. Entering
    // again also gives each pass a spinner at rest.
    world.Enter("Turnstile", {-4.0f * float(direction), 0, 9});
    Ref<Rigidbody> spinner = world.Get<Rigidbody>("Spinner");
    world.Walk(direction);
    world.Seconds(0.8);
    world.Walk(0);
    // Multiplying by the direction lets one bound serve both ways: walking right needs a z below
    // -0.5, walking left one above 0.5.
    EXPECT_LT(spinner->angularVelocity().z * float(direction), -0.5f);  // right turns it clockwise
    Ref<AudioSource> clatter = world.Get<AudioSource>("Spinner");
    EXPECT_EQ(clatter->pitch(), 1);
    // The volume comes in tenths from 0.1 to 0.6. Times ten it must be close to a whole number:
    // 0.3 gives 3, while 0.35 gives 3.5 and fails.
    const float volume = clatter->volume() * 10;
    EXPECT_NEAR(volume, Mathf::Round(volume), 1e-4f);
    EXPECT_GE(volume, 1 - 1e-4f);
    EXPECT_LE(volume, 6 + 1e-4f);
    EXPECT_GT(world.Get<ParticleSystem>("Spinner/Sparks")->particleCount(), 0);
  }
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST(Spinner, AThrownItemLeavingItStrikesSparksWhileItsWheelHasSomeOfItsOwn) {
  MechanismScene world{{"scenes/Turnstile.yaml", kSpinner}};
  // The character starts at x -8, behind the throw from x -3, so that only the item touches the
  // spinner.
  world.Enter("Turnstile", {-8, 0, 9});
  Ref<ParticleSystem> sparks = world.Get<ParticleSystem>("Spinner/Sparks");
  world.Throw({-3, 1, 12}, {12, 0, 0});
  world.Frames(30);
  EXPECT_EQ(sparks->particleCount(), 5);
  EXPECT_EQ(world.Get<Rigidbody>("Spinner")->angularVelocity().z, 0);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
