// A scene dressed for the story stage, and the music both players take for it.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/render/renderer.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Player A gets no clip for stage two, while player B has one for each of the three stages. Both
// scenery objects start inactive, so seeing them shown proves that the setup did it.
const char* kCamera = R"(
  - {name: StageA, active: false}
  - {name: StageB, active: false}
  # Not "Backdrop": the player has a child of that name.
  - name: NightSky
    components: [{MeshFilter: {}}, {MeshRenderer: {}}]
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - StageSceneSetup:
          texturedObject: NightSky
          stageTwoTexture: art/night.svg
          musicAStage0: sound/a0.wav
          musicAStage1: sound/a1.wav
          musicBStage0: sound/b0.wav
          musicBStage1: sound/b1.wav
          musicBStage2: sound/b2.wav
          stageTwoObjectA: StageA
          stageTwoObjectB: StageB
)";

// The world holds a 4 by 4 picture and five short tones. Each tone is told apart by its clip name,
// which comes from its file: sound/a0.wav plays as "a0".
struct Stage {
  TestWorld world{{"art/night.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)"}};

  explicit Stage(std::string camera = kCamera) {
    for (const char* clip : {"a0", "a1", "b0", "b1", "b2"})
      audio_test::WriteSine(world.data() / (std::string("sound/") + clip + ".wav"), 440, 2.0, 0.5f);
    std::string scene = StoryScene(camera);
    world.Write("scenes/stage.yaml", scene);
  }
  // The store is part of the loaded scene, so the stage can be written only after Load. No frame
  // may run in between, or the setup could read the key too early.
  bool Enter(int stage) {
    if (!world.Load("stage")) return false;
    Store(world)->SetInt("GameMode", stage);
    return true;
  }
  Ref<AudioSource> Source(const char* music) { return world.Find(music)->GetComponent<AudioSource>(); }
  // Gives "" for a stopped source even if it still holds a clip, so "" means silence, not a
  // missing clip.
  std::string Playing(const char* music) {
    const Ref<AudioSource> source = Source(music);
    return source->isPlaying() ? source->clip()->name() : "";
  }
};

TEST(StageSceneSetup, EachStagePicksTheClipsOfBothPlayers0Point05SecondsAfterStart) {
  struct Case {
    int stage;
    const char *a, *b;
  };
  // A fresh Stage for each case keeps a clip held from one stage out of the next.
  for (const Case c : {Case{0, "a0", "b0"}, Case{1, "a1", "b1"}, Case{2, "", "b2"}}) {
    Stage s;
    ASSERT_TRUE(s.Enter(c.stage));
    s.world.Frames(1);
    EXPECT_EQ(s.Playing("MusicObjectB"), "");  // the camera is told only after the wait
    s.world.Seconds(0.1);
    EXPECT_EQ(s.Playing("MusicObjectA"), c.a) << c.stage;
    EXPECT_EQ(s.Playing("MusicObjectB"), c.b) << c.stage;
  }
}

TEST(StageSceneSetup, StageTwoShowsItsSceneryAndAnyOtherStageRestartsTheClipsHeld) {
  Stage two;
  ASSERT_TRUE(two.Enter(2));
  two.world.Frames(1);
  EXPECT_TRUE(Shown(two.world, "StageA"));
  EXPECT_TRUE(Shown(two.world, "StageB"));
  const Ref<Texture> texture =
      two.world.Find("NightSky")->GetComponent<Renderer>()->material()->mainTexture();
  ASSERT_TRUE(texture);
  // The width of 4 is that of art/night.svg, which shows that this picture was the one applied.
  EXPECT_EQ(texture->width(), 4);

  std::string withoutA = kCamera;
  // 23 is the length of "stageTwoObjectA: StageA"; change the two together, or the YAML after it
  // is damaged.
  withoutA.replace(withoutA.find("stageTwoObjectA: StageA"), 23, "stageTwoObjectA: null");
  Stage lone(withoutA);
  ASSERT_TRUE(lone.Enter(2));
  lone.world.Frames(1);
  EXPECT_FALSE(Shown(lone.world, "StageB"));  // only together with the first

  Stage other;
  ASSERT_TRUE(other.Enter(5));
  other.world.Seconds(0.1);
  EXPECT_EQ(other.Playing("MusicObjectB"), "");  // nothing held, so nothing plays
  EXPECT_FALSE(Shown(other.world, "StageA"));
  // The clip is handed over by script and the source stopped, so the music heard next can only
  // come from the call below. The stage is still 5, and no frame runs before the check, so the
  // clip must start within the call itself.
  SetField(other.world.Find("MusicObjectB"), "MusicCrossfader", "clip",
           GetField(other.world.Find("Camera"), "StageSceneSetup", "musicBStage1"));
  other.Source("MusicObjectB")->Stop();
  Call(other.world.Find("Camera"), "StageSceneSetup", "ApplyStageMusic");
  EXPECT_EQ(other.Playing("MusicObjectB"), "b1");
}

}  // namespace
