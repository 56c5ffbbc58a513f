// The camera sequence behind its flag: the cue clip at start, the follow clip and the held player after a
// set piece, and the clearing and sending away called from outside.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Plays a small scene with a CameraClipCue on its Director and reads back what the cue did to the
// camera, the named objects, the music and the player. The cue is steered by a flag in the
// progress store, by the player's levelInputBlock turning on and off, and by FinishCue and
// SendPlayerAway called by name. Enter loads the scene and stores the flag but runs no frame, so a
// test steps one before it looks. The shared clip holds a scale at 1 for five seconds, long enough
// to be playing still a few frames in.
const char* kClip = "curves: [{property: Transform.localScale.x, keys: [[0, 1], [5, 1]]}]\n";

struct Cue {
  TestWorld world{{"animation/CameraCueClip.clip.yaml", kClip}, {"animation/CueFollowClip.clip.yaml", kClip}};

  Cue() {
    audio_test::WriteSine(world.data() / "sound/theme.wav", 440, 1.0, 0.5f);
    // Automatic play is off, so a clip found playing was started by the cue. Revealed starts
    // hidden and Covered shown, the reverse of what the start swap leaves.
    std::string scene = StoryScene(R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - Animation: {clips: [animation/CameraCueClip.clip.yaml, animation/CueFollowClip.clip.yaml],
                    playAutomatically: false}
  - {name: Revealed, active: false}
  - {name: Covered}
  - {name: Curtain}
  - {name: CarrierActiveName}
  - {name: CueRemovedObjectB}
  - name: Director
    components: [{CameraClipCue: {cueShowObject: Revealed, cueHideObject: Covered, finishHideObject: Curtain}}]
)",
                                   "      MusicObjectA: {AudioSource: {clip: sound/theme.wav}}\n"
                                   "      MusicObjectB: {AudioSource: {clip: sound/theme.wav}}\n");
    world.Write("scenes/cue.yaml", scene);
  }
  bool Enter(int flag) {
    if (!world.Load("cue")) return false;
    Store(world)->SetInt("CameraCueFlag", flag);
    return true;
  }
  bool Playing(const char* clip) { return world.Find("Camera")->GetComponent<Animation>()->IsPlaying(clip); }
  // Runs one frame after the change so the cue sees the block on before it goes off; both set
  // without a frame between would leave no end to notice.
  void SetPiece(bool on) {
    Player(world)->levelInputBlock = on;
    world.Frames(1);
  }
};

TEST(CameraClipCue, WithoutItsFlagNothingHappensEvenInASetPiece) {
  Cue cue;
  ASSERT_TRUE(cue.Enter(0));
  cue.world.Frames(1);
  cue.SetPiece(true);
  cue.SetPiece(false);
  cue.world.Frames(2);
  EXPECT_FALSE(Shown(cue.world, "Revealed"));
  EXPECT_TRUE(Shown(cue.world, "Covered"));
  EXPECT_FALSE(cue.Playing("CameraCueClip"));
  EXPECT_FALSE(cue.Playing("CueFollowClip"));
  EXPECT_FALSE(Player(cue.world)->scriptedControl);
}

TEST(CameraClipCue, TheFlagSwapsAtStartAndAfterTheSetPieceTheFollowStepsHoldThePlayerEveryFrame) {
  Cue cue;
  ASSERT_TRUE(cue.Enter(1));
  cue.world.Frames(1);
  EXPECT_TRUE(Shown(cue.world, "Revealed"));
  EXPECT_FALSE(Shown(cue.world, "Covered"));
  EXPECT_TRUE(cue.Playing("CameraCueClip"));

  cue.SetPiece(true);
  cue.world.Frames(2);
  EXPECT_FALSE(Player(cue.world)->scriptedControl);  // not while the set piece runs
  EXPECT_FALSE(cue.Playing("CueFollowClip"));
  cue.SetPiece(false);
  EXPECT_TRUE(Player(cue.world)->scriptedControl);
  EXPECT_TRUE(cue.Playing("CueFollowClip"));
  EXPECT_TRUE(cue.world.Logged("The camera cue holds the player"));

  Player(cue.world)->scriptedControl = false;  // as an unlock of locked controls leaves it
  cue.world.Frames(1);
  EXPECT_TRUE(Player(cue.world)->scriptedControl);  // held again by the next frame
}

TEST(CameraClipCue, FinishingClearsTheCarrierTheNamedObjectAndTheMusicAndThePlayerIsSentAway) {
  Cue cue;
  // The flag stays 0: finishing is called from outside and does its work without the cue having
  // started.
  ASSERT_TRUE(cue.Enter(0));
  cue.world.Frames(1);
  const Ref<AudioSource> musicA = cue.world.Find("MusicObjectA")->GetComponent<AudioSource>();
  // Moved off 1 beforehand, so the later check shows a reset and not the untouched default.
  musicA->SetPitch(0.4f);
  Call(cue.world.Find("Director"), "CameraClipCue", "FinishCue");
  cue.world.Frames(1);
  EXPECT_FALSE(GameObject::Find("CarrierActiveName"));
  EXPECT_FALSE(GameObject::Find("CueRemovedObjectB"));
  EXPECT_TRUE(cue.world.Logged("The camera cue removes CueRemovedObjectB"));
  EXPECT_FALSE(Shown(cue.world, "Curtain"));
  EXPECT_FLOAT_EQ(musicA->pitch(), 1.0f);
  EXPECT_FALSE(musicA->clip());
  EXPECT_FALSE(cue.world.Find("MusicObjectB")->GetComponent<AudioSource>()->clip());

  Call(cue.world.Find("Director"), "CameraClipCue", "FinishCue");  // nothing left to remove
  EXPECT_TRUE(cue.world.Logged("The camera cue removes null"));

  Walk(cue.world, -20, 3);
  Call(cue.world.Find("Director"), "CameraClipCue", "SendPlayerAway");
  // The y of 3 given to Walk survives while x jumps to 1000.
  EXPECT_EQ(Player(cue.world)->transform()->position(), Vector3(1000, 3, 9));
}

}  // namespace
