// Coroutines as long actions meet them: waits, stops and the memory they keep.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

// Runs coroutines frame by frame and checks when they resume, what stops them and whose life they
// depend on. Waiter's coroutines push a word into steps at each stage, and the tests compare that
// list after advancing the world a known number of frames. A coroutine has two objects to tell
// apart: the one whose method it is, and the one StartCoroutine was called on.
class Waiter : public MonoBehaviour {
 public:
  std::vector<std::string> steps;
  float waited = 0;
  Coroutine Wait(float seconds) {
    steps.push_back("begin");
    float start = Time::time();
    co_await WaitForSeconds(seconds);
    waited = Time::time() - start;
    steps.push_back("after wait");
    co_await nullptr;
    steps.push_back("next frame");
  }
  Coroutine Outer() {
    steps.push_back("outer");
    // Waits for the inner coroutine's end, not just its first wait, so "next frame" comes before
    // "outer done".
    co_await StartCoroutine(Wait(0.1f));
    steps.push_back("outer done");
  }
  Coroutine HideSelf() {
    gameObject()->SetActive(false);
    steps.push_back("ran on after hiding");
    co_await nullptr;
    steps.push_back("never");
  }
  Coroutine Fail() {
    co_await nullptr;
    Ref<GameObject> none;
    none->SetActive(true);
    steps.push_back("never");
  }
  Coroutine Forever() {
    for (;;) {
      // Pushed before the wait, so there is one tick inside StartCoroutine and one more each frame
      // after it.
      steps.push_back("tick");
      co_await nullptr;
    }
  }
};

/// Starts a coroutine that is another object's method: it keeps that object's memory.
class Starter : public MonoBehaviour {
 public:
  Ref<Waiter> other;
};

}  // namespace

// Only the names in OPERATIONS can be started by string. Forever is left out, and the last test
// relies on that.
COMPONENT(Waiter, OPERATIONS(Wait, Outer));
COMPONENT(Starter);

