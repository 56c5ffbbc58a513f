// Contacts: trigger and collision messages on both sides, the rules of who meets whom, fast bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// Writes down every contact message it hears, as "Handler:Other".
class ContactLog : public MonoBehaviour {
 public:
  // One list for all handlers, in order of arrival, so tests can count a message by its full text.
  std::vector<std::string> heard;
  // Set by OnCollisionEnter alone. Stay and exit leave it as it was, so it still describes the
  // impact long after the bodies have settled.
  Collision lastCollision;
  int Count(const std::string& what) const { return int(std::count(heard.begin(), heard.end(), what)); }
  void OnTriggerEnter(Ref<Collider> other) { heard.push_back("TriggerEnter:" + other->name()); }
  void OnTriggerStay(Ref<Collider> other) { heard.push_back("TriggerStay:" + other->name()); }
  void OnTriggerExit(Ref<Collider> other) { heard.push_back("TriggerExit:" + other->name()); }
  void OnCollisionEnter(Collision c) {
    heard.push_back("CollisionEnter:" + c.gameObject->name());
    lastCollision = c;
  }
  void OnCollisionStay(Collision c) { heard.push_back("CollisionStay:" + c.gameObject->name()); }
  void OnCollisionExit(Collision c) { heard.push_back("CollisionExit:" + c.gameObject->name()); }
};

// Dereferences without a check, so the object must exist and carry a ContactLog. The reference is
// good only while that component lives; do not use it after destroying the object.
ContactLog& LogOf(TestWorld& test, const char* name) { return *test.Find(name)->GetComponent<ContactLog>(); }

void Steps(TestWorld& test, int count) {
  for (int i = 0; i < count; ++i) test.world().RunFrame(0.02);
}

/// Takes its own collider out of the world when something strikes it, as a pot that shatters does.
class DisableOnEnter : public MonoBehaviour {
 public:
  // The collider goes away inside the handler, while the messages for this contact may still be on
  // their way to the other side.
  void OnCollisionEnter(Collision) { GetComponent<Collider>()->SetEnabled(false); }
};

}  // namespace

COMPONENT(ContactLog);
COMPONENT(DisableOnEnter);

namespace {

// The floor's top is at 0.5, so the ball falls one unit before it touches and comes to rest
// centred at 1. Both objects log, which lets a test compare the two sides of one contact.
const char* kDrop = R"(objects:
  - name: Floor
    components:
      - BoxCollider: {size: [20, 1, 20]}
      - ContactLog: {}
  - name: Ball
    position: [0, 2, 0]
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {}
      - ContactLog: {}
)";

