// Effects on scene objects as the player meets them: the camera's effects follow the saved quality, the
// beam follows the character and its flag, animation drivers, the hazard that turns up beside the
// character, reactions to a level object's sequence, and sprites and scales that change over time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/image_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "save/api/save_store.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

/// A switch and a level that the scenes name as partners.
struct EffectSwitch : MonoBehaviour {
  // The lever of the gate scene: AnimationSpeedController is pointed at it through its
  // switchField.
  bool on = false;
  // Drives the height of the Voice object, whose ScaleAnimator names this component as its
  // levelComponent.
  float level = 0;
  // Together with reference it makes the ratio that RatioScaler shows: current is divided by
  // reference.
  float current = 0;
  // Left at 0 it gives no ratio, a case the bar has to live through.
  float reference = 0;
  // The count a fading sprite takes itself off when it goes.
  int liveCount = 0;
  Ref<player::PlayerController> player;
};
// Scenes and tests reach these fields by their names as strings, such as `switchField: on` or
// SetField(..., "level", ...), so a field renamed here has to be renamed in those strings too.
COMPONENT(EffectSwitch, FIELDS(on, level, current, reference, liveCount, player));

namespace {

using test_support::Call;
using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

// A picture with nothing drawn in it. The tests compare textures by name, and the name comes from
// the file, so one content serves them all.
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

/// The player as the game has it, with what it keeps, and `objects`. The exit door names no root of the
/// scene, so the character hangs where it is put, as it does while a scene is not ready.
std::string Scene(std::string_view objects) {
  // The fragment is appended inside the `objects:` list, so it has to begin on a new line and
  // indent its entries by two spaces. The player hangs at height 1, which the beam and hazard
  // tests build on.
  return "objects:\n" + test_support::PlayerHub("", "  ", false, test_support::StillViewer()) +
         test_support::Player("", ", position: [0, 1, 9]") + std::string(objects);
}

Ref<player::PlayerController> Player(TestWorld& world) {
  // Looked up on each call, so it also finds the right player after a scene has been loaded again.
  return world.Find("PlayerObject")->GetComponent<player::PlayerController>();
}

/// Holds a key for a few frames.
void Tap(TestWorld& world, KeyCode key) {
  // The key goes up without a frame after it. A caller that needs the release to be noticed has to
  // run one more frame itself.
  InputFeed::KeyDown(key);
  world.Frames(3);
  InputFeed::KeyUp(key);
}

// The seven gated effects and whether each is on, for the quality levels a player can have stored.
TEST(QualityGatedEffects, EachQualityLevelSwitchesTheSevenEffectsAsTheOptionsPromise) {
  const char* camera = R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - SettingsGatedAntialiasing: {}
      - SettingsGatedBloom: {}
      - SettingsGatedMotionBlur: {}
      - SettingsGatedFilmGrain: {}
      - SettingsGatedScratches: {}
      - SettingsGatedSunShafts: {}
      - SettingsGatedVignette: {}
  - name: Dimmed
    components:
      - Camera: {orthographic: true, depth: 1}
      - SettingsGatedFilmGrain: {enabled: false}
      - SettingsGatedVignette: {enabled: false}
)";
  // The order matters: the `enabled` lists of the cases below are read by the same index.
  const std::vector<const char*> names = {"SettingsGatedAntialiasing", "SettingsGatedBloom",
                                          "SettingsGatedMotionBlur",   "SettingsGatedFilmGrain",
                                          "SettingsGatedScratches",    "SettingsGatedSunShafts",
                                          "SettingsGatedVignette"};
  struct Case {
    const char* label;
    int level;  // -100: never written
    std::vector<bool> enabled;
  };
  const Case cases[] = {
      // Until a level is stored film grain and vignette stay as the scene set them: on.
      {"fresh install", -100, {false, false, false, true, false, false, true}},
      // Once one is, they follow it with the rest: Low is every effect off.
      {"level 0", 0, {false, false, false, false, false, false, false}},
      {"level 1", 1, {false, true, false, false, false, false, false}},
      {"level 2", 2, {true, true, true, true, true, true, true}},
      {"negative", -3, {true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    TestWorld world{{"scenes/effects.yaml", Scene(camera)}};
    // Stored before the scene loads, so the effects find the level when they start.
    if (c.level != -100) PlayerPrefs::SetInt("QualityLevel", c.level);
    ASSERT_TRUE(world.Load("effects"));
    world.Frames(1);
    const Ref<GameObject> cameraObject = world.Find("Camera");
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(cameraObject->GetComponent(names[i]).As<Behaviour>()->enabled(), c.enabled[i])
          << c.label << ": " << names[i];
    // Effects the scene switched off come on at a level that wants them, and stay off until one is stored.
    const Ref<GameObject> dimmed = world.Find("Dimmed");
    // One entry of the case, film grain's, serves for both effects, because film grain and
    // vignette are expected alike in each case. The test for -100 is needed because that entry is
    // true on a fresh install, where effects the scene switched off stay off.
    for (const char* name : {"SettingsGatedFilmGrain", "SettingsGatedVignette"})
      EXPECT_EQ(dimmed->GetComponent(name).As<Behaviour>()->enabled(), c.level != -100 && c.enabled[3])
          << c.label << ": the switched-off " << name;
  }
}

// The saved mode picks one of three ramps: 0 the first, 1 the second, another value such as 7 the
// third. Two scenes are needed because the player's waking already saves a mode, so the state with
// nothing saved can be seen only in a scene without a player.
TEST(QualityGatedEffects, TheColourRampFollowsTheSavedGameMode) {
  const char* camera = R"(
  - name: Camera
    components:
      - Camera: {}
      - SettingColorRamp: {rampTexture: art/scene.svg, rampTextureA: art/a.svg, rampTextureB: art/b.svg, rampTextureC: art/c.svg}
)";
  TestWorld world{{"art/a.svg", kPicture},
                  {"art/b.svg", kPicture},
                  {"art/c.svg", kPicture},
                  {"art/scene.svg", kPicture},
                  {"scenes/bare.yaml", std::string("objects:") + camera},
                  {"scenes/ramp.yaml", Scene(camera)}};
  // Looks the camera up anew on each call, since each load replaces it.
  auto ramp = [&] { return world.Find("Camera")->GetComponent<ColorRampEffect>()->rampTexture->name(); };
  // Nothing saved yet, and no player to wake: the scene's ramp stays.
  ASSERT_TRUE(world.Load("bare"));
  world.Frames(1);
  EXPECT_EQ(ramp(), "scene");
  // The log line is what tells that the ramp stayed because no mode was saved, and not because a
  // mode happened to pick it.
  EXPECT_TRUE(world.Logged("No ramp setting saved"));
  // The player's waking reads the game mode, which a fresh save thereby holds as 0.
  world.ClearLog();
  ASSERT_TRUE(world.Load("ramp"));
  world.Frames(1);
  EXPECT_EQ(ramp(), "a");
  EXPECT_FALSE(world.Logged("No ramp setting saved"));
  // The list ends with 0 again, so the ramp has to come back from another mode as well as leave
  // the first.
  for (auto [mode, texture] : {std::pair{1, "b"}, {7, "c"}, {0, "a"}}) {
    // Written into the store of the running scene, which outlives the load that follows. The new
    // camera reads the mode when it starts.
    world.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetInt("GameMode", mode);
    ASSERT_TRUE(world.Load("ramp"));
    world.Frames(1);
    EXPECT_EQ(ramp(), texture) << mode;
  }
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

// The anchor and the target differ in both coordinates, so a mixed-up axis shows. The beam's own x
// scale of 2 and its colour are there to see what the effect leaves alone.
const char* kBeam = R"(
  - {name: Anchor, position: [3, 2, 9]}
  - {name: AimTarget, position: [10, 5, 9]}
  - name: Effect
    position: [0, 0, 9]
    components:
      - Animator: {}
      - BeamMaterialEffect: {beam: Effect/Beam, onTexture: art/on.svg, offTexture: art/off.svg, flagKey: BeamLit, anchorName: Anchor, aimTargetName: AimTarget}
    children:
      - name: Beam
        scale: [2, 1, 1]
        components: [{SpriteRenderer: {sprite: art/on.svg, color: [1, 0.5, 0.25, 0.2]}}]
)";

// Loads the beam scene for each test without running a frame, so a test can still change the store
// or the player before the effect's first update.
struct Beam : ::testing::Test {
  TestWorld world{{"art/on.svg", kPicture}, {"art/off.svg", kPicture}, {"scenes/beam.yaml", Scene(kBeam)}};
  // A failed load is fatal here, which keeps the test body from running on objects that do not
  // exist.
  void SetUp() override { ASSERT_TRUE(world.Load("beam")); }
  Ref<Renderer> beam() { return world.Find("Beam")->GetComponent<Renderer>(); }
  // Goes through the renderer's material, where the effect swaps the picture, and not through the
  // sprite named in the scene.
  std::string texture() { return beam()->material()->mainTexture()->name(); }
  Ref<Transform> effect() { return world.Find("Effect")->transform(); }
};

TEST_F(Beam, TheFlagLightsTheBeamAndAnythingElseDarkensItWithItsAlphaKept) {
  world.Frames(1);
  EXPECT_NE(texture().find("off"), std::string::npos);  // the flag never set reads 0
  EXPECT_TRUE(beam()->enabled());                       // hideWhenOff is false
  EXPECT_FALSE(world.Find("Effect")->GetComponent<Animator>()->enabled());
  Player(world)->store->SetInt("BeamLit", 1);
  // An alpha other than the expected one is put in on purpose, so that the 0.95 below must have
  // been written by the lit beam. Green still at 0.5 shows that the rest of the colour is kept.
  beam()->material()->SetColor(Color(1, 0.5f, 0.25f, 0.1f));
  world.Frames(1);
  EXPECT_NE(texture().find("on"), std::string::npos);
  EXPECT_TRUE(world.Find("Effect")->GetComponent<Animator>()->enabled());
  EXPECT_FLOAT_EQ(beam()->material()->color().a, 0.95f);
  EXPECT_FLOAT_EQ(beam()->material()->color().g, 0.5f);
  // A value that is set but not 1 counts as off: the flag is compared with 1, not merely tested
  // for being non-zero.
  Player(world)->store->SetInt("BeamLit", 2);
  // With this on, going dark also disables the renderer, where the first frame of the test left it
  // enabled with the dark picture.
  SetField(world.Find("Effect")->GetComponent("BeamMaterialEffect"), "hideWhenOff", true);
  world.Frames(1);
  EXPECT_NE(texture().find("off"), std::string::npos);
  EXPECT_FALSE(beam()->enabled());
}

// The effect follows the anchor in x, takes its height from it only while the character is low
// enough, and mirrors against the facing.
TEST_F(Beam, FollowingTheCharacterItStandsOnTheAnchorAndMirrorsWithTheFacing) {
  world.Frames(1);  // the character starts facing right
  EXPECT_FLOAT_EQ(effect()->position().x, 3);
  // The anchor's height of 2 less 0.1.
  EXPECT_NEAR(effect()->position().y, 1.9f, 1e-5);
  // Facing right gives -1 and facing left 1, so the sign is the opposite of the player's `facing`.
  EXPECT_FLOAT_EQ(effect()->localScale().x, -1);
  Tap(world, KeyCode::LeftArrow);
  world.Frames(1);  // let go: high up, a walk would look for the following camera, which this scene lacks
  ASSERT_EQ(Player(world)->facing, -1);
  world.Find("PlayerObject")->transform()->SetPosition({0, 9, 9});  // the height limit is strict
  world.Find("Anchor")->transform()->SetPosition({4, 5, 9});
  world.Frames(1);
  EXPECT_FLOAT_EQ(effect()->position().x, 4);
  // At a height of exactly 9 the effect no longer takes the anchor's height: it keeps 1.9, where
  // following would give 4.9. Its x has still moved with the anchor to 4.
  EXPECT_NEAR(effect()->position().y, 1.9f, 1e-5);
  EXPECT_FLOAT_EQ(effect()->localScale().x, 1);
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

// Long frames are the point here. Smoothing that scales with the frame time can step past its
// target when a frame is long, and if each step overshoots by more than the last, the aim runs off
// to infinity.
TEST_F(Beam, AimingAtTwentyFramesASecondSettlesOnTheTargetInsteadOfSwingingAway) {
  // Saved before the player starts, the first two item stages: switching to the second shows the item,
  // and the aim begins.
  const Ref<state::ProgressStore> store = Player(world)->store;
  for (const char* key : {"ItemStageKey", "ItemStage1Key", "ItemStage2Key"}) store->SetInt(key, 1);
  world.Frames(1);
  Tap(world, KeyCode::E);
  // The item appears half a second after the switch, so this waits slightly longer.
  world.Seconds(0.6);
  // Fatal, since without the item shown no aim would begin and the checks below would say nothing
  // about it.
  ASSERT_TRUE(Player(world)->idleMode) << "the item is shown";
  // Runs the world directly because a frame length of its own is needed. Thirty frames of 0.05 s
  // give the aim 1.5 s to settle.
  for (int i = 0; i < 30; ++i) world.world().RunFrame(1.0 / 20);
  const Vector3 aim =
      GetField(world.Find("Effect")->GetComponent("BeamMaterialEffect"), "aimPoint").AsVector3();
  // Asked separately, so that a runaway aim is reported as such and not just as a large
  // difference.
  EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y));
  EXPECT_NEAR(aim.x, 10, 1e-4);
  EXPECT_NEAR(aim.y, 5, 1e-4);
  // While aiming the effect stands 0.1 above the anchor's height of 2, not 0.1 below it as when it
  // follows.
  EXPECT_NEAR(effect()->position().y, 2.1f, 1e-5);
  // The beam child is turned by 90 degrees about y during the aim. Once the item is hidden it has
  // to be back at 0, which is checked below.
  EXPECT_NEAR(world.Find("Beam")->transform()->localEulerAngles().y, 90, 1e-3);
  Tap(world, KeyCode::E);  // the next stage hides the item at once, and shows it half a second later
  ASSERT_FALSE(Player(world)->idleMode);
  EXPECT_NEAR(world.Find("Beam")->transform()->localEulerAngles().y, 0, 1e-3);
  // The x scale is the 2 the scene gives the beam, so nothing of the aim is left in it.
  EXPECT_FLOAT_EQ(world.Find("Beam")->transform()->localScale().x, 2);
}

}  // namespace

