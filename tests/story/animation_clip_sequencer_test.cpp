// Camera clips played in step with a conversation's lines during a set piece, and the follower made sure
// of in the scene.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

std::string Clip(float seconds) {
  return "curves: [{property: Transform.localScale.x, keys: [[0, 1], [" + std::to_string(seconds) +
         ", 1]]}]\n";
}

const char* kFollowerPrefab = R"(
objects:
  - name: Follower
    components: [{PlayerControllerA: {enabled: false}}]
)";

/// The story scene with a conversation viewer, whose lines the test sets, and the second music's source.
std::string SequencerScene(std::string_view objects) {
  std::string scene = StoryScene(std::string(R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - Animation:
          clips: [animation/SequenceClipA.clip.yaml, animation/SequenceClipB.clip.yaml,
                  animation/SequenceClipEnd.clip.yaml]
          playAutomatically: false
  - name: Sequencer
    components:
      - AudioSource: {clip: sound/chime.wav, playOnAwake: false}
      - AnimationClipSequencer: {lineTextA: EntryA, lineTextB: EntryB, followerPrefab: prefabs/follower.yaml,
                                 followerSpawnX: 3, followerSpawnY: 1, followerSpawnZ: 9}
)") + std::string(objects));
  return scene;
}

struct ClipSequence : ::testing::Test {
  TestWorld world{{"animation/SequenceClipA.clip.yaml", Clip(1)},
                  {"animation/SequenceClipB.clip.yaml", Clip(0.5f)},
                  {"animation/SequenceClipEnd.clip.yaml", Clip(2)},
                  {"prefabs/follower.yaml", kFollowerPrefab}};

  void SetUp() override { audio_test::WriteSine(world.data() / "sound/chime.wav", 440, 1.0, 0.5f); }

  void Show(const char* entry, int line) {
    const Ref<screens::GuiTextOverlay> viewer =
        world.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>();
    viewer->entryName = entry;
    viewer->lineIndex = line;
  }
  Ref<Animation> CameraClips() { return world.Find("Camera")->GetComponent<Animation>(); }
  bool Playing(const char* clip) { return CameraClips()->IsPlaying(clip); }
  int Followers() {
    int count = 0;
    world.world().ForEachObject([&](GameObject* object) { count += object->name() == "FollowerObject"; });
    return count;
  }
  float FollowerSnaps() {
    return GetField(world.Find("FollowerObject"), "PlayerControllerA", "following").AsBool();
  }
};

TEST_F(ClipSequence, LineThreeOfTheFirstTextPlaysItsClipsOncePerSaveAndOnlyDuringASetPiece) {
  world.Write("scenes/camera.yaml", SequencerScene(""));
  ASSERT_TRUE(world.Load("camera"));
  world.Frames(1);
  Show("EntryA", 2);
  world.Seconds(1);
  EXPECT_FALSE(CameraClips()->isPlaying());  // no set piece, no clips

  Player(world)->levelInputBlock = true;
  world.Seconds(0.2);
  EXPECT_FALSE(Playing("SequenceClipA"));  // each copy waits 0.3 s first
  world.Seconds(0.2);
  EXPECT_TRUE(Playing("SequenceClipA"));
  EXPECT_EQ(Store(world)->GetInt("ClipSequenceDone"), 1);
  EXPECT_FLOAT_EQ(world.Find("MusicObjectB")->GetComponent<AudioSource>()->pitch(), 0.4f);
  world.Seconds(1.05);  // clip A, started at 0.3 s, has ended and the closing clip follows it
  EXPECT_TRUE(Playing("SequenceClipEnd"));
  world.Seconds(0.5);  // the copies started before the key was stored replay nothing
  EXPECT_TRUE(Playing("SequenceClipEnd"));
  EXPECT_FALSE(Playing("SequenceClipA"));

  // The second line of the same text, then the third again, on a later set piece: the key holds it.
  CameraClips()->Stop();
  Show("EntryA", 1);
  world.Frames(1);
  Show("EntryA", 2);
  world.Seconds(1);
  EXPECT_FALSE(CameraClips()->isPlaying());
}

TEST_F(ClipSequence, TheFirstLineOfTheSecondTextReleasesTheFollowerOncePerVisit) {
  world.Write("scenes/camera.yaml", SequencerScene(""));
  ASSERT_TRUE(world.Load("camera"));
  world.Frames(1);
  ASSERT_EQ(Followers(), 1);  // made at its spawn point, not placed at the player
  EXPECT_EQ(world.Find("FollowerObject")->transform()->position(), Vector3(3, 1, 9));
  EXPECT_FALSE(FollowerSnaps());
  EXPECT_FALSE(Player(world)->followerPresent);

  Store(world)->SetInt("ClipSequenceDone", 1);  // sequence B does not care
  SetField(world.Find("FollowerObject"), "PlayerControllerA", "following", true);
  Player(world)->followerPresent = true;
  Player(world)->levelInputBlock = true;
  Show("EntryB", 0);
  world.Frames(1);
  EXPECT_TRUE(Playing("SequenceClipB"));
  EXPECT_TRUE(world.Find("Sequencer")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(FollowerSnaps());
  EXPECT_FALSE(Player(world)->followerPresent);
  world.Seconds(0.55);
  EXPECT_TRUE(Playing("SequenceClipEnd"));

  CameraClips()->Stop();
  Show("EntryB", 1);
  world.Frames(1);
  Show("EntryB", 0);
  world.Seconds(1);
  EXPECT_FALSE(CameraClips()->isPlaying());  // once per visit
}

TEST_F(ClipSequence, AFollowerAlreadyInTheSceneIsLeftAsItIs) {
  world.Write("scenes/camera.yaml", SequencerScene(R"(
  - name: FollowerObject
    position: [-5, 0, 9]
    components: [{PlayerControllerA: {enabled: false}}]
)"));
  ASSERT_TRUE(world.Load("camera"));
  world.Frames(1);
  EXPECT_EQ(Followers(), 1);
  EXPECT_EQ(world.Find("FollowerObject")->transform()->position(), Vector3(-5, 0, 9));
  EXPECT_TRUE(FollowerSnaps());
}

}  // namespace
