// The Animator: states and transitions, parameters and triggers, layers, state behaviours, root motion.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

// The clips and the controller reach this class by name only: curves write Gate.lift and
// Gate.tilt, and a clip event calls Clank, which keeps its argument in heard so that a test can
// check which events came and in what order.
class Gate : public MonoBehaviour {
 public:
  float lift = 0;
  float tilt = 0;
  List<std::string> heard;
  void Clank(std::string what) { heard.Add(what); }
};

/// Counts the states entered, and resets a trigger there, as scene behaviours do.
class EnterCounter : public StateMachineBehaviour {
 public:
  std::string resetTrigger;
  // One list serves all instances, since each state that names the behaviour may have its own. It
  // also outlives a test, so a test that compares it must clear it before loading the scene.
  static inline std::vector<std::string> entered;
  void OnStateEnter(Ref<Animator> animator, AnimatorStateInfo info, int layer) override {
    entered.push_back(info.name + "@" + std::to_string(layer));
    // An empty name means that nothing is to be reset. Opening names Slam here, so a Slam still
    // set when the gate starts to open is dropped and cannot close it again from there.
    if (!resetTrigger.empty()) animator->ResetTrigger(resetTrigger);
  }
};

/// Takes root motion itself, as a character motor does.
class RootTaker : public MonoBehaviour {
 public:
  Vector3 travelled = Vector3::zero;
  int moves = 0;
  void OnAnimatorMove() {
    // The delta is only summed and never applied to the transform, so an object with this script
    // stays where it is while travelled grows.
    travelled += GetComponent<Animator>()->deltaPosition();
    ++moves;
  }
};

}  // namespace

// These are the names that clips and scenes may use as text. A member renamed in the class must be
// renamed here and in the YAML below too.
COMPONENT(Gate, FIELDS(lift, tilt), OPERATIONS(Clank));
// The base named here goes with use as a state behaviour. Gate, registered without it, is refused
// under behaviours in the last test of this file.
COMPONENT(EnterCounter, BASE(engine::StateMachineBehaviour), FIELDS(resetTrigger));
COMPONENT(RootTaker);

namespace {

using test_support::TestWorld;

// Closed holds; Opening lifts 0 → 2 in 1 s and then goes, by exit time, to Open; Slam goes back.
constexpr const char* kGateController = R"(
parameters:
  - {name: Open, type: Trigger}
  - {name: Slam, type: Trigger}
  - {name: Speed, type: Float, default: 0.5}
  - {name: Locked, type: Bool, default: true}
  - {name: Stage, type: Int}
states:
  - name: Closed
    clip: animation/closed.clip.yaml
    behaviours: [{EnterCounter: {}}]
    transitions: [{to: Opening, when: [Open, "!Locked"]}]
  - name: Opening
    clip: animation/opening.clip.yaml
    behaviours: [{EnterCounter: {resetTrigger: Slam}}]
    transitions: [{to: Open, exitTime: 1}]
  - name: Open
    clip: animation/open.clip.yaml
    behaviours: [{EnterCounter: {}}]
anyState:
  - {to: Closed, when: [Slam]}
  - {to: Open, when: ["Stage == 3"]}
)";