namespace {

// Moves x by one unit a second at speed 1, so the position of an object tells how far the clip has
// played.
const char* kSwing = R"(
length: 2
curves:
  - property: Transform.localPosition.x
    keys: [[0, 0], [2, 2]]
)";

// The states have no clips; the tests ask only which one is current. The first is the one the
// camera is in at the start.
const char* kCameraController = R"(
states:
  - {name: Rest}
  - {name: Turned}
)";

// One scene for two drivers: a gate whose animation follows the lever and the player's sequence,
// and a flower that is revealed. The camera carries the animator that the gate turns.
struct AnimationDrivers : ::testing::Test {
  TestWorld world{{"animation/swing.clip.yaml", kSwing},
                  {"animation/camera.controller.yaml", kCameraController},
                  {"sound/blip.wav", ""},
                  {"art/dot.svg", kPicture},
                  {"scenes/drivers.yaml", Scene(R"(
  - name: Camera
    tag: MainCamera
    components: [{Camera: {}}, {Animator: {controller: animation/camera.controller.yaml}}]
  - {name: Lever, components: [{EffectSwitch: {player: PlayerObject}}]}
  - name: Gate
    components:
      - Animation: {clip: animation/swing.clip.yaml, playAutomatically: false}
      - AnimationSpeedController: {switchObject: Lever, switchComponent: EffectSwitch, switchField: on, forwardState: swing, cameraState: Turned}
  - name: Flower
    components:
      - SpriteRenderer: {sprite: art/dot.svg}
      - AudioSource: {playOnAwake: false}
      - Animation: {clip: animation/swing.clip.yaml, playAutomatically: false}
      - DelayedReveal: {delay: 0}
)")}};
  void SetUp() override { ASSERT_TRUE(world.Load("drivers")); }
  // The state is looked up by the name of the clip, which is its file's name and also what
  // forwardState says in the scene. The three have to agree.
  Ref<AnimationState> swing() { return (*world.Find("Gate")->GetComponent<Animation>())["swing"]; }
  // Anything but Turned is reported as Rest, so a check for "Rest" says only that the camera has
  // not turned.
  std::string cameraState() {
    return world.Find("Camera")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Turned")
               ? "Turned"
               : "Rest";
  }
};

TEST_F(AnimationDrivers, TheGateRunsForwardWhileTheLeverIsOnAndBackFourTimesAsFastWhenItGoesOff) {
  world.Frames(2);
  const float speed =
      GetField(world.Find("Gate")->GetComponent("AnimationSpeedController"), "speed").AsFloat();
  // The speed is drawn from a range, so the checks compare with the value read here instead of a
  // fixed number.
  EXPECT_GE(speed, 0.5f);
  EXPECT_LE(speed, 1.0f);
  EXPECT_FLOAT_EQ(swing()->speed(), speed * -4);  // off from the start: reversed, and no camera turn
  EXPECT_EQ(cameraState(), "Rest");
  SetField(world.Find("Lever")->GetComponent("EffectSwitch"), "on", true);
  world.Frames(30);
  EXPECT_FLOAT_EQ(swing()->speed(), speed);
  // Even the slowest speed, 0.5, moves the gate by about 0.25 in these 30 frames.
  EXPECT_GT(world.Find("Gate")->transform()->localPosition().x, 0.2f);
  SetField(world.Find("Lever")->GetComponent("EffectSwitch"), "on", false);
  world.Frames(2);
  EXPECT_FLOAT_EQ(swing()->speed(), speed * -4);
  // The camera turns when a lever that was on goes off. The same reversed speed at the start, with
  // the lever never on, left it at rest.
  EXPECT_EQ(cameraState(), "Turned");
}

// The running sequence overrides the lever: the gate goes back at the same four times the speed,
// and the camera turns, as if the lever had been switched off.
TEST_F(AnimationDrivers, ASequenceTurnsTheGateBackEvenWhileTheLeverStaysOn) {
  SetField(world.Find("Lever")->GetComponent("EffectSwitch"), "on", true);
  world.Frames(5);
  Player(world)->levelInputBlock = true;
  world.Frames(1);
  EXPECT_FLOAT_EQ(
      swing()->speed(),
      GetField(world.Find("Gate")->GetComponent("AnimationSpeedController"), "speed").AsFloat() * -4);
  EXPECT_EQ(cameraState(), "Turned");
}

// A delay of 0 is still a wait of one frame: the flower is hidden in the first and shown in the
// second.
TEST_F(AnimationDrivers, ARevealWithoutDelayShowsTheFlowerInTheSecondFrame) {
  const Ref<Renderer> flower = world.Find("Flower")->GetComponent<Renderer>();
  world.Frames(1);
  EXPECT_FALSE(flower->enabled());
  world.Frames(1);
  EXPECT_TRUE(flower->enabled());
  EXPECT_TRUE(world.Find("Flower")->GetComponent<Animation>()->isPlaying());
}

// The thorn starts at x = 20, away from the character at 0, so it cannot hurt before the test has
// placed it. Bush and Shadow are the two other objects it works on.
const char* kHazard = R"(
  - name: Thorn
    position: [20, 1, 9]
    components:
      - BoxCollider: {isTrigger: true}
      - SpriteRenderer: {sprite: art/dot.svg}
      - Animation: {clip: animation/swing.clip.yaml, playAutomatically: false}
      - RandomAppearance: {prop: Bush, partner: Shadow, rangeMin: 0, rangeMax: 0}
  - name: Bush
    components: [{Animation: {clip: animation/swing.clip.yaml, playAutomatically: false}}]
  - {name: Shadow}
)";

// The first half calls the placing by hand to test its bounds, the second moves the character onto
// the thorn and counts the damage. Place, Hide and Appear are called by name, so the strings have
// to follow a rename.
TEST(RandomAppearance, ItTurnsUpBesideTheCharacterWithinItsBoundsAndHurtsOncePerAppearance) {
  TestWorld world{{"animation/swing.clip.yaml", kSwing},
                  {"art/dot.svg", kPicture},
                  {"scenes/hazard.yaml", Scene(kHazard)}};
  ASSERT_TRUE(world.Load("hazard"));
  world.Frames(1);
  const Ref<Component> hazard = world.Find("Thorn")->GetComponent("RandomAppearance");
  const Ref<Transform> player = world.Find("PlayerObject")->transform();
  // The character hangs where it is put; no frame runs between the moves and the placings.
  for (auto [playerX, expected] : {std::pair{4.4f, 4.4f}, {-4.7f, -4.7f}, {4.41f, 0.0f}, {-4.71f, 0.0f}}) {
    player->SetPosition({playerX, 1, 9});
    Call(hazard, "Place");
    EXPECT_FLOAT_EQ(world.Find("Thorn")->transform()->position().x, expected) << playerX;
    // The place is also remembered in lastX, which has to agree with the position in the fallback
    // case too.
    EXPECT_FLOAT_EQ(GetField(hazard, "lastX").AsFloat(), expected) << playerX;
  }
  EXPECT_TRUE(world.Find("Bush")->GetComponent<Animation>()->isPlaying());

  // The thorn now stands at 0: the character moved onto it touches it for as long as it stays.
  EXPECT_EQ(Player(world)->health, 3);
  player->SetPosition({0, 1, 9});
  world.Frames(3);
  EXPECT_EQ(Player(world)->lastTriggerObject, world.Find("Thorn"));
  // Three frames of contact take one point, from 3 to 2.
  EXPECT_EQ(Player(world)->health, 2);  // a lasting contact hurts once
  Call(hazard, "Hide");
  EXPECT_FALSE(world.Find("Shadow")->activeSelf());
  world.Frames(1);
  EXPECT_EQ(Player(world)->health, 2);  // hiding does not re-arm it
  Call(hazard, "Appear");               // a zero wait: it shows after the next frame's updates
  // The first frame ends with the thorn shown, and the second is the one in which the contact can
  // count again.
  world.Frames(2);
  EXPECT_TRUE(world.Find("Shadow")->activeSelf());
  // The character has not moved since the first hurt. The new appearance is what makes the same
  // contact count once more.
  EXPECT_EQ(Player(world)->health, 1);
}

}  // namespace

