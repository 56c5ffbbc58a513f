// The companion zone: the companion stops or follows by the way it heads, and in player mode the
// passing player calls it.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "player/followers/player_controller_b.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Holds just the two animations that the companion's figure names, idle and bark.
const char* kSkeleton = "bones: [{name: root}]\nanimations: {idle: {duration: 1}, bark: {duration: 0.5}}\n";

// The settings are spliced in as a YAML flow map, so they must bring their own braces. The box is
// 2 wide around x 0, which puts both x 8 and x -20 well outside.
std::string Zone(std::string_view settings) {
  return R"(
  - name: Zone
    position: [0, 0, 9]
    components: [{BoxCollider: {isTrigger: true, size: [2, 4, 4]}}, {NamedContactRouter: )" +
         std::string(settings) + "}]\n";
}
// It starts at x 8, outside the zone, so that nothing is triggered before a test moves it. Gravity
// and savedGravity are both 20, which makes a switch to 0 and a return to the saved value visible.
const char* kCompanion = R"(
  - name: CompanionObject
    position: [8, 0, 9]
    components:
      - Rigidbody: {isKinematic: true}
      - SphereCollider: {}
      - AudioSource: {}
      - PlayerControllerB: {enabled: false, visual: CompanionObject/Figure, gravity: 20, savedGravity: 20}
    children:
      - name: Figure
        components:
          - SkeletonAnimation: {skeletonData: animation/pup.skeleton.yaml, animationName: idle, loop: true}
          - SkeletonAnimationDriver: {animIdle: idle, animOverlayA: bark}
)";

struct ZoneWorld {
  TestWorld world{{"animation/pup.skeleton.yaml", kSkeleton}};
  // A constructor cannot use ASSERT, which returns from its function, so the result of the load is
  // kept in loaded for the test to check first. The single frame lets the scripts start before
  // anything is moved.
  ZoneWorld(std::string_view settings, bool companion = true) {
    world.Write("scenes/zone.yaml", StoryScene(Zone(settings) + (companion ? kCompanion : "")));
    loaded = world.Load("zone");
    world.Frames(1);
  }
  bool loaded = false;
  Ref<player::PlayerControllerB> Companion() {
    return world.Find("CompanionObject")->GetComponent<player::PlayerControllerB>();
  }
  // Sets the position directly instead of walking there, then runs three frames so that the
  // contact with the zone is noticed.
  void MoveCompanion(float x) {
    world.Find("CompanionObject")->transform()->SetPosition(Vector3(x, 0, 9));
    world.Frames(3);
  }
  /// Turns the player with the arrow key of `facing` where it stands, then puts it at x.
  void MovePlayer(float x, float facing) {
    const KeyCode arrow = facing > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow;
    InputFeed::KeyDown(arrow);
    world.Frames(3);
    InputFeed::KeyUp(arrow);
    world.Frames(2);
    // The zone compares the way the player faces, so a turn that did not take would make the later
    // checks meaningless. It is checked before the player is moved.
    EXPECT_EQ(Player(world)->facing, facing);
    Walk(world, x);
    world.Frames(3);
  }
  // Reads the zone's state by field name, so a renamed field in the script has to be renamed in
  // these calls too.
  bool Field_(const char* field) {
    return GetField(world.Find("Zone"), "NamedContactRouter", field).AsBool();
  }
};

TEST(NamedContactRouter, ACompanionHeadingTheZonesWayStopsAndOneHeadingBackFollowsAgain) {
  ZoneWorld z("{direction: 1}");
  ASSERT_TRUE(z.loaded);
  const Ref<player::PlayerControllerB> companion = z.Companion();
  companion->direction = 1;
  // A sideways and a downward speed together show which part the stop clears: (2, -5, 0) becomes
  // (2, 0, 0).
  companion->velocity = Vector3(2, -5, 0);
  z.MoveCompanion(0);
  EXPECT_FALSE(companion->active);
  EXPECT_EQ(companion->gravity, 0);
  EXPECT_EQ(companion->velocity, Vector3(2, 0, 0));

  // The companion has to leave first, so that the return to 0 is a new contact with its changed
  // direction.
  z.MoveCompanion(8);
  companion->direction = -1;
  z.MoveCompanion(0);
  EXPECT_TRUE(companion->active);
  EXPECT_EQ(companion->gravity, 20);
}

TEST(NamedContactRouter, InPlayerModeThePlayerFacingTheZonesWayCallsTheCompanionOnce) {
  struct Case {
    bool singleUse, rearmed;
  };
  // The two cases differ in what happens after the call: a single-use zone stays unarmed once the
  // player has left, the other arms itself again.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    ZoneWorld z(std::string("{direction: -1, playerMode: true, singleUse: ") +
                (c.singleUse ? "true" : "false") + "}");
    ASSERT_TRUE(z.loaded);
    z.Companion()->direction = -1;
    z.MoveCompanion(0);
    EXPECT_FALSE(z.Companion()->active);  // the staying companion is still checked by its own handler
    EXPECT_FALSE(z.Companion()->calledOut);
    z.MoveCompanion(8);

    z.MovePlayer(0, 1);  // facing the other way
    EXPECT_FALSE(z.Companion()->calledOut);
    // Takes the player out to the far left, so that the next move turns it left outside the zone
    // and brings it in already facing -1, the zone's direction.
    z.MovePlayer(-20, 1);
    z.MovePlayer(0, -1);
    EXPECT_TRUE(z.Companion()->calledOut);
    EXPECT_TRUE(z.Field_("sent"));
    EXPECT_FALSE(z.Field_("armed"));
    // Leaving is what arms the zone again, so armed is read only after this move.
    z.MovePlayer(-20, -1);
    EXPECT_EQ(z.Field_("armed"), c.rearmed) << c.singleUse;
  }
}

TEST(NamedContactRouter, InPlayerModeWithoutACompanionTheZoneStaysArmed) {
  ZoneWorld z("{direction: 1, playerMode: true}", false);
  ASSERT_TRUE(z.loaded);
  // The player faces the zone's way, so the missing companion is the one thing that holds the call
  // back. The zone must not use itself up on such a visit.
  z.MovePlayer(0, 1);
  EXPECT_TRUE(z.Field_("armed"));
  EXPECT_FALSE(z.Field_("sent"));
}

}  // namespace
