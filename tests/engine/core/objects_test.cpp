// Checked refs, script errors, cloning and finding, as scripts meet them.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

// Exercises the object model as scripts use it: checked references, errors raised in handlers,
// cloning, lookup by name and tag, messages and parenting. Holder and Counter keep their results
// in registered fields, so the same members can be filled from a prefab, copied into a clone and
// read by a test. Calls by name go through the operations registered for Counter. Destroy and
// script updates take effect when frames run, so the tests step the world before they look at
// those results.
class Holder : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  Ref<Holder> partner;
  List<int> numbers;
  int updates = 0;
  int afterError = 0;
  void Update() {
    // Counted before the line that can raise, while afterError is counted behind it, so the two
    // numbers show how far the handler got.
    ++updates;
    target->SetActive(true);  // raises when target is unset
    ++afterError;
  }
};

class Counter : public MonoBehaviour {
 public:
  int hits = 0;
  // Stays -1 as long as Awake has not run, which tells a stored prefab from a live clone.
  // Otherwise it holds the value hits had at that moment.
  int awakeHits = -1;
  void Awake() { awakeHits = hits; }
  void Hit(int amount) { hits += amount; }
  int Twice(int value) { return value * 2; }
};

}  // namespace

COMPONENT(Holder, FIELDS(target, partner, numbers, updates, afterError));
COMPONENT(Counter, FIELDS(hits, awakeHits), OPERATIONS(Hit, Twice));

namespace {

using test_support::TestWorld;

TEST(Refs, TestFalseWhenUnsetOrDestroyedAndRaiseWhenUsed) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Thing");
  Ref<GameObject> unset;
  EXPECT_TRUE(object);
  EXPECT_FALSE(unset);
  EXPECT_THROW(unset->SetActive(false), NullReferenceException);
  Destroy(object);
  EXPECT_TRUE(object);  // until the phase ends
  test.Frames(1);
  EXPECT_FALSE(object);
  // A reference to a destroyed object compares equal to one that was never set.
  EXPECT_TRUE(object == unset);
  EXPECT_THROW(object->name(), NullReferenceException);
  Destroy(object);  // twice is harmless
  Destroy(unset);
  test.Frames(1);
  EXPECT_TRUE(test.errors().empty());
}

TEST(Refs, AnErrorEndsOneHandlerKeepsItsWritesAndIsLoggedWithItsPlace) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Keeper");
  Ref<Holder> holder = object->AddComponent<Holder>();
  test.Frames(3);
  // An error ends that one call and does not disable the script: three frames give three calls,
  // three logged errors and an afterError still at 0.
  EXPECT_EQ(holder->updates, 3);
  EXPECT_EQ(holder->afterError, 0);
  ASSERT_EQ(test.errors().size(), 3u);
  EXPECT_NE(test.errors()[0].find("NullReferenceException"), std::string::npos);
  EXPECT_NE(test.errors()[0].find("\"Keeper\", Holder.Update"), std::string::npos) << test.errors()[0];
}

TEST(Refs, ScriptListsRaiseTheIndexError) {
  List<int> numbers{1, 2, 3};
  EXPECT_EQ(numbers[2], 3);
  EXPECT_THROW(numbers[3], IndexOutOfRangeException);
  // A negative index raises too; it does not count from the end.
  EXPECT_THROW(numbers[-1], IndexOutOfRangeException);
  numbers.RemoveAt(0);
  EXPECT_EQ(numbers.Count(), 2);
  // The list now holds 2 and 3, so index 2, valid a moment ago, is one past the end.
  EXPECT_THROW(numbers.RemoveAt(2), IndexOutOfRangeException);
}