namespace {

// The sparks live for 20 s, so those of an early burst are still there to be counted when the test
// looks. Sage is a bare object, of which only the name is used.
const char* kFireflies = R"(
  - name: Camera
    tag: MainCamera
    components: [{Camera: {}}, {Animation: {}}]
  - {name: Sage}
  - {name: Glow, active: false}
  - {name: Sparks, components: [{ParticleSystem: {startLifetime: 20}}]}
  - name: Fireflies
    components:
      - AudioSource: {}
      - RandomReactionEffect: {particleObject: Sparks, reactionEnabled: true, revealObject: Glow}
)";

// The effect has two parts that are tested in turn: bursts at random times, which need no
// nameSource, and the reveal, which needs both the matching entry and a running sequence.
TEST(RandomReactionEffect, BurstsWithoutANameSourceAndRevealsOnceTheNamedSequenceRuns) {
  TestWorld world{{"scenes/fireflies.yaml", Scene(kFireflies)}};
  ASSERT_TRUE(world.Load("fireflies"));
  // A burst is due after 8 s at the latest, which leaves half a second to spare.
  world.Seconds(8.5);  // the first burst comes within 3 - (-5) seconds
  EXPECT_GE(world.Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 3);
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();

  const Ref<Component> effect = world.Find("Fireflies")->GetComponent("RandomReactionEffect");
  SetField(effect, "nameSource", Value(world.Find("Sage")));
  // The overlay's entry has to equal the name of the object given as nameSource.
  world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>()->entryName = "Sage";
  world.Frames(2);
  EXPECT_FALSE(world.Find("Glow")->activeSelf()) << "no sequence runs";
  Player(world)->levelInputBlock = true;
  // The entry is still the same, so the sequence was the missing condition, and one frame is
  // enough to react.
  world.Frames(1);
  EXPECT_TRUE(world.Find("Glow")->activeSelf());
  EXPECT_TRUE(GetField(effect, "reacted").AsBool());
}

