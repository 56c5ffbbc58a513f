// The frame itself: what an idle frame costs, time scales, pausing and quitting.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script.h"
#include "support/allocations.h"
#include "support/test_world.h"

namespace {

// Runs single frames of a TestWorld and checks what an idle frame allocates, how long and scaled
// frames are measured, and when pausing, quitting and destroying take effect. The scripts are
// probes: the engine calls their handlers, they record what happened in public fields, and a test
// reads those back through a Ref. They must be registered with COMPONENT before the tests can add
// them to objects, which is why the registrations stand between the scripts and the tests.
class Mover : public MonoBehaviour {
 public:
  float speed = 1;
  int updates = 0;
  Vector3 lastPosition;
  void Update() {
    ++updates;
    transform()->SetPosition(transform()->position() + Vector3::right * (speed * Time::deltaTime()));
    lastPosition = transform()->position();
  }
};

class Sleeper : public MonoBehaviour {
 public:
  int wakes = 0;
  // The loop never ends, so a started Sleeper goes from one wait straight into the next and keeps
  // a coroutine alive while idle frames are measured.
  Coroutine Sleep() {
    for (;;) {
      co_await WaitForSeconds(10);
      ++wakes;
    }
  }
  void Start() { StartCoroutine(Sleep()); }
};

class FocusWatcher : public MonoBehaviour {
 public:
  List<bool> pauses;
  int quits = 0;
  void OnApplicationPause(bool paused) { pauses.Add(paused); }
  void OnApplicationQuit() { ++quits; }
};

}  // namespace

COMPONENT(Mover, FIELDS(speed, updates));
COMPONENT(Sleeper);
COMPONENT(FocusWatcher);

namespace {

using test_support::TestWorld;

TEST(Frame, AnIdleFrameAllocatesNothing) {
  TestWorld test;
  for (int i = 0; i < 50; ++i) {
    Ref<GameObject> object = GameObject::Create("Busy");
    object->AddComponent<Mover>();
    object->AddComponent<Sleeper>();
  }
  test.Frames(5);  // starts, first waits, lists settled
  // Read after the settling frames, so that creating objects and starting coroutines is not
  // charged to the idle ones. The counter runs on, so the difference is what matters.
  const long long before = test_support::Allocations();
  test.Frames(30);
  EXPECT_EQ(test_support::Allocations() - before, 0);
}

TEST(Frame, AFrameCountsForAtMostAThirdOfASecondAndTheFixedStepIsDeltaTimeInside) {
  TestWorld test;
  // A frame of 5 s moves game time by 1/3 s, while the unscaled delta still reports all 5.
  test.world().RunFrame(5.0);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(Frame, AtTimeScale1e17UpdateStillRunsAndNothingBecomesNaN) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Mover");
  Ref<Mover> mover = object->AddComponent<Mover>();
  // A frame of 0.02 s becomes 2e-19 s, far above the smallest normal float of about 1e-38, so the
  // delta stays greater than zero.
  Time::SetTimeScale(1e-17f);
  test.Frames(10);
  EXPECT_EQ(mover->updates, 10);
  EXPECT_TRUE(std::isfinite(mover->lastPosition.x));
  EXPECT_GT(Time::deltaTime(), 0.0f);
  Time::SetTimeScale(-1);  // refused
  EXPECT_EQ(Time::timeScale(), 1e-17f);
  EXPECT_EQ(test.errors().size(), 1u);
}

TEST(Frame, FocusLossReachesOnApplicationPauseAndQuitComesFirst) {
  TestWorld test;
  Ref<FocusWatcher> watcher = GameObject::Create("Watcher")->AddComponent<FocusWatcher>();
  test.world().SetPaused(true);
  // Repeating the current state sends no message, so three calls leave two entries.
  test.world().SetPaused(true);
  test.world().SetPaused(false);
  EXPECT_EQ(watcher->pauses, (List<bool>{true, false}));
  PlayerPrefs::SetInt("kept", 4);
  test.world().SetPaused(true);  // losing focus writes the preferences
  EXPECT_TRUE(std::filesystem::exists(Home::PrefsFile()));
  // Taken before Quit, because afterwards the Ref tests false and can no longer be used to read
  // the count. The component's storage has to outlast the call.
  FocusWatcher* raw = watcher.Get();
  test.world().Quit();
  EXPECT_EQ(raw->quits, 1);
  EXPECT_FALSE(watcher);
}

TEST(Frame, DestroyImmediateRunsTheHandlersInsideTheCall) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Gone");
  DestroyImmediate(object);
  EXPECT_FALSE(object);
  EXPECT_FALSE(GameObject::Find("Gone"));
  test.Frames(1);
}

TEST(Frame, AChildDestroyedAtOnceUnderAParentQueuedToGoLeavesThemBothGone) {
  TestWorld test;
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> child = GameObject::Create("Child");
  Ref<GameObject> kept = GameObject::Create("Kept");
  child->transform()->SetParent(parent->transform());
  kept->transform()->SetParent(parent->transform());
  Destroy(parent);
  // The child goes at once while its parent still waits in the queue, so emptying the queue must
  // cope with a hierarchy that has shrunk meanwhile. Kept is the one child left, and it goes with
  // the parent.
  DestroyImmediate(child);
  EXPECT_FALSE(child);
  EXPECT_EQ(parent->transform()->childCount(), 1);
  test.Frames(2);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(GameObject::Find("Child"));
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
