// The delivery scene's camera: the intro that holds the player until its clip's event, the reactions
// to the conversation's set piece, and the loot handed over with its finale.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "player/camera/camera_follow_2d.h"
#include "state/conversation/level_controller.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Runs the AnimationSequence on the delivery scene's camera through its intro, its reactions to a
// set piece and the loot finale. Clip builds a clip that holds a scale at 1 for the given seconds,
// so its length and events matter and its picture does not. Delivery writes two scenes; Enter
// loads one, stores whether the intro was seen and runs a frame, and SetPiece turns the player's
// input block on or off and runs another. The waits are chosen around the clip lengths, so a
// changed length means changed waits.
std::string Clip(float seconds, std::string_view events = "") {
  return "curves: [{property: Transform.localScale.z, keys: [[0, 1], [" + std::to_string(seconds) +
         ", 1]]}]\n" + std::string(events);
}

// The finale objects start hidden, so finding one shown marks how far the finale has come. The
// LevelController is disabled, yet its finishAfterEnd field can still be set and read.
const char* kCamera = R"(
  - {name: Bag, components: [{Animation: {clip: animation/Open.clip.yaml, playAutomatically: false,
                                          clips: [animation/Open.clip.yaml, animation/ReceiverEmptyClip.clip.yaml,
                                                  animation/ReceiverDeliverClip.clip.yaml]}}]}
  - {name: Confetti, active: false}
  - {name: Banner, active: false}
  - {name: Trophy, active: false}
  - {name: DeliveryLevelObject, components: [{LevelController: {enabled: false}}]}
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - CameraFollow2D: {}
      - AudioSource: {}
      - Animation:
          clip: animation/Intro.clip.yaml
          playAutomatically: false
          clips: [animation/Intro.clip.yaml, animation/CameraReactClip.clip.yaml, animation/CameraFinaleClipA.clip.yaml,
                  animation/CameraFinaleClipB.clip.yaml]
      - AnimationSequence: {receiver: Bag, finaleObjectA: Confetti, finaleObjectB: Banner, finaleObjectC: Trophy}
)";

struct Delivery {
  TestWorld world{{"animation/Intro.clip.yaml", Clip(1, "events: [{time: 1, call: IntroFinished}]\n")},
                  {"animation/CameraReactClip.clip.yaml", Clip(0.5f)},
                  {"animation/CameraFinaleClipA.clip.yaml", Clip(0.5f)},
                  {"animation/CameraFinaleClipB.clip.yaml", Clip(0.5f)},
                  {"animation/Open.clip.yaml", Clip(0.5f)},
                  {"animation/ReceiverEmptyClip.clip.yaml", Clip(0.5f)},
                  {"animation/ReceiverDeliverClip.clip.yaml", Clip(0.5f)}};
  Delivery() {
    world.Write("scenes/post.yaml", StoryScene(kCamera));
    // Holds kCamera's objects alone, with no StoryScene around them, so the player used after
    // entering it is the one carried over from the first scene.
    world.Write("scenes/post-again.yaml", std::string("objects:") + kCamera);
  }
  bool Enter(std::string_view scene, int introSeen) {
    if (!world.Load(scene)) return false;
    Store(world)->SetInt("CameraIntroKey", introSeen);
    world.Frames(1);
    return true;
  }
  bool CameraPlaying(const char* clip) {
    return world.Find("Camera")->GetComponent<Animation>()->IsPlaying(clip);
  }
  bool BagPlaying(const char* clip) { return world.Find("Bag")->GetComponent<Animation>()->IsPlaying(clip); }
  bool Follows() { return world.Find("Camera")->GetComponent<player::CameraFollow2D>()->enabled(); }
  void SetPiece(bool on) {
    Player(world)->levelInputBlock = on;
    world.Frames(1);
  }
};

TEST(AnimationSequence, TheFirstVisitHoldsThePlayerThroughTheIntroUntilItsClipsEvent) {
  Delivery d;
  ASSERT_TRUE(d.Enter("post", 0));
  EXPECT_TRUE(d.CameraPlaying("Intro"));
  EXPECT_FALSE(d.Follows());
  d.world.Seconds(0.8);
  EXPECT_FALSE(Player(d.world)->controlsEnabled);
  // Adds up to 1.2 seconds, past the intro's event at 1; the check before it stood at 0.8.
  d.world.Seconds(0.4);
  EXPECT_TRUE(Player(d.world)->controlsEnabled);
  EXPECT_TRUE(d.Follows());
  EXPECT_EQ(Store(d.world)->GetInt("CameraIntroKey"), 1);

  ASSERT_TRUE(d.Enter("post-again", 1));
  EXPECT_TRUE(d.Follows());
  EXPECT_FALSE(d.CameraPlaying("Intro"));
  EXPECT_TRUE(Player(d.world)->controlsEnabled);
}

TEST(AnimationSequence, EverySetPieceWithAnEmptyBagGetsTheEmptyReaction) {
  Delivery d;
  // The intro counts as seen here, so the camera clips checked below belong to the set piece.
  ASSERT_TRUE(d.Enter("post", 1));
  for (int round = 0; round < 2; ++round) {
    d.SetPiece(true);
    EXPECT_TRUE(d.CameraPlaying("CameraReactClip"));
    EXPECT_TRUE(d.BagPlaying("Open"));
    // Outlasts the half-second clips, so CameraReactClip playing after the set piece is a second
    // start, not the first one running on.
    d.world.Seconds(0.6);
    d.SetPiece(false);
    EXPECT_TRUE(d.BagPlaying("ReceiverEmptyClip")) << round;
    EXPECT_TRUE(d.CameraPlaying("CameraReactClip"));
    d.world.Seconds(0.6);
  }
}

TEST(AnimationSequence, ASetPieceEndingWithLootDeliversItOnceWithItsFinaleAndLaterVisitsShowTheEnd) {
  Delivery d;
  ASSERT_TRUE(d.Enter("post", 1));
  Store(d.world)->SetInt("BagCount", 3);
  d.SetPiece(true);
  d.SetPiece(false);
  EXPECT_EQ(Store(d.world)->GetInt("BagCount"), 0);
  EXPECT_EQ(Store(d.world)->GetInt("BagDeliveredKey"), 1);
  EXPECT_TRUE(d.world.Find("DeliveryLevelObject")->GetComponent<state::LevelController>()->finishAfterEnd);
  EXPECT_TRUE(Shown(d.world, "Confetti"));
  EXPECT_FALSE(Shown(d.world, "Banner"));
  // This stop falls after Banner's turn and before Trophy's, which shows the order of the finale.
  d.world.Seconds(1.05);
  EXPECT_TRUE(Shown(d.world, "Banner"));
  EXPECT_FALSE(Shown(d.world, "Trophy"));
  d.world.Seconds(2.55);  // 3.574 s in all
  EXPECT_TRUE(Shown(d.world, "Trophy"));
  EXPECT_TRUE(d.CameraPlaying("CameraFinaleClipB"));
  EXPECT_FALSE(GetField(d.world.Find("Camera"), "AnimationSequence", "enabled").AsBool());

  // Enter stores just the intro key, so the end state comes from what the first visit left in the
  // store.
  ASSERT_TRUE(d.Enter("post-again", 1));
  EXPECT_TRUE(Shown(d.world, "Trophy"));
  d.SetPiece(true);
  EXPECT_FALSE(d.CameraPlaying("CameraReactClip"));  // switched off for good
}

}  // namespace