// The collector sits on the very object it hands over. Hiding the lantern too early would
// therefore take its own object out of action, which is why the tests look at the renderer and the
// active state separately.
const char* kShrine = R"(
  - {name: Sage, components: [{LevelController: {enabled: false}}]}
  - name: Lantern
    components:
      - SpriteRenderer: {sprite: art/dot.svg}
      - ViewedItemCollector: {configuredName: Sage, itemObject: Lantern, shownObject: Lantern, extraObject: Stand, collectedFlag: LanternTaken, secondHideFlag: LanternGone, availabilityFlag: LanternReady, readOnlyKey: LanternSeen}
  - {name: Stand}
)";

// Plays two visits: Saved writes what an earlier visit left behind, and Load begins the one the
// test watches.
struct Collector : ::testing::Test {
  TestWorld world{{"art/dot.svg", kPicture}, {"scenes/shrine.yaml", Scene(kShrine)}};
  Ref<state::ProgressStore> store() {
    return world.Find("StoreObject")->GetComponent<state::ProgressStore>();
  }
  // Returned by reference and looked up on each call, so a test sees the list as it is at that
  // moment.
  List<int>& items() { return world.Find("PlayerObject")->GetComponent<input::ControlPrompts>()->savedItems; }
  /// Progress saved on a visit before, which has begun, so the player and what it keeps stay for the next.
  void Saved(std::string_view key, int value) {
    // Only the first call loads the scene; later calls write into the store that is already there.
    // The frame lets the player begin, without which it would not stay for the next load.
    if (!world.Find("StoreObject")) {
      EXPECT_TRUE(world.Load("shrine"));
      world.Frames(1);
    }
    store()->SetInt(std::string(key), value);
  }
  /// The visit the test watches: the copies of the player and what it keeps that the scene brings again
  /// remove themselves.
  bool Load() { return world.Load("shrine"); }
};

