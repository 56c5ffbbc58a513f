// The stage-two set-up: the level conversation given its stage-two set piece, and the drift turning
// one way during a set piece and the other way otherwise.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/render/renderer.h"
#include "state/conversation/level_controller.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Loads a village scene whose Windmill carries the SceneStateApplier and compares what it does
// outside and inside stage two. The constructor writes the two sound files and the scene that
// names them, then Enter loads it and stores the stage in GameMode before the first frame. The
// tests read which objects remain, the Windmill's renderer and drift rate, and the fields of the
// Elder's conversation.
struct StageTwo {
  TestWorld world;
  explicit StageTwo(std::string_view settings =
                        "levelObject: Elder, stageClip: sound/low.wav, stageClipB: sound/high.wav") {
    // The file names become the clip names low and high, which is how the test tells which setting
    // reached which conversation field.
    audio_test::WriteSine(world.data() / "sound/low.wav", 220, 0.5, 0.5f);
    audio_test::WriteSine(world.data() / "sound/high.wav", 880, 0.5, 0.5f);
    world.Write("scenes/village.yaml", StoryScene(R"(
  - {name: StageTwoObject}
  - name: Elder
    components:
      - LevelController: {enabled: false, firstLines: [hello], secondLines: [again], pageAnimations: [Nod],
                          firstPicturePage: 2, splitPage: 3, handOverPage: 4, finishAfterEnd: true}
  - name: Windmill
    components:
      - MeshFilter: {}
      - MeshRenderer: {}
      - TumblingProp: {}
      - SceneStateApplier: {)" + std::string(settings) +
                                                  "}\n"));
  }
  bool Enter(int stage) {
    if (!world.Load("village")) return false;
    Store(world)->SetInt("GameMode", stage);
    world.Frames(1);
    return true;
  }
  float Rate() { return GetField(world.Find("Windmill"), "TumblingProp", "rate").AsFloat(); }
};

TEST(SceneStateApplier, OutsideStageTwoOnlyTheStageTwoObjectGoesAndTheDriftFollowsTheSetPiece) {
  StageTwo s;
  ASSERT_TRUE(s.Enter(1));
  EXPECT_FALSE(s.world.Find("StageTwoObject"));
  EXPECT_TRUE(s.world.Find("Windmill")->GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(s.world.Find("Elder"));
  EXPECT_FLOAT_EQ(s.Rate(), 3);
  // Raising and lowering the flag flips the sign within one frame each way, so the drift follows
  // the current state and does not latch.
  Player(s.world)->levelInputBlock = true;
  s.world.Frames(1);
  EXPECT_FLOAT_EQ(s.Rate(), -3);
  Player(s.world)->levelInputBlock = false;
  s.world.Frames(1);
  EXPECT_FLOAT_EQ(s.Rate(), 3);
}

TEST(SceneStateApplier, InStageTwoTheConversationTakesTheStageTwoSetPieceUnderItsNewName) {
  StageTwo s;
  ASSERT_TRUE(s.Enter(2));
  EXPECT_FALSE(s.world.Find("Windmill")->GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(s.world.Find("StageTwoObject"));
  // The object is looked up by its new name, and the assertion stops the test before a missing one
  // is dereferenced.
  const Ref<GameObject> elder = s.world.Find("StageTwoLevelName");
  ASSERT_TRUE(elder);
  const Ref<state::LevelController> level = elder->GetComponent<state::LevelController>();
  // The scene gives these fields other values, such as splitPage 3, handOverPage 4 and one entry
  // in each list, so zeros and empty lists prove a reset and not a default.
  EXPECT_FALSE(level->finishAfterEnd);
  EXPECT_EQ(level->splitPage, 0);
  EXPECT_EQ(level->handOverPage, 0);
  EXPECT_EQ(level->firstLines.Count(), 0);
  EXPECT_EQ(level->secondLines.Count(), 0);
  EXPECT_EQ(level->pageAnimations.Count(), 0);
  // The first clip fills the single voice entry, the opening, the alternate end and clipA; only
  // endClip takes the second.
  ASSERT_EQ(level->voiceClips.Count(), 1);
  EXPECT_EQ(level->voiceClips[0]->name(), "low");
  EXPECT_EQ(level->openClip->name(), "low");
  EXPECT_EQ(level->alternateEndClip->name(), "low");
  EXPECT_EQ(level->clipA->name(), "low");
  EXPECT_EQ(level->endClip->name(), "high");
  EXPECT_EQ(level->firstPicturePage, 1000);

  // Empty settings leave levelObject unset, so the Elder must still be found under its old name.
  StageTwo alone("");
  ASSERT_TRUE(alone.Enter(2));
  EXPECT_FALSE(alone.world.Find("Windmill")->GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(alone.world.Find("Elder"));  // no level object: only the renderer is hidden
}

}  // namespace
