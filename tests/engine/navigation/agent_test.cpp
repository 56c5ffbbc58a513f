// NavMeshAgent: plans at once, snaps its destination to the mesh, walks round what stands in its way.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// A floor with a long block across the straight line from the walker to its goal.
const char* kYard = R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [30, 1, 30]}
  - name: Block
    position: [0, 1, 0]
    components:
      - BoxCollider: {size: [2, 2, 12]}
  - name: Walker
    position: [-8, 0, 0]
    components:
      - NavMeshAgent: {speed: 4, acceleration: 20}
)";

// The top of the floor lies at y = 0. The block spans x from -1 to 1 and z from -6 to 6, so the
// straight line along z = 0 is closed and the walker must pass one of the ends.
TEST(Navigation, AnAgentWalksRoundAnObstacleToItsDestination) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  ASSERT_TRUE(test.Load("yard"));
  Ref<NavMeshAgent> agent = test.Find("Walker")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
  EXPECT_TRUE(agent->hasPath()) << "planned within the call";
  // The straight line measures 16; round the corners at z = 6 it is about 9.2 + 2 + 9.2 = 20.4.
  EXPECT_GT(agent->remainingDistance(), 16.5f) << "the way round is longer than the straight line";
  bool wentRound = false;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    test.Frames(1);
    const Vector3 p = test.Find("Walker")->transform()->position();
    // The band is half a unit wider than the block on each side. The flag proves that the walker
    // was seen inside it; without that, the check on z might never have run.
    if (std::fabs(p.x) < 1.5f) {
      EXPECT_GT(std::fabs(p.z), 6.0f) << "never through the block";
      wentRound = true;
    }
  }
  EXPECT_TRUE(wentRound);
  EXPECT_NEAR((test.Find("Walker")->transform()->position() - Vector3(8, 0, 0)).magnitude(), 0, 0.2f);
}

TEST(Navigation, ASceneEnteredAgainPlansAsTheFirstVisitDidAndAChangedOneAfresh) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  // Looks the walker up on each call, so that it plans with the agent of the scene loaded last.
  auto plan = [&] {
    Ref<NavMeshAgent> agent = test.Find("Walker")->GetComponent<NavMeshAgent>();
    // A fatal ASSERT returns without a value and so would not compile in a lambda that returns a
    // float.
    EXPECT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
    return agent->remainingDistance();
  };
  ASSERT_TRUE(test.Load("yard"));
  const float first = plan();
  ASSERT_TRUE(test.Load("yard"));
  // Equality is exact: the second visit must produce the very same path length.
  EXPECT_EQ(plan(), first);
  // The block moved aside: the mesh of the first visit no longer fits, and the way is straight.
  test.Find("Block")->transform()->SetPosition(Vector3(0, 1, 12));
  // The block now spans z from 6 to 18, clear of the line. A length near 20 here would mean that
  // the old mesh was still in use.
  EXPECT_NEAR(plan(), 16, 0.2f);
}

TEST(Navigation, TheDestinationSnapsToTheMeshAndNothingMovesUnlessAsked) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  ASSERT_TRUE(test.Load("yard"));
  Ref<NavMeshAgent> agent = test.Find("Walker")->GetComponent<NavMeshAgent>();
  test.Frames(30);
  EXPECT_EQ(test.Find("Walker")->transform()->position(), Vector3(-8, 0, 0)) << "no path, no motion";
  ASSERT_TRUE(agent->SetDestination(Vector3(8, 1.5f, 3)));
  // The requested height of 1.5 drops to the floor's surface at 0, while z is kept.
  EXPECT_NEAR(agent->destination().y, 0, 0.1f) << "snapped down to the floor";
  EXPECT_NEAR(agent->destination().z, 3, 0.1f);

  agent->updatePosition = false;
  test.Frames(30);
  EXPECT_EQ(test.Find("Walker")->transform()->position(), Vector3(-8, 0, 0)) << "it only plans";
  // The agent still wants to move at nearly its full speed of 4, although the walker stays in
  // place. A script could use this to move the object itself.
  EXPECT_GT(agent->desiredVelocity().magnitude(), 3.9f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero);
}

TEST(Navigation, AStoppingDistanceEndsTheWalkShortAndOffTheMeshThereIsNoPath) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  ASSERT_TRUE(test.Load("yard"));
  Ref<NavMeshAgent> agent = test.Find("Walker")->GetComponent<NavMeshAgent>();
  agent->stoppingDistance = 2;
  ASSERT_TRUE(agent->SetDestination(Vector3(-8, 0, 8)));
  test.Seconds(5);
  // The goal is on the walker's side of the block, 8 units straight ahead, so stopping 2 short
  // leaves it at z = 6.
  EXPECT_NEAR(test.Find("Walker")->transform()->position().z, 6, 0.2f);
  // The floor reaches only 15 units from the centre. The refused call must also leave no path
  // behind.
  EXPECT_FALSE(agent->SetDestination(Vector3(100, 0, 100)));
  EXPECT_FALSE(agent->hasPath());
}

}  // namespace