// The end of the sequence is what sets off the hand-over, and it comes in two steps: the flag and
// the hidden drawing at once, the item and the inactive object half a second later.
TEST_F(Collector, TheLanternIsHandedOverOnceAfterTheSagesConversationEnds) {
  Saved("LanternReady", 1);
  ASSERT_TRUE(Load());
  world.Frames(1);
  ASSERT_TRUE(world.Find("Lantern")->activeSelf());
  world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>()->entryName = "Sage";
  Player(world)->levelInputBlock = true;
  // Ten frames with the right entry on show, to prove that the entry alone does not hand anything
  // over.
  world.Frames(10);
  EXPECT_EQ(store()->GetInt("LanternTaken"), 0);  // nothing while the sequence runs
  Player(world)->levelInputBlock = false;
  world.Frames(1);
  EXPECT_EQ(store()->GetInt("LanternTaken"), 1);
  EXPECT_FALSE(world.Find("Lantern")->GetComponent<Renderer>()->enabled());
  // Still active although no longer drawn, because the collector on it has the second step before
  // it.
  EXPECT_TRUE(world.Find("Lantern")->activeSelf());
  EXPECT_EQ(items().Count(), 0);
  world.Seconds(0.5);
  EXPECT_FALSE(world.Find("Lantern")->activeSelf());
  ASSERT_EQ(items().Count(), 1);
  EXPECT_EQ(items()[0], 1);
}