// Opening raises lift from 0 to 2 in one second, so lift is twice the normalized time: 0.25 gives
// 0.5. The closed and open clips have a single key each, hold lift at 0 and 2, and last just one
// frame of 1/60 s.
TestWorld GateWorld() {
  return TestWorld({{"animation/closed.clip.yaml", "curves: [{property: Gate.lift, keys: [[0, 0]]}]\n"},
                    {"animation/opening.clip.yaml",
                     "curves: [{property: Gate.lift, keys: [[0, 0], [1, 2]]}]\n"
                     "events: [{time: 0.5, call: Clank, arg: half}]\n"},
                    {"animation/open.clip.yaml", "curves: [{property: Gate.lift, keys: [[0, 2]]}]\n"},
                    {"animation/gate.controller.yaml", kGateController},
                    {"scenes/gate.yaml", R"(
objects:
  - name: Gate
    components:
      - Gate: {}
      - Animator: {controller: animation/gate.controller.yaml}
)"}});
}

std::string StateOf(const Ref<Animator>& animator, int layer = 0) {
  return animator->GetCurrentAnimatorStateInfo(layer).name;
}

TEST(Animator, TransitionsByTriggerConditionsAndExitTime) {
  TestWorld test = GateWorld();
  EnterCounter::entered.clear();
  // The streamed message is evaluated only when the assertion fails, so errors()[0] is not touched
  // after a good load, when the list is empty.
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  Ref<Gate> gate = test.Find("Gate")->GetComponent<Gate>();
  test.Frames(2);
  EXPECT_EQ(StateOf(animator), "Closed");
  EXPECT_EQ(EnterCounter::entered, (std::vector<std::string>{"Closed@0"}));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  // The message is the name of an Animator method, and its argument the name of a parameter.
  test.Find("Gate")->SendMessage("SetTrigger",
                                 Value("Open"));  // parameters by name, as scene events set them
  // Closed leaves only when both conditions hold. Locked defaults to true, so "!Locked" fails in
  // each of these frames and the trigger is not used up.
  test.Frames(5);
  EXPECT_EQ(StateOf(animator), "Closed") << "Locked still holds it";
  EXPECT_TRUE(animator->GetBool("Open")) << "an unused trigger stays set";
  animator->SetBool("Locked", false);
  test.Frames(1);
  EXPECT_EQ(StateOf(animator), "Opening");
  EXPECT_FALSE(animator->GetBool("Open")) << "the transition used the trigger";
  // The frame that took the transition left Opening at time 0, so 30 more frames make 0.5 s: lift
  // is 2 × 0.5 = 1, and the event at 0.5 s has just been passed.
  test.Frames(30);
  EXPECT_NEAR(gate->lift, 1.0f, 1e-4);
  EXPECT_EQ(gate->heard, (List<std::string>{"half"}));
  // With the 30 before, this makes 61 frames, one more than the second that exit time 1 needs.
  test.Frames(31);
  EXPECT_EQ(StateOf(animator), "Open") << "by exit time";
  EXPECT_FLOAT_EQ(gate->lift, 2.0f);
  // From any state: a trigger, and an integer test; no transition goes to the state that plays.
  animator->SetTrigger("Slam");
  test.Frames(1);
  EXPECT_EQ(StateOf(animator), "Closed");
  animator->SetInteger("Stage", 3);
  // Stage stays 3 in all three frames, so the any-state condition holds on after Open is reached.
  // The list below still ends in a single Open@0, so the state is not entered again.
  test.Frames(3);
  EXPECT_EQ(StateOf(animator), "Open");
  EXPECT_EQ(EnterCounter::entered,
            (std::vector<std::string>{"Closed@0", "Opening@0", "Open@0", "Closed@0", "Open@0"}));
  EXPECT_TRUE(test.errors().empty());
}

TEST(Animator, PlayGoesOnPlayWithATimeRestartsAndTheTimeCountsOnPastOne) {
  TestWorld test = GateWorld();
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  Ref<Gate> gate = test.Find("Gate")->GetComponent<Gate>();
  animator->Play("Opening");
  EXPECT_EQ(StateOf(animator), "Opening") << "at once";
  test.Frames(30);
  // Without a time, Play on the state that already plays changes nothing: the half second played
  // so far is kept.
  animator->Play("Opening");
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4) << "not restarted";
  // Layer -1 names no particular layer, and the state is found all the same. The pose is written
  // within the call: lift is 2 × 0.25 = 0.5 before another frame runs.
  animator->Play("Opening", -1, 0.25f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);
  EXPECT_NEAR(gate->lift, 0.5f, 1e-4) << "shown at once";
  // The state can also be named with its layer in front. The controller lists its states without
  // layers, and they then belong to one called Base Layer. Time 1 is not wrapped round to 0, which
  // would give lift 0.
  animator->Play("Base Layer.Opening", -1, 1);
  EXPECT_FLOAT_EQ(gate->lift, 2.0f) << "time 1 shows the last frame";
  // A state that does not loop holds its last frame while its time counts on.
  animator->Play("Closed", 0, 0);
  animator->Play("Open");
  test.Frames(60);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 60.0f, 1e-3) << "Open lasts a frame";
  EXPECT_FLOAT_EQ(gate->lift, 2.0f);
  // An unknown state is logged and not thrown, and the state that was playing stays.
  animator->Play("Nowhere");
  EXPECT_TRUE(test.Logged("has no state Nowhere"));
  EXPECT_EQ(StateOf(animator), "Open");
}