namespace {

using test_support::TestWorld;

struct Fixture {
  // Declared first because GameObject::Create below needs the world to exist.
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Waiting");
  Ref<Waiter> waiter = object->AddComponent<Waiter>();
};

TEST(Coroutines, RunToTheFirstWaitInsideStartAndWaitScaledSecondsOfAtLeastAFrame) {
  Fixture f;
  f.waiter->StartCoroutine(f.waiter->Wait(0.5f));
  EXPECT_EQ(f.waiter->steps, (std::vector<std::string>{"begin"}));
  f.test.Frames(29);
  EXPECT_EQ(f.waiter->steps.size(), 1u);
  // 29 frames are 0.483 s, too short. The wait should end on frame 30, but summed frame times can
  // round just under 0.5, so one more frame is allowed.
  for (int i = 0; i < 2 && f.waiter->steps.size() == 1; ++i) f.test.Frames(1);
  ASSERT_EQ(f.waiter->steps.size(), 2u);
  EXPECT_GE(f.waiter->waited, 0.5f - 1e-5f);
  EXPECT_LE(f.waiter->waited, 0.5f + 1.0f / 60);
  f.test.Frames(1);
  EXPECT_EQ(f.waiter->steps.back(), "next frame");

  // A zero wait still lasts a frame.
  f.waiter->steps.clear();
  f.waiter->StartCoroutine(f.waiter->Wait(0));
  EXPECT_EQ(f.waiter->steps.size(), 1u);
  f.test.Frames(1);
  EXPECT_EQ(f.waiter->steps.size(), 2u);
}

TEST(Coroutines, WaitForAnotherToItsEndAndStartByName) {
  Fixture f;
  f.waiter->StartCoroutine("Outer");
  EXPECT_EQ(f.waiter->steps, (std::vector<std::string>{"outer", "begin"}));
  f.test.Seconds(0.5);
  EXPECT_EQ(f.waiter->steps.back(), "outer done");
}

TEST(Coroutines, StopWhenTheirObjectIsHiddenButRunOnToTheNextWaitWhenTheyHideIt) {
  Fixture f;
  f.waiter->StartCoroutine(f.waiter->Forever());
  f.test.Frames(2);
  // One tick at the start and one for each of the two frames.
  EXPECT_EQ(f.waiter->steps.size(), 3u);
  f.object->SetActive(false);
  // Showing the object again does not revive what hiding stopped, so the count stays at 3.
  f.object->SetActive(true);
  f.test.Frames(3);
  EXPECT_EQ(f.waiter->steps.size(), 3u);

  f.waiter->steps.clear();
  f.waiter->StartCoroutine(f.waiter->HideSelf());
  // Shown again so that a coroutine merely paused by hiding would get to push its second word.
  f.object->SetActive(true);
  f.test.Frames(2);
  EXPECT_EQ(f.waiter->steps, (std::vector<std::string>{"ran on after hiding"}));

  // Starting one on a hidden object only warns.
  f.object->SetActive(false);
  f.waiter->StartCoroutine(f.waiter->Forever());
  EXPECT_TRUE(f.test.errors().empty());
  EXPECT_TRUE(f.test.Logged("inactive"));
}

TEST(Coroutines, AnErrorEndsTheCoroutineAndIsLogged) {
  Fixture f;
  f.waiter->StartCoroutine(f.waiter->Fail());
  f.test.Frames(3);
  ASSERT_EQ(f.test.errors().size(), 1u);
  EXPECT_NE(f.test.errors()[0].find("NullReferenceException"), std::string::npos);
  EXPECT_TRUE(f.waiter->steps.empty());
}

TEST(Coroutines, KeepTheMemoryOfTheObjectWhoseMethodTheyAreAfterItIsDestroyed) {
  Fixture f;
  Ref<GameObject> starterObject = GameObject::Create("Starter");
  Ref<Starter> starter = starterObject->AddComponent<Starter>();
  // The coroutine is the waiter's method but belongs to the starter.
  starter->StartCoroutine(f.waiter->Wait(0.2f));
  // The wait of 0.2 s ends on about frame 12, well after this, and the coroutine then writes to
  // waited and steps. That works only if the waiter's memory is still held, even though references
  // to it already test false.
  Destroy(f.object);
  f.test.Frames(30);
  EXPECT_FALSE(f.waiter);
  EXPECT_TRUE(f.test.errors().empty());  // its fields stayed readable; its gameObject tests false
}

TEST(Coroutines, AnotherScriptsCoroutineStartedByNameBelongsToItsStarter) {
  Fixture f;
  Ref<GameObject> starterObject = GameObject::Create("Starter");
  Ref<Starter> starter = starterObject->AddComponent<Starter>();
  // The waiter supplies the method and the argument goes to Wait, but the coroutine lives and ends
  // with the starter.
  starter->StartCoroutine(Ref<Component>(f.waiter), "Wait", 0.1f);
  EXPECT_EQ(f.waiter->steps, (std::vector<std::string>{"begin"}));
  starterObject->SetActive(false);  // the starter's object, not the waiter's, ends it
  f.test.Seconds(0.3);
  EXPECT_EQ(f.waiter->steps.size(), 1u);

  starterObject->SetActive(true);
  f.object->SetActive(false);  // hidden, yet its method runs for the starter
  starter->StartCoroutine(Ref<Component>(f.waiter), "Wait", 0.1f);
  f.test.Seconds(0.3);
  // 0.3 s covers the 0.1 s wait and the extra frame after it.
  EXPECT_EQ(f.waiter->steps.back(), "next frame");

  // An unknown name gives back an empty result and a log entry.
  EXPECT_FALSE(starter->StartCoroutine(Ref<Component>(f.waiter), "Forever"));  // not registered
  EXPECT_TRUE(f.test.Logged("has no such coroutine"));
}

}  // namespace