TEST_F(Collector, ACollectorBesideTheItemHandsItOverOnlyOnce) {
  // On another object than the lantern, the collector goes on running after the hand-over.
  world.Write("scenes/shrine.yaml", Scene(R"(
  - {name: Sage, components: [{LevelController: {enabled: false}}]}
  - name: Lantern
    components: [{SpriteRenderer: {sprite: art/dot.svg}}]
  - name: Stand
    components:
      - ViewedItemCollector: {configuredName: Sage, itemObject: Lantern, shownObject: Lantern, extraObject: Stand, collectedFlag: LanternTaken, availabilityFlag: LanternReady}
)"));
  // This call already loads the scene, so the file has to be rewritten before it.
  Saved("LanternReady", 1);
  ASSERT_TRUE(Load());
  world.Frames(1);
  world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>()->entryName = "Sage";
  Player(world)->levelInputBlock = true;
  world.Frames(1);
  Player(world)->levelInputBlock = false;
  // Four times the half second a hand-over takes, so a collector that started again would have
  // added a second item by now.
  world.Seconds(2);
  EXPECT_FALSE(world.Find("Lantern")->activeSelf());
  EXPECT_EQ(items().Count(), 1);
}

// Each row gives the three flags and what should be seen. An unavailable lantern hides the stand
// as well, while one that is taken or gone hides only itself.
TEST_F(Collector, ALanternNotYetAvailableOrAlreadyTakenIsHiddenAtStart) {
  struct Case {
    int ready, taken, gone;
    bool lantern, stand;
  } cases[] = {
      {1, 0, 0, true, true}, {0, 0, 0, false, false}, {1, 1, 0, false, true}, {1, 0, 1, false, true}};
  for (const Case& c : cases) {
    // All three flags are written in each round, zeros included, because the store keeps the
    // values of the round before.
    Saved("LanternReady", c.ready);
    Saved("LanternTaken", c.taken);
    Saved("LanternGone", c.gone);
    // The collector decides at its start, so each row needs a new load.
    ASSERT_TRUE(Load());
    world.Frames(1);
    EXPECT_EQ(world.Find("Lantern")->activeSelf(), c.lantern) << c.ready << c.taken << c.gone;
    EXPECT_EQ(world.Find("Stand")->activeSelf(), c.stand) << c.ready << c.taken << c.gone;
  }
}

}  // namespace

