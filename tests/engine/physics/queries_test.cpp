// Casts and overlaps: normalised directions, infinite lengths, starting inside, masks and triggers.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// The distances below follow from these boxes. The floor's top is at y = 0. Mist is a trigger from
// y = 2.5 to 3.5, reaching 2 to each side. The crate spans x = 9 to 11 and y = 0 to 2 on layer 9,
// and being kinematic it does not fall. The near side of Far is at z = 4999.
const char* kRange = R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [100, 1, 100]}
  - name: Mist
    position: [0, 3, 0]
    components:
      - BoxCollider: {size: [4, 1, 4], isTrigger: true}
  - name: Crate
    position: [10, 1, 0]
    layer: 9
    components:
      - BoxCollider: {size: [2, 2, 2]}
      - Rigidbody: {isKinematic: true}
  - name: Far
    position: [0, 5, 5000]
    components:
      - SphereCollider: {radius: 1}
)";

TEST(Queries, ARayNormalisesItsDirectionAndReachesWithoutALimit) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  RaycastHit hit;
  // The direction is 25 long, but the distance is the 6.5 from y = 10 down to the mist's top at
  // 3.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -25, 0), hit));
  EXPECT_EQ(hit.collider->name(), "Mist");
  EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
  EXPECT_EQ(hit.point, Vector3(0, 3.5f, 0));
  EXPECT_EQ(hit.normal, Vector3::up);
  // At y = 5 the ray passes above the mist and runs on to the far sphere, with no length given.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, 0, 3), hit));
  EXPECT_EQ(hit.collider->name(), "Far");
  EXPECT_NEAR(hit.distance, 4999, 1e-2f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, 6.0f)) << "too short";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::zero)) << "no direction, no hit";
}

TEST(Queries, TriggersAreHitUnlessToldNotAndMaskZeroHitsNothing) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, Physics::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Floor");
  // This setting applies to casts that name no trigger mode. The cast after the next one asks for
  // Collide and so finds the mist in spite of it.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit));
  EXPECT_EQ(hit.collider->name(), "Floor");
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, Physics::Infinity,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->name(), "Mist");
  // Mist and floor both lie under this ray and under the sphere cast after it, so only the mask
  // can make them miss.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, hit, Physics::Infinity, 0));
  EXPECT_FALSE(Physics::SphereCast(Vector3(0, 10, 0), 0.5f, Vector3::down, hit, Physics::Infinity, 0));
  // A mask of layer 9 only sees the crate.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, 0), Vector3::down, 10, 1 << 9));
  // At y = 1 the ray runs between the floor and the underside of the mist at 2.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3::right, hit, Physics::Infinity, 1 << 9));
  EXPECT_EQ(hit.transform()->name(), "Crate");
  EXPECT_EQ(hit.rigidbody(), test.Find("Crate")->GetComponent<Rigidbody>());
}

TEST(Queries, CastsSkipTheCollidersTheyStartInside) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  RaycastHit hit;
  // The origin is the crate's centre.
  ASSERT_TRUE(Physics::Raycast(Vector3(10, 1, 0), Vector3::down, hit));
  EXPECT_EQ(hit.collider->name(), "Floor") << "the crate around the origin is not hit";
  // The sphere spans y = 0.5 to 1.5: wholly inside the crate but clear of the floor, which would
  // otherwise count as a collider it starts in as well.
  ASSERT_TRUE(Physics::SphereCast(Vector3(10, 1, 0), 0.5f, Vector3::down, hit));
  EXPECT_EQ(hit.collider->name(), "Floor");
  // The list holds triggers too and comes nearest first: mist at 6.5, floor at 10.
  List<RaycastHit> all = Physics::RaycastAll(Vector3(0, 10, 0), Vector3::down);
  ASSERT_EQ(all.Count(), 2);
  EXPECT_EQ(all[0].collider->name(), "Mist");
  EXPECT_EQ(all[1].collider->name(), "Floor");
}

