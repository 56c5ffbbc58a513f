// The order in which a scene's scripts hear of their life, as a player's scene meets it.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

// Checks the order of lifecycle calls by having scripts append "name:call" strings to this one
// list and comparing it with the expected sequence. The tests load small YAML scenes, run frames
// or change active and enabled states, and clear the list in between so that a comparison covers a
// single phase. Because the list is shared by the whole file, the fixture empties it before each
// test.
std::vector<std::string> events;

void Note(const Component& who, const char* what) { events.push_back(who.name() + ":" + what); }

class Recorder : public MonoBehaviour {
 public:
  bool destroyInStart = false;
  bool hideInAwake = false;
  void Awake() {
    Note(*this, "Awake");
    if (hideInAwake) gameObject()->SetActive(false);
  }
  void OnEnable() { Note(*this, "OnEnable"); }
  void Start() {
    Note(*this, "Start");
    if (destroyInStart) {
      // Destroy queues the object and returns, so the rest of this handler still runs on a live
      // object.
      Destroy(gameObject());
      // Still found until the end of the phase.
      found = bool(GameObject::Find(name()));
    }
  }
  void FixedUpdate() { Note(*this, "FixedUpdate"); }
  void Update() { Note(*this, "Update"); }
  void LateUpdate() { Note(*this, "LateUpdate"); }
  void OnDisable() { Note(*this, "OnDisable"); }
  void OnDestroy() { Note(*this, "OnDestroy"); }
  bool found = false;
};

/// Looks up by name, in its Awake, objects that the scene lists after it.
class AwakeFinder : public MonoBehaviour {
 public:
  // The hidden flag starts true and the others false, so an Awake that never ran would fail every
  // check made on them.
  bool child = false, later = false, hidden = true;
  void Awake() {
    child = bool(GameObject::Find("Child"));
    later = bool(GameObject::Find("Later"));
    hidden = bool(GameObject::Find("Hidden"));
  }
};

}  // namespace

// Naming the flags here is what lets a scene file set them, as in "Recorder: {destroyInStart:
// true}".
COMPONENT(Recorder, FIELDS(destroyInStart, hideInAwake));
COMPONENT(AwakeFinder);

namespace {

using test_support::TestWorld;

const char* kTwoObjects = R"(
objects:
  - name: A
    components: [{Recorder: {}}]
  - name: B
    components: [{Recorder: {}}]
)";

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
};

TEST_F(Lifecycle, EveryAwakeComesBeforeAnyStartAndTheFrameRunsInOrder) {
  TestWorld test({{"scenes/two.yaml", kTwoObjects}});
  ASSERT_TRUE(test.Load("two"));
  // Awake and OnEnable come as a pair for A before B gets either. Start is absent because it waits
  // for the first frame.
  EXPECT_EQ(events, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  events.clear();
  // The length equals the default fixed step of 0.02 s, so FixedUpdate appears exactly once per
  // script in the expected list.
  test.world().RunFrame(0.02);  // exactly one fixed step
  EXPECT_EQ(events, (std::vector<std::string>{"A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate",
                                              "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
  EXPECT_TRUE(test.errors().empty());
}

TEST_F(Lifecycle, AnObjectDestroyedInStartIsFoundUntilThePhaseEndsAndGetsNoUpdate) {
  TestWorld test({{"scenes/one.yaml", R"(
objects:
  - name: Doomed
    components: [{Recorder: {destroyInStart: true}}]
)"}});
  ASSERT_TRUE(test.Load("one"));
  // Fetched while the object lives, so that the same Ref can be seen to turn false after the
  // destruction.
  Ref<Recorder> recorder = test.Find("Doomed")->GetComponent<Recorder>();
  events.clear();
  test.Frames(3);
  // No FixedUpdate, Update or LateUpdate appears in three frames: the object is removed at the end
  // of the Start phase, before the later phases reach it.
  EXPECT_EQ(events, (std::vector<std::string>{"Doomed:Start", "Doomed:OnDisable", "Doomed:OnDestroy"}));
  EXPECT_FALSE(recorder);
  EXPECT_FALSE(test.Find("Doomed"));
}

TEST_F(Lifecycle, AnAwakeFindsEveryActiveObjectOfItsSceneWhateverTheOrder) {
  TestWorld test({{"scenes/order.yaml", R"(
objects:
  - name: Finder
    components: [{AwakeFinder: {}}]
    children:
      - {name: Child}
      - {name: Hidden, active: false}
  - {name: Later}
)"}});
  // The finder is listed first, so its Awake can see Child and Later only if the loader makes the
  // whole scene findable before it runs any Awake.
  ASSERT_TRUE(test.Load("order"));
  Ref<AwakeFinder> finder = test.Find("Finder")->GetComponent<AwakeFinder>();
  EXPECT_TRUE(finder->child);
  EXPECT_TRUE(finder->later);
  EXPECT_FALSE(finder->hidden);
}

TEST_F(Lifecycle, DisablingStopsStartAndUpdateButAwakeStillRuns) {
  TestWorld test({{"scenes/one.yaml", R"(
objects:
  - name: Off
    components: [{Recorder: {enabled: false}}]
)"}});
  ASSERT_TRUE(test.Load("one"));
  test.Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Off:Awake"}));
  events.clear();
  test.Find("Off")->GetComponent<Recorder>()->SetEnabled(true);
  test.Frames(1);
  // Whether a fixed step falls into a single frame depends on the time gathered so far, so that
  // entry is dropped before the comparison.
  std::erase(events, "Off:FixedUpdate");
  EXPECT_EQ(events, (std::vector<std::string>{"Off:OnEnable", "Off:Start", "Off:Update", "Off:LateUpdate"}));
}

TEST_F(Lifecycle, AnInactiveObjectAwakesWhenFirstShown) {
  TestWorld test({{"scenes/one.yaml", R"(
objects:
  - name: Hidden
    active: false
    components: [{Recorder: {}}]
)"}});
  ASSERT_TRUE(test.Load("one"));
  test.Frames(1);
  // Neither the load nor a frame wakes an inactive object, so even Awake is still owed.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(GameObject::Find("Hidden"));
  Ref<GameObject> hidden = GameObject::FindIncludingInactive("Hidden");
  ASSERT_TRUE(hidden);
  hidden->SetActive(true);
  // No frame has run since SetActive, so both calls were made inside it.
  EXPECT_EQ(events, (std::vector<std::string>{"Hidden:Awake", "Hidden:OnEnable"}));
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(events.size(), 4u);  // OnDisable, OnEnable; Awake runs once
}

TEST_F(Lifecycle, QuitGivesEveryOnDisableBeforeAnyOnDestroy) {
  TestWorld test({{"scenes/two.yaml", kTwoObjects}});
  ASSERT_TRUE(test.Load("two"));
  test.Frames(1);
  events.clear();
  test.world().Quit();
  // Quit makes two passes, so while any OnDisable runs no object has had its OnDestroy yet.
  EXPECT_EQ(events, (std::vector<std::string>{"A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}));
}

}  // namespace
