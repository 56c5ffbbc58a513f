// Clips on the legacy Animation: eased keys, events, play and restart, speeds and wrap modes, bad files.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

// The target of the curves and events below. One field of each kind is keyed: a float that blends,
// a float that steps, one part of a vector, and a bool.
class ClipDial : public MonoBehaviour {
 public:
  float value = 0;
  float step = 0;
  // The three parts differ from each other and from zero, so a curve on offset.y that also wrote x
  // or z would be noticed.
  Vector3 offset = Vector3(7, 8, 9);
  bool lit = false;
  List<int> marks;
  void Mark(int n) { marks.Add(n); }
};

}  // namespace

// The list marks is not among the fields, so a curve on ClipDial.marks is refused with "no field
// marks", as the last test expects.
COMPONENT(ClipDial, FIELDS(value, step, offset, lit), OPERATIONS(Mark));

namespace {

using test_support::TestWorld;

// The word on a key shapes the stretch that follows it: "in" on the key at 1 s eases the way from
// 10 to 20. No length is given, so the last key, at 4 s, sets it.
constexpr const char* kEasedClip = R"(
curves:
  - property: ClipDial.value
    keys: [[0, 0], [1, 10, in], [2, 20, out], [3, 30, inOut], [4, 40]]
  - property: ClipDial.step
    keys: [[0, 1, step], [2, 5]]
  - property: ClipDial.offset.y
    keys: [[0, 0], [4, 4]]
  - property: ClipDial.lit
    keys: [[0, false], [3, true]]
)";

// Automatic play is off, so that each test picks the moment and the time at which the clip starts.
constexpr const char* kDialScene = R"(
objects:
  - name: Dial
    components:
      - ClipDial: {}
      - Animation: {clip: animation/eased.clip.yaml, playAutomatically: false}
)";

TEST(Clips, EasedKeysGiveTheirCurveAtKnownTimes) {
  TestWorld test({{"animation/eased.clip.yaml", kEasedClip}, {"scenes/dial.yaml", kDialScene}});
  ASSERT_TRUE(test.Load("dial")) << test.errors()[0];
  Ref<Animation> animation = test.Find("Dial")->GetComponent<Animation>();
  Ref<ClipDial> dial = test.Find("Dial")->GetComponent<ClipDial>();
  ASSERT_FLOAT_EQ(animation->clip()->length(), 4.0f);
  struct Case {
    float time, value, step, offsetY;
    bool lit;
  };
  // linear 0..10; in: 10 + 10·t²; out: 20 + 10·(1 − (1 − t)²); inOut: 2t² then mirrored; step holds.
  for (const Case& c :
       {Case{0.5f, 5, 1, 0.5f, false}, Case{1.5f, 12.5f, 1, 1.5f, false}, Case{2.5f, 27.5f, 5, 2.5f, false},
        Case{3.25f, 31.25f, 5, 3.25f, true}, Case{3.75f, 38.75f, 5, 3.75f, true}, Case{4, 40, 5, 4, true}}) {
    // Play takes a fraction of the clip's length, hence the division by 4, and writes the fields
    // at once, with no frame run. At 1.5 s value is 10 + 10 × 0.25 = 12.5, and at 3.75 s it is 30
    // + 10 × (1 − 2 × 0.0625) = 38.75.
    ASSERT_TRUE(animation->Play("eased", c.time / 4));
    EXPECT_NEAR(dial->value, c.value, 1e-4) << c.time;
    EXPECT_EQ(dial->step, c.step) << c.time;
    EXPECT_NEAR(dial->offset.y, c.offsetY, 1e-5) << c.time;
    EXPECT_EQ(dial->offset.x, 7) << "a keyed part leaves the others";
    EXPECT_EQ(dial->offset.z, 9);
    // A bool cannot blend: it holds false up to the key at 3 s and is true from there.
    EXPECT_EQ(dial->lit, c.lit) << c.time;
  }
  EXPECT_TRUE(test.errors().empty());
}

// The third event lies on the very end of a looping clip, the place where one round's end and the
// next one's start meet. It must be heard once there, neither lost nor doubled.
constexpr const char* kTickClip = R"(
wrapMode: Loop
length: 1
curves:
  - property: ClipDial.value
    keys: [[0, 0], [1, 1]]
events:
  - {time: 0.25, call: Mark, arg: 1}
  - {time: 0.5, call: Mark, arg: 2}
  - {time: 1, call: Mark, arg: 3}
)";