namespace {

// Several small scenes in one, each test using its own part. The Counter serves two of them: Ember
// counts itself off its liveCount, and Voice takes its level.
const char* kLooks = R"(
  - name: Camera
    tag: MainCamera
    components: [{Camera: {}}, {EffectSwitch: {}}]
  - {name: Counter, components: [{EffectSwitch: {liveCount: 3}}]}
  - name: Ember
    components:
      - SpriteRenderer: {sprite: art/dot.svg}
      - SpriteFadeOut: {counterObject: Counter, counterComponent: EffectSwitch, counterField: liveCount}
  - {name: Bar}
  - name: Gauge
    components: [{EffectSwitch: {}}, {RatioScaler: {source: "Gauge:EffectSwitch", target: Bar}}]
  - name: Voice
    scale: [1, 2, 1]
    components:
      - SpriteRenderer: {sprite: art/dot.svg}
      - ScaleAnimator: {levelObject: Counter, levelComponent: EffectSwitch, filterA: Sage}
)";

struct Looks : ::testing::Test {
  TestWorld world{{"art/dot.svg", kPicture}, {"scenes/looks.yaml", Scene(kLooks)}};
  void SetUp() override { ASSERT_TRUE(world.Load("looks")); }
  Ref<Component> counter() { return world.Find("Counter")->GetComponent("EffectSwitch"); }
};