TEST(Contacts, ACollisionEntersOnceStaysEveryStepEvenAsleepAndReachesBothSides) {
  TestWorld test({{"scenes/drop.yaml", kDrop}});
  ASSERT_TRUE(test.Load("drop"));
  // Long enough for the ball to land, settle and fall asleep, which the stay counts below depend
  // on.
  test.Seconds(5);
  ContactLog& ball = LogOf(test, "Ball");
  ContactLog& floor = LogOf(test, "Floor");
  EXPECT_EQ(ball.Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(floor.Count("CollisionEnter:Ball"), 1);
  EXPECT_TRUE(test.Find("Ball")->GetComponent<Rigidbody>()->IsSleeping());
  // The count so far depends on when the ball landed, so it serves as a baseline and only the next
  // ten steps are checked exactly.
  const int stays = ball.Count("CollisionStay:Floor");
  Steps(test, 10);
  EXPECT_EQ(ball.Count("CollisionStay:Floor"), stays + 10) << "asleep, it still stays";
  EXPECT_EQ(floor.Count("CollisionStay:Ball"), stays + 10);
  // The ball's view of the floor: its normal points up, out of the floor, and the fall shows.
  const Collision& hit = ball.lastCollision;
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
  // A fall of one unit ends at about sqrt(2 * 9.81) = 4.4 units a second. The sign is positive
  // because, seen from the falling ball, the floor comes up.
  EXPECT_GT(hit.relativeVelocity.y, 3.0f);
  // The field holds the other side's body: empty for the static floor, the ball's Rigidbody in the
  // floor's own message.
  EXPECT_EQ(hit.rigidbody, Ref<Rigidbody>());
  EXPECT_EQ(floor.lastCollision.rigidbody, test.Find("Ball")->GetComponent<Rigidbody>());

  // A teleport parts the pair without either collider being disabled, so here an exit is due, on
  // both sides, after one step.
  test.Find("Ball")->transform()->SetPosition(Vector3(0, 10, 0));
  Steps(test, 1);
  EXPECT_EQ(ball.Count("CollisionExit:Floor"), 1);
  EXPECT_EQ(floor.Count("CollisionExit:Ball"), 1);
}

TEST(Contacts, DisablingHidingOrDestroyingSendsNoExitAndEnablingInsideSendsEnter) {
  TestWorld test({{"scenes/zone.yaml", R"(objects:
  - name: Zone
    components:
      - BoxCollider: {size: [4, 4, 4], isTrigger: true}
      - ContactLog: {}
  - name: Ball
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {useGravity: false}
      - ContactLog: {}
)"}});
  ASSERT_TRUE(test.Load("zone"));
  // Three steps give one enter and two stays, so the step that sends the enter sends no stay as
  // well.
  Steps(test, 3);
  ContactLog& zone = LogOf(test, "Zone");
  EXPECT_EQ(zone.Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(LogOf(test, "Ball").Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(zone.Count("TriggerStay:Ball"), 2);

  Ref<SphereCollider> collider = test.Find("Ball")->GetComponent<SphereCollider>();
  // Disabling ends the overlap silently. The pair is forgotten all the same, which is why enabling
  // the collider in the same place brings a second enter rather than a stay.
  collider->SetEnabled(false);
  Steps(test, 3);
  EXPECT_EQ(zone.Count("TriggerExit:Ball"), 0);
  collider->SetEnabled(true);
  Steps(test, 1);
  EXPECT_EQ(zone.Count("TriggerEnter:Ball"), 2);

  // Hiding the whole object follows the same rule as disabling its collider: no exit, then a fresh
  // enter on return.
  test.Find("Ball")->SetActive(false);
  Steps(test, 2);
  test.Find("Ball")->SetActive(true);
  Steps(test, 1);
  EXPECT_EQ(zone.Count("TriggerEnter:Ball"), 3);
  // From here on just the zone's log is read, since the ball's went with its object.
  Destroy(test.Find("Ball"));
  Steps(test, 3);
  // The count covers the whole test, so it rules out an exit from disabling, hiding and destroying
  // alike.
  EXPECT_EQ(zone.Count("TriggerExit:Ball"), 0);
  EXPECT_TRUE(test.errors().empty());
}

TEST(Contacts, TheSecondSideHearsTheEnterAfterTheFirstTookItsColliderAway) {
  TestWorld test({{"scenes/pot.yaml", R"(objects:
  - name: Pot
    components:
      - BoxCollider: {size: [1, 1, 1]}
      - DisableOnEnter: {}
  - name: Ball
    position: [0, 2, 0]
    components:
      - SphereCollider: {radius: 0.25}
      - Rigidbody: {}
      - ContactLog: {}
)"}});
  ASSERT_TRUE(test.Load("pot"));
  // Two seconds. The ball has 1.25 units to fall and strikes after about 0.5 s, which leaves ample
  // time to drop past the pot once its collider is off.
  Steps(test, 100);
  ContactLog& ball = LogOf(test, "Ball");
  EXPECT_EQ(ball.Count("CollisionEnter:Pot"), 1);
  // The pot has no Rigidbody, so the reference is empty even though the rest of the message
  // arrived.
  EXPECT_FALSE(ball.lastCollision.rigidbody);
  EXPECT_LT(test.Find("Ball")->transform()->position().y, 0);  // fell through the pot once it went
  EXPECT_TRUE(test.errors().empty());
}

TEST(Contacts, WritesAtAnyTimeSendNoFalseEnter) {
  TestWorld test({{"scenes/drop.yaml", kDrop}});
  ASSERT_TRUE(test.Load("drop"));
  test.Seconds(2);
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  Ref<SphereCollider> collider = test.Find("Ball")->GetComponent<SphereCollider>();
  // The ball is already resting on the floor. Each pass changes its mass, radius, material and
  // layer between steps, and the contact must count as the same one throughout. The radius only
  // grows, by at most 0.0009, so the shapes never come apart and an exit would be false.
  for (int i = 0; i < 10; ++i) {
    ball->SetMass(1 + float(i));
    collider->SetRadius(0.5f + 0.0001f * float(i));
    collider->SetSharedMaterial(PhysicMaterial::Create("Rubber"));
    test.Find("Ball")->SetLayer(i % 2);
    Steps(test, 1);
  }
  EXPECT_EQ(LogOf(test, "Ball").Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(LogOf(test, "Ball").Count("CollisionExit:Floor"), 0);
}

// All three objects sit at the origin and overlap fully, so whether a message comes depends on the
// rules alone and not on the geometry.
TEST(Contacts, ATriggerNeedsABodyOnOneSideAndACollisionADynamicBody) {
  TestWorld test({{"scenes/rules.yaml", R"(objects:
  - name: StaticZone
    components:
      - BoxCollider: {size: [2, 2, 2], isTrigger: true}
      - ContactLog: {}
  - name: StaticBlock
    components:
      - BoxCollider: {}
      - ContactLog: {}
  - name: Kinematic
    components:
      - BoxCollider: {size: [0.5, 0.5, 0.5]}
      - Rigidbody: {isKinematic: true}
      - ContactLog: {}
)"}});
  ASSERT_TRUE(test.Load("rules"));
  Steps(test, 3);
  // The block's whole log must be empty, which covers the zone, the kinematic body and each kind
  // of message at once.
  EXPECT_TRUE(LogOf(test, "StaticBlock").heard.empty())
      << "two statics, or a static and a kinematic, never meet";
  EXPECT_EQ(LogOf(test, "StaticZone").Count("TriggerEnter:StaticBlock"), 0);
  EXPECT_EQ(LogOf(test, "StaticZone").Count("TriggerEnter:Kinematic"), 1)
      << "a kinematic body reaches triggers";
  EXPECT_EQ(LogOf(test, "Kinematic").Count("CollisionEnter:StaticBlock"), 0);
}

// The scene file gives the layer by number and the settings give the ignored pair by name, so the
// test also shows that both lead to the same layer.
TEST(Contacts, TheLayerMatrixKeepsLayersApartAndCanChangeInPlay) {
  TestWorld test({{"settings.yaml", R"(layers: {8: Ghost}
ignoreCollisions: [[Ghost, Default]]
)"},
                  {"scenes/ghost.yaml", R"(objects:
  - name: Floor
    components:
      - BoxCollider: {size: [20, 1, 20]}
  - name: Ghost
    layer: 8
    position: [0, 2, 0]
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {}
)"}});
  ASSERT_TRUE(test.Load("ghost"));
  EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 8);
  // A mask has one bit for each layer: 1 for layer 0 and 256 for layer 8, together 257.
  EXPECT_EQ(LayerMask::GetMask("Default", "Ghost"), (1 << 0) | (1 << 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  // In 1.2 s a free fall covers about 7 units, so the ball ends near -5, far below the floor.
  Steps(test, 60);
  EXPECT_LT(test.Find("Ghost")->transform()->position().y, 0.0f) << "it fell through the floor";
  Physics::IgnoreLayerCollision(0, 8, false);
  // The ball is put back above the floor after the pair is allowed again. A teleport keeps the
  // velocity, so it comes down at nearly 12 units a second, about a quarter of a unit a step, and
  // must still be stopped.
  test.Find("Ghost")->transform()->SetPosition(Vector3(0, 2, 0));
  Steps(test, 60);
  EXPECT_NEAR(test.Find("Ghost")->transform()->position().y, 1.0f, 0.05f);
}

TEST(Contacts, ABallAtFiftyUnitsASecondHitsAThinTriggerAndAThinWall) {
  // A step takes the ball a whole unit: its stops at 4.5 and 5.5, 11.5 and 12.5 never touch either.
  TestWorld test({{"scenes/fast.yaml", R"(objects:
  - name: Gate
    position: [5, 0, 0]
    components:
      - BoxCollider: {size: [0.05, 4, 4], isTrigger: true}
      - ContactLog: {}
  - name: Wall
    position: [12, 0, 0]
    components:
      - BoxCollider: {size: [0.05, 4, 4]}
      - ContactLog: {}
  - name: Ball
    position: [0.5, 0, 0]
    components:
      - SphereCollider: {radius: 0.1}
      - Rigidbody: {useGravity: false}
)"}});
  ASSERT_TRUE(test.Load("fast"));
  test.Find("Ball")->GetComponent<Rigidbody>()->SetVelocity(Vector3(50, 0, 0));
  // Unhindered, 30 steps would end at x = 30.5. The gate must let the ball through with one enter
  // and one exit, and the wall must hold it on the near side.
  Steps(test, 30);
  EXPECT_EQ(LogOf(test, "Gate").Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(LogOf(test, "Gate").Count("TriggerExit:Ball"), 1);
  EXPECT_EQ(LogOf(test, "Wall").Count("CollisionEnter:Ball"), 1);
  EXPECT_LT(test.Find("Ball")->transform()->position().x, 12.0f);
}

TEST(Contacts, FrictionHonoursTheCombineModes) {
  // A box sliding on a floor: with friction μ it stops after v²/(2μg).
  auto slide = [](const char* boxMaterial, const char* floorMaterial) {
    // The rough material names no combine mode and so uses the default, Average. The other two ask
    // for Minimum and Maximum.
    TestWorld test(
        {{"ice.physicmaterial", "dynamicFriction: 0\nstaticFriction: 0\nfrictionCombine: Minimum\n"},
         {"rough.physicmaterial", "dynamicFriction: 0.5\nstaticFriction: 0.5\n"},
         {"grip.physicmaterial", "dynamicFriction: 0.5\nstaticFriction: 0.5\nfrictionCombine: Maximum\n"},
         {"scenes/slide.yaml", std::string(R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [100, 1, 10], material: )") +
                                   floorMaterial + R"(}
  - name: Box
    position: [0, 0.5, 0]
    components:
      - BoxCollider: {material: )" +
                                   boxMaterial + R"(}
      - Rigidbody: {}
)"}});
    // EXPECT and not ASSERT: a fatal gtest check returns without a value, which does not compile
    // in a lambda that returns a number.
    EXPECT_TRUE(test.Load("slide"));
    test.world().RunFrame(0.02);
    test.Find("Box")->GetComponent<Rigidbody>()->SetVelocity(Vector3(4, 0, 0));
    // With friction 0.5 the box stops after about 0.8 s, so it has long been at rest. Without
    // friction it would cover 4 * 4 = 16 units.
    test.Seconds(4);
    return test.Find("Box")->transform()->position().x;
  };
  // 16 is the starting speed squared, which gives a stopping distance of about 1.63.
  const float stop = 16 / (2 * 0.5f * 9.81f);
  EXPECT_NEAR(slide("rough.physicmaterial", "rough.physicmaterial"), stop, 0.2f);
  // Averaging 0 and 0.5 would give 0.25 and a stop near 3.3, so passing 15 shows that the minimum,
  // 0, was used.
  EXPECT_GT(slide("ice.physicmaterial", "rough.physicmaterial"), 15.0f)
      << "Minimum wins over Average: no friction";
  // The same ice now meets a floor that asks for Maximum, so the friction is 0.5 again and the
  // distance equals that of the first pair.
  EXPECT_NEAR(slide("ice.physicmaterial", "grip.physicmaterial"), stop, 0.2f) << "Maximum wins over Minimum";
}

}  // namespace