TEST(Instantiate, AwakeRunsInsideTheCallStartBeforeTheFirstUpdateAndInnerRefsPointIntoTheClone) {
  // In the prefab "." names its own root and ".:Holder" the Holder on that root, so both
  // references point inside the tree being cloned.
  TestWorld test({{"prefabs/pair.yaml", R"(
objects:
  - name: Pair
    components:
      - Counter: {hits: 2}
      - Holder: {target: ., partner: ".:Holder", numbers: [4, 5]}
    children:
      - name: Child
        components: [{Counter: {hits: 7}}]
)"}});
  Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/pair.yaml");
  ASSERT_TRUE(prefab) << (test.errors().empty() ? "" : test.errors()[0]);
  Ref<GameObject> clone = Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity);
  EXPECT_EQ(clone->name(), "Pair(Clone)");
  // No frame has run since Instantiate, so a value other than -1 means Awake ran inside the call.
  EXPECT_EQ(clone->GetComponent<Counter>()->awakeHits, 2);  // Awake ran with the fields in place
  Ref<Holder> holder = clone->GetComponent<Holder>();
  // References within the prefab must be redirected to the matching parts of the clone. Copied as
  // they are, they would still lead to the prefab.
  EXPECT_TRUE(holder->target == clone);
  EXPECT_TRUE(holder->partner == holder);
  EXPECT_EQ(holder->numbers, (List<int>{4, 5}));
  EXPECT_EQ(clone->transform()->position(), Vector3(1, 2, 3));
  ASSERT_EQ(clone->transform()->childCount(), 1);
  EXPECT_EQ(clone->transform()->GetChild(0)->GetComponent<Counter>()->hits, 7);
  // The stored prefab is no scene object: it is never found and never awakes.
  EXPECT_EQ(prefab->GetComponent<Counter>()->awakeHits, -1);
  EXPECT_TRUE(GameObject::Find("Pair(Clone)") == clone);
  // The clone answers to its suffixed name alone, and the prefab that has the plain name is not
  // searched.
  EXPECT_FALSE(GameObject::Find("Pair"));
}

TEST(Find, SeesActiveObjectsPrefersTheOldestAndFollowsRenames) {
  TestWorld test;
  Ref<GameObject> first = GameObject::Create("Twin");
  Ref<GameObject> second = GameObject::Create("Twin");
  EXPECT_TRUE(GameObject::Find("Twin") == first);
  first->SetActive(false);
  EXPECT_TRUE(GameObject::Find("Twin") == second);
  EXPECT_TRUE(GameObject::FindIncludingInactive("Twin") == first);
  second->SetName("Single");
  // The renamed object must leave its old name behind, and the other Twin is inactive, so nothing
  // fits.
  EXPECT_FALSE(GameObject::Find("Twin"));
  EXPECT_TRUE(GameObject::Find("Single") == second);
  Ref<GameObject> child = GameObject::Create("Hand");
  child->transform()->SetParent(second->transform());
  // A slash leads from a root down to its child. Transform::Find starts below itself, so there the
  // child's name is enough.
  EXPECT_TRUE(GameObject::Find("Single/Hand") == child);
  EXPECT_TRUE(second->transform()->Find("Hand") == child->transform());
  second->SetTag("Player");
  EXPECT_TRUE(GameObject::FindWithTag("Player") == second);
}

TEST(Find, AClonedTaggedObjectIsFoundUnderItsTagAloneAndForgottenOnceDestroyed) {
  TestWorld test;
  Ref<GameObject> original = GameObject::Create("Keeper");
  original->SetTag("Player");
  Ref<GameObject> clone = Instantiate(original, Vector3(0, 0, 0), Quaternion::identity);
  // The clone takes over the tag of its original, so both are listed under Player.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").Count(), 2);
  for (const Ref<GameObject>& untagged : GameObject::FindGameObjectsWithTag("Untagged"))
    EXPECT_FALSE(untagged == clone) << "the clone is still listed under the tag it was made with";
  Destroy(clone);
  test.Frames(1);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").Count(), 1);
  // Objects made after the clone's end are listed beside what remains.
  GameObject::Create("Later");
  EXPECT_TRUE(GameObject::FindWithTag("Untagged"));
}

TEST(Messages, ReachEveryScriptAndWithNoReceiverLogAnErrorAndGoOn) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Target");
  Ref<Counter> a = object->AddComponent<Counter>();
  Ref<Counter> b = object->AddComponent<Counter>();
  // Both Counters on the object get the message, each adding 3 to its own hits.
  object->SendMessage("Hit", 3);
  EXPECT_EQ(a->hits, 3);
  EXPECT_EQ(b->hits, 3);
  object->SendMessage("Missing");
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("Missing"), std::string::npos);
  // With this option a message that nobody takes logs nothing, so the count stays at the one error
  // from before.
  object->SendMessage("Missing", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(test.errors().size(), 1u);
  // Operations are also called by name, with a result.
  const OperationInfo* twice = a->type()->FindOperation("Twice");
  Value argument = 21;
  // The operation is given the component and a span of its arguments, here the single value 21,
  // and hands back its result as a Value.
  EXPECT_EQ(twice->invoke(a.Get(), std::span(&argument, 1)), Value(42));
}

TEST(Parents, KeepTheWorldPoseAndRefuseACycle) {
  TestWorld test;
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> child = GameObject::Create("Child");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  child->transform()->SetPosition({10, 0, 5});
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 5));
  // The child lies 5 along world z from the parent. With the parent turned 90 degrees about y, its
  // local x axis points along world -z, so the same offset reads as -5 on local x.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(-5, 0, 0));
  // The child already hangs below the parent, so this would close a loop. The call is refused with
  // one error and the parent stays a root.
  parent->transform()->SetParent(child->transform());
  EXPECT_FALSE(parent->transform()->parent());
  EXPECT_EQ(test.errors().size(), 1u);
}

}  // namespace