TEST(Animator, SpeedZeroHoldsAndANegativeSpeedPlaysBack) {
  TestWorld test = GateWorld();
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  Ref<Gate> gate = test.Find("Gate")->GetComponent<Gate>();
  animator->Play("Opening", 0, 0.5f);
  // Speed 0 keeps the state playing without moving its time, so lift stays at 2 × 0.5 = 1 for the
  // whole half second.
  animator->SetSpeed(0);
  test.Frames(30);
  EXPECT_NEAR(gate->lift, 1.0f, 1e-4);
  animator->SetSpeed(-1);
  // 15 frames back from 0.5 is 0.5 − 15/60 = 0.25.
  test.Frames(15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);
  EXPECT_NEAR(gate->lift, 0.5f, 1e-4);
  // Another half second back gives 0.25 − 0.5 = −0.25. The time itself runs below zero, while the
  // clip is sampled no earlier than its first key. Exit time 1 is not met on the way back, so the
  // state stays Opening.
  test.Frames(30);
  EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(gate->lift, 0.0f) << "held at its first frame";
  EXPECT_EQ(StateOf(animator), "Opening");
}

TEST(Animator, ADampedFloatApproachesLikeACriticallyDampedSpring) {
  TestWorld test = GateWorld();
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  // The parameter starts at its default of 0.5, while the curve worked out below starts from 0.
  animator->SetFloat("Speed", 0);
  // x(t) = 1 − (1 + ωt)·e^(−ωt) with ω = 2 / 0.1 s: 0.594 after 0.1 s, 0.908 after 0.2 s.
  float previous = 0;
  for (int frame = 1; frame <= 12; ++frame) {
    // No frame runs in this loop: the damping moves only by the time step passed in. Six calls of
    // 1/60 s make 0.1 s, where ωt = 2 and the value is 1 − 3·e^(−2) = 0.594.
    animator->SetFloat("Speed", 1, 0.1f, 1.0f / 60);
    const float now = animator->GetFloat("Speed");
    EXPECT_GT(now, previous);
    // Together with the check above, this asks for a value that rises in each step and does not
    // overshoot its target.
    EXPECT_LE(now, 1.0f);
    previous = now;
    if (frame == 6) {
      EXPECT_NEAR(now, 0.594f, 0.01f);
    }
  }
  EXPECT_NEAR(previous, 0.908f, 0.01f);
  animator->SetFloat("Speed", 0.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f) << "undamped";
}

TEST(Animator, HidingResetsStateAndParametersWhileDisablingPauses) {
  TestWorld test = GateWorld();
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<GameObject> object = test.Find("Gate");
  Ref<Animator> animator = object->GetComponent<Animator>();
  animator->Play("Opening");
  animator->SetBool("Locked", false);
  // No transition out of Opening asks for Open, so the trigger is still set when the object is
  // hidden. That lets the last check show that hiding clears it.
  animator->SetTrigger("Open");
  test.Frames(12);
  animator->SetEnabled(false);
  // The 12 frames before made 12/60 = 0.2, and these 12 must add nothing.
  test.Frames(12);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4) << "disabled: paused";
  animator->SetEnabled(true);
  object->SetActive(false);
  // No frame runs between hiding, showing and the checks, so the start state, time 0 and the
  // parameter defaults must be back as soon as the object is active again.
  object->SetActive(true);
  EXPECT_EQ(StateOf(animator), "Closed");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(animator->GetBool("Locked"));
  EXPECT_FALSE(animator->GetBool("Open"));
}