TEST(Clips, EventsFireOncePerCrossingAlsoWhenAFrameJumpsSeveral) {
  TestWorld test({{"animation/tick.clip.yaml", kTickClip}, {"scenes/tick.yaml", R"(
objects:
  - name: Dial
    components:
      - ClipDial: {}
      - Animation: {clip: animation/tick.clip.yaml}
)"}});
  ASSERT_TRUE(test.Load("tick")) << test.errors()[0];
  Ref<ClipDial> dial = test.Find("Dial")->GetComponent<ClipDial>();
  Ref<Animation> animation = test.Find("Dial")->GetComponent<Animation>();
  EXPECT_TRUE(animation->IsPlaying("tick")) << "plays automatically";
  test.Frames(30);  // half a second
  // The second event, at 0.5 s, falls just on the end of the 30th frame and already counts as
  // passed.
  EXPECT_EQ(dial->marks, (List<int>{1, 2}));
  test.Frames(30);
  EXPECT_EQ(dial->marks, (List<int>{1, 2, 3}));
  dial->marks.Clear();
  // A frame of 1/3 s at speed 6 plays two whole rounds: every event twice, in order.
  animation->operator[]("tick")->SetSpeed(6);
  // 1/3 s × 6 = 2 s of play, from the end of the first round to the end of the third. The event on
  // the seam where it starts was already heard and does not come first again.
  test.world().RunFrame(1.0 / 3.0);
  EXPECT_EQ(dial->marks, (List<int>{1, 2, 3, 1, 2, 3}));
  // Disabled scripts still get their events.
  dial->SetEnabled(false);
  dial->marks.Clear();
  // At speed 6 this frame plays 6/24 = 0.25 s, just up to the first event.
  test.world().RunFrame(1.0 / 24.0);  // a quarter round
  EXPECT_EQ(dial->marks, (List<int>{1}));
  EXPECT_TRUE(test.errors().empty());
}

TEST(Clips, PlayGoesOnPlayWithATimeRestartsAndTimeOneShowsTheEnd) {
  TestWorld test({{"animation/eased.clip.yaml", kEasedClip},
                  {"animation/tick.clip.yaml", kTickClip},
                  {"scenes/dial.yaml", R"(
objects:
  - name: Dial
    components:
      - ClipDial: {}
      - Animation: {clips: [animation/eased.clip.yaml, animation/tick.clip.yaml], playAutomatically: false}
)"}});
  ASSERT_TRUE(test.Load("dial")) << test.errors()[0];
  Ref<Animation> animation = test.Find("Dial")->GetComponent<Animation>();
  Ref<ClipDial> dial = test.Find("Dial")->GetComponent<ClipDial>();
  EXPECT_FALSE(animation->isPlaying());
  ASSERT_TRUE(animation->Play("eased"));
  test.Frames(60);
  EXPECT_NEAR(animation->operator[]("eased")->time(), 1.0f, 1e-4);
  animation->Play("eased");  // already playing: goes on
  test.Frames(30);
  EXPECT_NEAR(animation->operator[]("eased")->time(), 1.5f, 1e-4);
  // A quarter of 4 s is 1 s, where the curve has its key of 10.
  animation->Play("eased", 0.25f);  // with a time: restarts there
  EXPECT_NEAR(animation->operator[]("eased")->time(), 1.0f, 1e-4);
  EXPECT_NEAR(dial->value, 10.0f, 1e-4);
  animation->Play("eased", 1);
  EXPECT_NEAR(dial->value, 40.0f, 1e-4) << "time 1 shows the last frame at once";
  // Playing another clip stops the first; a Once clip stops at its end and keeps the last frame.
  animation->Play("tick");
  EXPECT_FALSE(animation->IsPlaying("eased"));
  animation->Play("eased");
  // Half a second more than the clip's 4 s, so it is sure to have reached its end and stopped.
  test.Seconds(4.5);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(dial->value, 40.0f, 1e-4);
  EXPECT_FALSE(animation->Play("missing"));
  EXPECT_TRUE(test.Logged("has no clip missing"));
  // Looking up an unknown clip gives a null reference, while playing it returns false and logs.
  EXPECT_FALSE(animation->operator[]("missing"));
}

TEST(Clips, SpeedZeroHoldsNegativePlaysBackAndWrapModesShapeTime) {
  TestWorld test({{"animation/eased.clip.yaml", kEasedClip}, {"scenes/dial.yaml", kDialScene}});
  ASSERT_TRUE(test.Load("dial")) << test.errors()[0];
  Ref<Animation> animation = test.Find("Dial")->GetComponent<Animation>();
  Ref<ClipDial> dial = test.Find("Dial")->GetComponent<ClipDial>();
  Ref<AnimationState> state = animation->operator[]("eased");
  // An eighth of 4 s. The first stretch is linear at 10 a second, so value is 5 here.
  animation->Play("eased", 0.125f);  // 0.5 s
  state->SetSpeed(0);
  test.Frames(30);
  EXPECT_NEAR(dial->value, 5.0f, 1e-4);
  state->SetSpeed(-1);
  test.Frames(15);  // back to 0.25 s
  EXPECT_NEAR(state->time(), 0.25f, 1e-4);
  EXPECT_NEAR(dial->value, 2.5f, 1e-3);
  test.Frames(30);  // past the start: a Once clip stops there
  // A Once clip ends at whichever end it runs into, here the start, and leaves the first key's
  // value behind.
  EXPECT_FALSE(state->enabled());
  EXPECT_NEAR(dial->value, 0.0f, 1e-4);

  struct Case {
    WrapMode mode;
    float seconds, value;
    bool playing;
  };
  // After 5 s of a 4 s clip: a loop is 1 s into its second round, ping-pong 1 s on its way back, a
  // clamped clip holds its end.
  for (const Case& c : {Case{WrapMode::Loop, 5, 10, true}, Case{WrapMode::PingPong, 5, 30, true},
                        Case{WrapMode::ClampForever, 5, 40, true}, Case{WrapMode::Once, 5, 40, false}}) {
    // Stopping comes first because Play on a clip that still plays goes on from where it is.
    // Without it, the rounds after the looping modes would not start from zero.
    animation->Stop();
    animation->SetWrapMode(c.mode);
    // The speed is still −1 from the steps above and would play the clip backwards.
    state->SetSpeed(1);
    animation->Play("eased");
    test.Seconds(c.seconds);
    // Loop is at 5 − 4 = 1 s, so 10. Ping-pong is at 4 − 1 = 3 s, so 30. The other two hold the
    // last key's 40 and differ only in whether the state stays enabled.
    EXPECT_NEAR(dial->value, c.value, 0.05f) << int(c.mode);
    EXPECT_EQ(state->enabled(), c.playing) << int(c.mode);
  }
}

TEST(Clips, HidingRewindsAndPlayingAutomaticallyStartsAgain) {
  TestWorld test({{"animation/tick.clip.yaml", kTickClip}, {"scenes/tick.yaml", R"(
objects:
  - name: Dial
    components:
      - ClipDial: {}
      - Animation: {clip: animation/tick.clip.yaml}
)"}});
  ASSERT_TRUE(test.Load("tick")) << test.errors()[0];
  Ref<GameObject> object = test.Find("Dial");
  Ref<AnimationState> state = object->GetComponent<Animation>()->operator[]("tick");
  test.Frames(20);
  object->GetComponent<Animation>()->SetEnabled(false);
  test.Frames(20);
  EXPECT_NEAR(state->time(), 20.0f / 60, 1e-4) << "disabling pauses";
  object->GetComponent<Animation>()->SetEnabled(true);
  object->SetActive(false);
  EXPECT_FALSE(state->enabled());
  // The scene leaves playAutomatically at its default, which starts the clip again as soon as the
  // object is shown. No frame has run since, so its time must be exactly 0.
  object->SetActive(true);
  EXPECT_TRUE(state->enabled());
  EXPECT_EQ(state->time(), 0.0f);
}

TEST(Clips, AMissingOrDamagedFileIsOneErrorNamingIt) {
  struct Case {
    // Null stands for a file that is not written at all, so the missing file goes through the same
    // checks as the damaged ones.
    const char* clip;
    const char* fragment;
  };
  for (const Case& c :
       {Case{nullptr, "animation/swing.clip.yaml"},
        Case{"curves:\n  - property: ClipDial.value\n    keys: [[0, 0], [1]]\n",
             "animation/swing.clip.yaml:3"},
        Case{"curves:\n  - property: Nothing.value\n    keys: [[0, 0]]\n", "unknown component Nothing"},
        Case{"curves:\n  - property: ClipDial.marks\n    keys: [[0, 0]]\n", "no field marks"},
        Case{"curves: [ {property: \n", "animation/swing.clip.yaml"}}) {
    TestWorld test({{"scenes/swing.yaml", R"(
objects:
  - name: Dial
    components:
      - ClipDial: {}
      - Animation: {clip: animation/swing.clip.yaml}
)"}});
    if (c.clip) test.Write("animation/swing.clip.yaml", c.clip);
    EXPECT_FALSE(test.Load("swing"));
    ASSERT_EQ(test.errors().size(), 1u) << c.fragment;
    EXPECT_NE(test.errors()[0].find(c.fragment), std::string::npos) << test.errors()[0];
    // A scene that fails to load leaves none of its objects behind.
    EXPECT_FALSE(test.Find("Dial"));
  }
}

}  // namespace
