// Cameras that change how they draw, framing by screen aspect, and the small helpers placed relative
// to the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "camera_player.h"
#include "engine/animation.h"
#include "engine/render/camera.h"
#include "player/camera/camera_follow_2d.h"
#include "screens/dialogue/hud_overlay.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// The text opens with a line break, so it can follow "objects:" directly. With size 5 the view
// reaches 5 units above and below its centre, and 5 × 16/9 ≈ 8.89 to each side at 1280 × 720.
constexpr const char* kMainCamera = R"(
  - name: Main
    tag: MainCamera
    position: [0, 0, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 5}}]
)";

// A main camera, a target at the origin and an inset camera that CameraViewport places by that
// target. The tests run the frames themselves, once the target has its scale.
struct InsetFixture {
  InsetFixture()
      : test({{"scenes/inset.yaml", camera_test::PlayerObjects() + camera_test::kFloor + kMainCamera + R"(
  - name: Target
  - name: Inset
    components: [{Camera: {orthographic: true}}, {CameraViewport: {target: Target}}]
)"}}) {
    // gtest's ASSERT macros return from the function and cannot stand in a constructor, so a
    // failed load is recorded and the lines below still run.
    EXPECT_TRUE(test.Load("inset"));
    // The height of 0.3 sets how far below the target the inset must lie; the width and the corner
    // are replaced once frames run.
    inset()->SetRect({0, 0, 0.5f, 0.3f});
    // The target is as wide as the distance from the view's centre to its left edge.
    leftEdge = test.Find("Main")->GetComponent<Camera>()->ViewportToWorldPoint({0, 0, 10}).x;
    // The left edge lies at about -8.89, so the scale becomes 8.89 and the script's ratio is 8.89
    // / -8.89 = -1.
    test.Find("Target")->transform()->SetLocalScale({-leftEdge, 1, 1});
  }
  Ref<Camera> inset() { return test.Find("Inset")->GetComponent<Camera>(); }
  // Reads a field by name through the component's registered type. `name` must be a registered
  // field, since the lookup's result is used at once.
  Value Field(const char* name) {
    Ref<Component> viewport = test.Find("Inset")->GetComponent("CameraViewport");
    return viewport->type()->FindField(name)->get(viewport->type()->cast(&*viewport));
  }
  TestWorld test;
  float leftEdge = 0;
};

TEST(CameraViewport, TheInsetSitsCentredJustBelowTheTargetAndIsSizedByItsScale) {
  InsetFixture f;
  f.test.Frames(2);
  const Rect r = f.inset()->rect();
  // A ratio of -1 gives the width 1/5.1 ≈ 0.196, so x is about 0.402. The target stands at the
  // view's centre, 0.5, and y lies 0.3/2.2 ≈ 0.136 below that, at about 0.364.
  EXPECT_NEAR(r.width, 1 / 5.1f, 1e-5);
  EXPECT_NEAR(r.x + r.width / 2, 0.5f, 1e-5);
  EXPECT_NEAR(r.y, 0.5f - 0.3f / 2.2f, 1e-5);
  EXPECT_NEAR(f.leftEdge, -5 * 1280.0f / 720, 1e-4);
  EXPECT_TRUE(f.test.errors().empty());
}

TEST(CameraViewport, AViewWhoseLeftEdgeIsAtZeroKeepsTheLastRatio) {
  InsetFixture f;
  f.test.Frames(2);
  EXPECT_NEAR(f.Field("scaleRatio").AsFloat(), -1, 1e-5);
  // Moving the camera right by 8.89 brings the view's left edge to 0, where a ratio to it has no
  // finite value. The -1 of the earlier frames must stand, and the rect with it.
  f.test.Find("Main")->transform()->SetPosition({-f.leftEdge, 0, -10});
  f.test.Frames(2);
  EXPECT_NEAR(f.Field("scaleRatio").AsFloat(), -1, 1e-5);
  EXPECT_NEAR(f.inset()->rect().width, 1 / 5.1f, 1e-5);
  EXPECT_TRUE(std::isfinite(f.inset()->rect().x));
}

TEST(CameraViewport, PausingHidesTheInsetAndResumingShowsIt) {
  InsetFixture f;
  f.test.Frames(2);
  EXPECT_TRUE(f.inset()->enabled());
  camera_test::Press(f.test, KeyCode::Escape);  // the HUD's pause button, by its key
  // Press returns right after the release, so this frame is the first to run with the key up.
  f.test.Frames(1);
  ASSERT_TRUE(camera_test::ThePlayer(f.test)->isPaused);
  EXPECT_FALSE(f.inset()->enabled());
  // The pause panel's resume button calls the pause button's Resume.
  test_support::Call(f.test.Find("PersistentRoot/Hud/PauseButton"), "TimeScalePanelMenu", "Resume");
  f.test.Frames(1);
  EXPECT_FALSE(camera_test::ThePlayer(f.test)->isPaused);
  EXPECT_TRUE(f.inset()->enabled());
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(MirroredProjections, EachFlipsOneAxisOfTheDefaultProjectionAndNeverAccumulates) {
  TestWorld test({{"scenes/mirror.yaml", camera_test::PlayerObjects() + R"(
  - name: Upside
    components: [{Camera: {orthographic: true}}, {MirroredCameraProjection: {}}]
  - name: Sideways
    components: [{Camera: {orthographic: true}}, {CameraViewport: {mirrorHorizontally: true}}]
  - name: Plain
    components: [{Camera: {orthographic: true}}, {CameraViewport: {}}]
)"}});
  ASSERT_TRUE(test.Load("mirror"));
  test.Frames(3);
  // The drawn matrix is copied first, because the reset replaces it with the default projection.
  // The scale stands on the right, so it flips an axis of view space before the projection; {1, 1,
  // 1} expects the default itself.
  auto expectMirrored = [&](const char* name, Vector3 scale) {
    Ref<Camera> camera = test.Find(name)->GetComponent<Camera>();
    const Matrix4x4 drawn = camera->projectionMatrix();
    camera->ResetProjectionMatrix();
    EXPECT_EQ(drawn, camera->projectionMatrix() * Matrix4x4::Scale(scale)) << name;
  };
  expectMirrored("Upside", {1, -1, 1});
  expectMirrored("Sideways", {-1, 1, 1});
  expectMirrored("Plain", {1, 1, 1});
  EXPECT_TRUE(test.errors().empty());
}

// Framing by aspect. The scene's name is the file's.
struct FramingCase {
  const char* scene;
  float aspect;
  float size;
  // Compared in full, z included: FramedScene5 takes the camera from z -10 to 0.
  Vector3 position;
  Vector3 backdrop;
  // The follow's `following` and `zoomWithDistance` are expected separately: FramedScene2 at 4:3
  // stops the first and keeps the second.
  bool following;
  bool zoom;
};

TEST(SceneCameraFramer, EachSceneGetsItsFrameOnTheScreensItWasFramedFor) {
  // These are the values the scene below starts with. A case with size 5, both of them and two
  // trues expects no change, as for FramedScene2 at 16:9.
  const Vector3 home(0, 0, -10), authored(1, 1, 1);
  // Aspects are matched after rounding to hundredths, so cases can use real screen sizes:
  // 2266/1488 ≈ 1.5228 counts as 1.52, and 2388/1668 ≈ 1.4317 as 1.43.
  const FramingCase cases[] = {
      {"FramedScene2", 4.0f / 3, 5.81f, home, {24.33134f, 13.68637f, 0}, false, true},
      {"FramedScene2", 16.0f / 9, 5, home, authored, true, true},
      {"FramedScene2", 19.5f / 9, 5, home, authored, true, true},
      {"FramedScene1", 19.5f / 9, 5, home, {23.232f, 13.068f, 0}, true, true},
      {"FramedScene3", 23.0f / 16, 7.922453f, home, authored, true, true},  // 143.75 → 1.44
      {"FramedScene4", 2266.0f / 1488, 6.64f, home, authored, true, true},
      {"FramedScene5", 2388.0f / 1668, 7, {0, 1.77f, 0}, authored, false, true},
      {"FramedScene6", 4.0f / 3, 6, {0, 0.5f, 0}, authored, false, true},
      {"FramedScene7", 4.0f / 3, 11, home, {43, 24, 2}, false, false},
      {"FramedScene8", 4.0f / 3, 8.1f, home, {29.44798f, 16.56449f, 1.533749f}, false, false},
      {"FramedScene9", 4.0f / 3, 6.29f, {0, 1, -3.618013f}, {23.04f, 12.96f, 1.2f}, false, false},
      {"OtherScene", 4.0f / 3, 5, home, authored, true, true},
      {"FramedScene6", 1.425f, 5, home, authored, true, true},  // 142.5 → 142, an exact half goes even
  };
  for (const FramingCase& c : cases) {
    // The frame is chosen by the scene's name, so each case loads its scene under that name. The
    // follow is disabled to keep it from moving or zooming the camera too; its fields can still be
    // read.
    TestWorld test({{std::string("scenes/") + c.scene + ".yaml", R"(
objects:
  - name: Backdrop
  - name: Main
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 5}
      - CameraFollow2D: {enabled: false}
      - SceneCameraFramer: {background: Backdrop}
)"}});
    ASSERT_TRUE(test.Load(c.scene));
    Ref<GameObject> main = test.Find("Main");
    // Set between loading, which brings the camera, and the first frame, in which the framer reads
    // the aspect.
    main->GetComponent<Camera>()->SetAspect(c.aspect);
    test.Frames(1);
    const std::string label = std::string(c.scene) + " at " + std::to_string(c.aspect);
    EXPECT_NEAR(main->GetComponent<Camera>()->orthographicSize(), c.size, 1e-5) << label;
    EXPECT_EQ(main->transform()->position(), c.position) << label;
    EXPECT_EQ(test.Find("Backdrop")->transform()->localScale(), c.backdrop) << label;
    EXPECT_EQ(main->GetComponent<player::CameraFollow2D>()->following, c.following) << label;
    EXPECT_EQ(main->GetComponent<player::CameraFollow2D>()->zoomWithDistance, c.zoom) << label;
    EXPECT_TRUE(test.errors().empty()) << label;
  }
}

TEST(AspectHelpers, AFourByThreeScreenHalvesTheScalerAndMovesThePositioner) {
  for (const float aspect : {4.0f / 3, 16.0f / 9}) {
    TestWorld test({{"scenes/shape.yaml", std::string("objects:") + kMainCamera + R"(
  - name: Half
    scale: [2, 2, 2]
    components: [{AspectScaler: {}}]
  - name: Placed
    position: [1, 2, 3]
    components: [{AspectPositioner: {targetCamera: Main, position4By3: [4, 5, 6], scale: [3, 3, 3]}}]
)"}});
    ASSERT_TRUE(test.Load("shape"));
    test.Find("Main")->GetComponent<Camera>()->SetAspect(aspect);
    test.Frames(1);
    const bool fourByThree = aspect < 1.5f;
    // The authored scale of 2 shows in neither result: the scaler sets 0.5 or 1 outright instead
    // of multiplying.
    EXPECT_EQ(test.Find("Half")->transform()->localScale(),
              fourByThree ? Vector3(0.5f, 0.5f, 0.5f) : Vector3(1, 1, 1));
    EXPECT_EQ(test.Find("Placed")->transform()->position(),
              fourByThree ? Vector3(4, 5, 6) : Vector3(1, 2, 3));
    // The positioner's scale applies at both aspects; only its position depends on the screen.
    EXPECT_EQ(test.Find("Placed")->transform()->localScale(), Vector3(3, 3, 3));
  }
}

TEST(SmoothFollow, DriftsLeftWrapsRightAndFallsOnceItsKeyIsSet) {
  TestWorld test({{"scenes/drift.yaml", camera_test::PlayerObjects() + camera_test::kFloor + R"(
  - name: Edge
    position: [-13, 0, 0]
    components: [{SmoothFollow: {speed: 0.6}}]
  - name: Past
    position: [-13.01, 0, 0]
    components: [{SmoothFollow: {speed: 0.6}}]
  - name: Still
    position: [2, 9, 0]
    components: [{SmoothFollow: {fallWhenKeySet: true}}]
  - name: Cloud
    position: [0, -9.99, 0]
    components: [{SmoothFollow: {speed: 3, driftHorizontally: false, fallWhenKeySet: true, respawnOffsetY: 2}}]
)"}});
  ASSERT_TRUE(test.Load("drift"));
  test.Frames(1);
  // A frame is 1/60 s, so speed 0.6 drifts 0.01 and Edge goes from -13 to -13.01. Past starts
  // beyond -13 and lands on 13 with no drift added in that frame.
  EXPECT_NEAR(test.Find("Edge")->transform()->position().x, -13.01f, 1e-5);  // -13 still drifts
  EXPECT_FLOAT_EQ(test.Find("Past")->transform()->position().x, 13);
  EXPECT_EQ(test.Find("Cloud")->transform()->position().y, -9.99f);  // no key, no fall

  // Set only now, after the first frame has shown that Cloud stays put without the key.
  test.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetInt("DriftFallKey", 1);
  test.Seconds(1);
  EXPECT_EQ(test.Find("Still")->transform()->position(), Vector3(2, 9, 0));  // speed 0 never falls
  // The bounds ask that Cloud has wrapped to 12 within the second and has since fallen less than 2
  // units.
  const float y = test.Find("Cloud")->transform()->position().y;
  EXPECT_GT(y, 10);  // wrapped to 10 + 2, then fell a little
  EXPECT_LT(y, 12);
}

TEST(CameraAnchor, HoldsItsPlaceOneUnitInFrontOfTheMainCamera) {
  TestWorld test({{"scenes/anchor.yaml", std::string("objects:") + kMainCamera + R"(
  - name: Sign
    position: [5, 5, 5]
    components: [{CameraAnchor: {anchorX: -2, anchorY: 3}}]
)"}});
  ASSERT_TRUE(test.Load("anchor"));
  test.Frames(2);
  EXPECT_EQ(test.Find("Sign")->transform()->position(), Vector3(-2, 3, -9));
}

}  // namespace

namespace {

// The clip does not play by itself, so an Animation found playing was started by the trigger.
constexpr const char* kAnimatedCamera = R"(
  - name: Main
    tag: MainCamera
    components: [{Camera: {orthographic: true}}, {Animation: {clip: animation/nod.clip.yaml, playAutomatically: false}}]
  - name: Cue
    components: [{CameraAnimationTrigger: {}}]
)";
// The clip lasts one second, so it is still running when a test looks a frame after its start.
constexpr const char* kNod = "curves: [{property: Transform.localPosition.y, keys: [[0, 0], [1, 1]]}]\n";

bool Triggered(const TestWorld& test) {
  return test_support::GetField(test.Find("Cue"), "CameraAnimationTrigger", "triggered").AsBool();
}

TEST(CameraAnimationTrigger, MarksTheFirstPageOfAConversationAndIgnoresAnotherOwnersSecondPage) {
  // The player walks up to the ferryman and talks; the use key turns the pages.
  TestWorld test({{"scenes/talk.yaml", camera_test::PlayerObjects(-3, 0) + camera_test::kFloor +
                                           camera_test::Conversation(0) + kAnimatedCamera},
                  {"animation/nod.clip.yaml", kNod}});
  ASSERT_TRUE(test.Load("talk"));
  const Ref<player::PlayerController> player = camera_test::ThePlayer(test);
  test.Seconds(2);  // the viewer's panel has closed, as long before a player reaches anyone
  // The ferryman's zone is 3 wide around x = 0 and begins at -1.5, so the walk from -3 stops just
  // inside it.
  ASSERT_TRUE(camera_test::WalkUntil(test, KeyCode::RightArrow,
                                     [&] { return player->transform()->position().x > -1.5f; }));
  test.Frames(2);
  EXPECT_EQ(player->store->GetInt("CameraAnimKey"), 0) << "only while a conversation holds the player";
  camera_test::Press(test, KeyCode::Space);
  test.Seconds(1);
  ASSERT_TRUE(player->levelInputBlock);
  EXPECT_EQ(player->linkedScript->entryName, "Ferryman");
  EXPECT_EQ(player->store->GetInt("CameraAnimKey"), 0) << "not on the opening line";

  // The line index is asserted before the key is read, so each reading is known to belong to its
  // page. The key set on page 1 must still be 1 on page 2.
  for (int page = 1; page <= 2; ++page) {
    camera_test::Press(test, KeyCode::Space);
    test.Seconds(1);
    ASSERT_EQ(player->linkedScript->lineIndex, page);
    EXPECT_EQ(player->store->GetInt("CameraAnimKey"), 1) << "page " << page;
  }
  EXPECT_FALSE(Triggered(test)) << "the ferryman's second page is not the camera's";
  EXPECT_FALSE(test.Find("Main")->GetComponent<Animation>()->isPlaying());
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

TEST(CameraAnimationTrigger, TheOwnersSecondPagePlaysTheCameraClipOnce) {
  // The story has no conversation of the owner's: the viewer is held still at its second page.
  TestWorld test({{"scenes/talk.yaml",
                   "objects:\n" + test_support::PlayerHub("", "  ", false, test_support::StillViewer()) +
                       test_support::Player() + kAnimatedCamera},
                  {"animation/nod.clip.yaml", kNod}});
  ASSERT_TRUE(test.Load("talk"));
  const Ref<player::PlayerController> player = camera_test::ThePlayer(test);
  test.Frames(1);
  // Owner, page and block are needed together. The first two are set while the block is off, so
  // the check that follows tests the block alone.
  player->linkedScript->entryName = "CameraAnimOwner";
  player->linkedScript->lineIndex = 2;
  test.Frames(1);
  EXPECT_FALSE(Triggered(test)) << "only while a conversation holds the player";
  player->levelInputBlock = true;
  test.Frames(1);
  EXPECT_TRUE(Triggered(test));
  EXPECT_TRUE(test.Find("Main")->GetComponent<Animation>()->isPlaying());
  // Owner, page and block still hold after this Stop, so a trigger that did not remember having
  // played would start the clip again within the next two frames.
  test.Find("Main")->GetComponent<Animation>()->Stop();
  test.Frames(2);
  EXPECT_FALSE(test.Find("Main")->GetComponent<Animation>()->isPlaying()) << "once";
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

}  // namespace