TEST_F(Looks, AFadingSpriteLeavesAfterAboutASecondAndCountsItselfOff) {
  // Checked shortly before and shortly after the one second, at 0.9 and 1.1 s, so the test holds
  // without knowing the exact frame.
  world.Seconds(0.9);
  EXPECT_TRUE(world.Find("Ember"));
  EXPECT_EQ(GetField(counter(), "liveCount").AsInt(), 3);
  world.Seconds(0.2);
  EXPECT_FALSE(world.Find("Ember"));
  // One less than the 3 of the scene. The unchanged 3 above shows that the sprite counts itself
  // off when it leaves and not when it begins to fade.
  EXPECT_EQ(GetField(counter(), "liveCount").AsInt(), 2);
}

TEST_F(Looks, TheRatioBarShowsTheShareAndStaysPutWithoutAReference) {
  const Ref<Component> gauge = world.Find("Gauge")->GetComponent("EffectSwitch");
  SetField(gauge, "current", 1.5f);
  SetField(gauge, "reference", 2.0f);
  world.Frames(1);
  // 1.5 / 2 = 0.75.
  EXPECT_FLOAT_EQ(world.Find("Bar")->transform()->localScale().x, 0.75f);
  // Dividing by this would give infinity, so the bar has to leave its scale as it was.
  SetField(gauge, "reference", 0.0f);
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.Find("Bar")->transform()->localScale().x, 0.75f);
}

TEST_F(Looks, TheVoiceScaleFollowsItsLevelHoldsForAFilteredEntryAndSurvivesSilence) {
  SetField(counter(), "level", 0.5f);
  // The scale approaches its goal over time, so it gets a second to settle.
  world.Seconds(1);
  const Ref<Transform> voice = world.Find("Voice")->transform();
  EXPECT_NEAR(voice->localScale().y, 1.0f, 1e-3);  // level × the initial y of 2
  world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>()->entryName = "Sage";
  SetField(counter(), "level", 1.0f);
  world.Frames(10);
  // The new level asks for a height of 2. Ten frames without a move towards it show that the scale
  // is held while filterA matches the entry.
  EXPECT_NEAR(voice->localScale().y, 1.0f, 1e-3);
  world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>()->entryName = "";
  // Negative infinity is what the logarithm of a zero loudness gives. Taken into a value that is
  // eased from frame to frame it would stay there for good, so the height has to settle at 0
  // instead.
  SetField(counter(), "level", -std::numeric_limits<float>::infinity());
  world.Seconds(1);
  EXPECT_TRUE(std::isfinite(voice->localScale().y));
  EXPECT_NEAR(voice->localScale().y, 0, 1e-3);
}

// Follows one piece through its life: it grows to a size drawn at random, sinks faster and faster,
// and removes itself.
TEST(DriftingPiece, ItGrowsToItsSizeThenDropsHalfAUnitAndGoes) {
  TestWorld world{{"scenes/debris.yaml", Scene(R"(
  - {name: Chip, position: [0, 3, 9], scale: [0.1, 0.1, 1], components: [{DriftingPiece: {}}]}
)")}};
  ASSERT_TRUE(world.Load("debris"));
  world.Seconds(0.5);
  const Ref<GameObject> chip = world.Find("Chip");
  // Fatal, since the piece is used directly below and would be missing if it had gone too early.
  ASSERT_TRUE(chip);
  const float target = GetField(chip->GetComponent("DriftingPiece"), "targetScale").AsFloat();
  EXPECT_GE(target, 1.0f);
  EXPECT_LE(target, 1.5f);
  // From 0.1 the piece has grown to within 0.1 of its target in half a second.
  EXPECT_NEAR(chip->transform()->localScale().x, target, 0.1f);
  EXPECT_FLOAT_EQ(chip->transform()->localScale().y, chip->transform()->localScale().x);
  world.Seconds(1);
  EXPECT_LT(chip->transform()->position().y, 3);
  // At that rate a fall of t seconds covers 0.1t + 0.05t², which reaches half a unit after about
  // 2.3 s, so five more seconds are ample.
  world.Seconds(5);  // about 0.1 units a second at first, speeding up by 0.1 each second
  EXPECT_FALSE(world.Find("Chip"));
}

}  // namespace