TEST(Queries, AShapeCastsDistanceIsItsCentresTravel) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  RaycastHit hit;
  // Sphere of 0.5 from y = 2.5 down to the floor's top at 0: the centre travels 2.
  ASSERT_TRUE(Physics::SphereCast(Vector3(20, 2.5f, 0), 0.5f, Vector3(0, -7, 0), hit));
  // The direction has length 7, so this also shows that shape casts normalise it.
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // A box of half height 0.25 from y = 1.25: the centre travels 1.
  ASSERT_TRUE(Physics::BoxCast(Vector3(20, 1.25f, 0), Vector3(0.5f, 0.25f, 0.5f), Vector3::down, hit));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
  // Sideways into the crate's face at x = 9 from x = 5, radius 0.5.
  ASSERT_TRUE(Physics::SphereCast(Vector3(5, 1, 0), 0.5f, Vector3::right, hit));
  // The sphere touches the face when its centre is at x = 8.5, and 8.5 - 5 = 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_EQ(hit.collider->name(), "Crate");
}

TEST(Queries, AShapeCastOntoAFaceGivesTheFacesOwnNormalAndOntoAnEdgeItsOwn) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  RaycastHit hit;
  // Off-centre casts onto the floor and onto the crate's side: flat reads exactly flat, so that a
  // character walking on it gets no vertical speed from the ground's slope.
  for (const float x : {20.0f, -3.7f, 41.3f}) {
    // The three x values lie on the floor, which reaches 50 to each side, and keep the sphere
    // clear of the mist and the crate, so the floor is the one thing it can meet.
    ASSERT_TRUE(Physics::SphereCast(Vector3(x, 1.4f, 0.3f), 0.35f, Vector3::down, hit));
    EXPECT_EQ(hit.normal, Vector3::up) << x;
  }
  ASSERT_TRUE(Physics::SphereCast(Vector3(5, 1.3f, 0.2f), 0.5f, Vector3::right, hit));
  EXPECT_EQ(hit.normal, Vector3::left);
  // Onto the crate's top edge: the normal leans out from the edge toward the cast's centre.
  ASSERT_TRUE(Physics::SphereCast(Vector3(8.7f, 3, 0), 0.5f, Vector3::down, hit, Physics::Infinity, 1 << 9));
  // The centre comes down 0.3 outside the edge at x = 9. With radius 0.5 it touches when it is 0.4
  // above the edge, so the normal is about (-0.3, 0.4) / 0.5 = (-0.6, 0.8).
  EXPECT_LT(hit.normal.x, -0.1f);
  EXPECT_GT(hit.normal.y, 0.1f);
}

TEST(Queries, OverlapSphereFindsWhatItTouches) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  // The sphere reaches x = 9.1, just past the crate's face at 9, and its lowest point at y = 0.5
  // stays off the floor.
  List<Ref<Collider>> found = Physics::OverlapSphere(Vector3(8.6f, 1, 0), 0.5f);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found[0]->name(), "Crate");
  // Mask 1 has the bit of layer 0 alone.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(8.6f, 1, 0), 0.5f, 1).Count(), 0) << "the crate is on layer 9";
  // The sphere lies inside the mist and every layer is allowed, so the trigger mode alone keeps it
  // out of the result.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 3, 0), 0.1f, ~0, QueryTriggerInteraction::Ignore).Count(), 0);
}

TEST(Queries, AColliderBoundsIsItsWorldBox) {
  TestWorld test({{"scenes/range.yaml", kRange}});
  ASSERT_TRUE(test.Load("range"));
  const Bounds crate = test.Find("Crate")->GetComponent<Collider>()->bounds();
  EXPECT_EQ(crate.center, Vector3(10, 1, 0));
  EXPECT_EQ(crate.size(), Vector3(2, 2, 2));
  EXPECT_TRUE(crate.Contains(Vector3(10.9f, 1.9f, -0.9f)));
  // No frame runs between this change and the queries below, so both bounds and cast must take up
  // the new scale at once.
  test.Find("Crate")->transform()->SetLocalScale(Vector3(2, 1, 1));
  EXPECT_EQ(test.Find("Crate")->GetComponent<Collider>()->bounds().size(), Vector3(4, 2, 2));
  RaycastHit hit;
  // Twice as wide, the crate now starts at x = 8, which is 3 from the ray's origin.
  ASSERT_TRUE(Physics::Raycast(Vector3(5, 1, 0), Vector3::right, hit, 20, 1 << 9));
  EXPECT_NEAR(hit.distance, 3, 1e-4f) << "scale reaches the cast too";
}

}  // namespace