TEST(Animator, AHigherLayerOverridesOnlyWhatItKeys) {
  // Both layers can write tilt: Rise holds it at 5, and Tilt turns it from 0 to 90 in a second.
  // Only the base layer writes lift. Still has no clip, so the upper layer begins by writing
  // nothing.
  TestWorld test({{"animation/rise.clip.yaml",
                   "wrapMode: Loop\ncurves: [{property: Gate.lift, keys: [[0, 0], [1, 1]]},"
                   " {property: Gate.tilt, keys: [[0, 5]]}]\n"},
                  {"animation/tilt.clip.yaml", "curves: [{property: Gate.tilt, keys: [[0, 0], [1, 90]]}]\n"},
                  {"animation/layers.controller.yaml", R"(
layers:
  - name: Base
    states: [{name: Rise, clip: animation/rise.clip.yaml}]
  - name: Upper
    states: [{name: Still}, {name: Tilt, clip: animation/tilt.clip.yaml}]
)"},
                  {"scenes/gate.yaml", R"(
objects:
  - name: Gate
    components:
      - Gate: {}
      - Animator: {controller: animation/layers.controller.yaml}
)"}});
  ASSERT_TRUE(test.Load("gate")) << test.errors()[0];
  Ref<Animator> animator = test.Find("Gate")->GetComponent<Animator>();
  Ref<Gate> gate = test.Find("Gate")->GetComponent<Gate>();
  test.Frames(30);
  EXPECT_NEAR(gate->lift, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(gate->tilt, 5.0f) << "the upper layer's empty state keys nothing";
  animator->Play("Tilt", 1, 0.5f);
  test.Frames(1);
  // Half of 90 is 45, and the one frame since Play adds 90/60 = 1.5.
  EXPECT_NEAR(gate->tilt, 45.0f + 1.5f, 1e-3);
  EXPECT_NEAR(gate->lift, 31.0f / 60, 1e-4) << "still the base layer's";
  EXPECT_EQ(StateOf(animator, 1), "Tilt");
  EXPECT_EQ(animator->layerCount(), 2);
}

TEST(Animator, RootMotionIsAWorldSpaceDeltaThenOnAnimatorMove) {
  const char* files[][2] = {
      {"animation/walk.clip.yaml",
       "wrapMode: Loop\ncurves: [{property: Transform.localPosition.z, keys: [[0, 0], [1, 1]]}]\n"},
      {"animation/walk.controller.yaml", "states: [{name: Walk, clip: animation/walk.clip.yaml}]\n"}};
  // Facing +x (90° about y), a clip that walks 1 along its own z each second.
  for (bool taken : {true, false}) {
    // Each pass needs a world of its own, as the scene differs by the RootTaker line and the
    // walker must start from x = 0 again.
    TestWorld test;
    for (auto& file : files) test.Write(file[0], file[1]);
    test.Write("scenes/walk.yaml", std::string(R"(
objects:
  - name: Walker
    position: [0, 0, 9]
    rotation: [0, 90, 0]
    components:
      - Animator: {controller: animation/walk.controller.yaml, applyRootMotion: true}
)") + (taken ? "      - RootTaker: {}\n" : ""));
    ASSERT_TRUE(test.Load("walk")) << test.errors()[0];
    Ref<GameObject> walker = test.Find("Walker");
    // The clip wraps from z = 1 to z = 0 within these frames. The delta must run on across that
    // seam: 90 steps of 1/60 make 1.5, where plain differences of the curve would leave 0.5.
    test.Frames(90);  // a round and a half
    Ref<Animator> animator = walker->GetComponent<Animator>();
    EXPECT_NEAR(animator->deltaPosition().x, 1.0f / 60, 1e-4);
    EXPECT_NEAR(animator->deltaPosition().z, 0.0f, 1e-4);
    if (taken) {
      Ref<RootTaker> taker = walker->GetComponent<RootTaker>();
      // One call for each frame, the first included.
      EXPECT_EQ(taker->moves, 90);
      EXPECT_NEAR(taker->travelled.x, 1.5f, 1e-3);
      EXPECT_NEAR(walker->transform()->position().x, 0.0f, 1e-5) << "OnAnimatorMove moves it, or not";
    } else {
      // With no OnAnimatorMove on the object, the Animator adds the delta to the transform itself.
      // The curve on localPosition.z is not written as a position, so z stays 9.
      EXPECT_NEAR(walker->transform()->position().x, 1.5f, 1e-3);
      EXPECT_NEAR(walker->transform()->position().z, 9.0f, 1e-4);
    }
  }
}

TEST(Animator, BadControllersAreOneErrorNamingTheFile) {
  struct Case {
    const char* controller;
    // Text that must occur in the single error. It is only part of the message, so the rest of the
    // wording may change.
    const char* fragment;
  };
  for (const Case& c :
       {Case{"states: [{name: A, transitions: [{to: B, exitTime: 1}]}]\n",
             "gate.controller.yaml:1: the layer"},
        Case{"parameters: [{name: P, type: Float}]\nstates: [{name: A, transitions: [{to: A, when: [P]}]}]\n",
             "compared with a number"},
        Case{"states: [{name: A, clip: animation/none.clip.yaml}]\n",
             "unknown asset animation/none.clip.yaml"},
        Case{"states: [{name: A, behaviours: [{Gate: {}}]}]\n", "unknown state behaviour Gate"},
        Case{"states: [{name: A, transitions: [{to: A}]}]\n", "needs a condition or an exit time"}}) {
    TestWorld test({{"animation/gate.controller.yaml", c.controller},
                    {"scenes/gate.yaml",
                     "objects:\n  - name: G\n    components:\n"
                     "      - Animator: {controller: animation/gate.controller.yaml}\n"}});
    EXPECT_FALSE(test.Load("gate"));
    // This must be an ASSERT, because the next line indexes the list. One error exactly also means
    // that a bad controller sets off no further ones.
    ASSERT_EQ(test.errors().size(), 1u) << c.fragment;
    EXPECT_NE(test.errors()[0].find(c.fragment), std::string::npos) << test.errors()[0];
  }
}

}  // namespace
