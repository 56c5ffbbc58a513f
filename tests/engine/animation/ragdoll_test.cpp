// The skeleton's planar ragdoll: bodies from the current pose, falling under gravity, posing the bones.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/physics/physics2d.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// A hanging chain: the root bone points down (−90°), a shin hangs off its end; "bend" turns the shin.
constexpr const char* kDoll = R"(
bones:
  - {name: root}
  - {name: thigh, parent: root, rotation: -90, length: 1}
  - {name: shin, parent: thigh, x: 1, length: 1}
animations:
  bend: {bones: {shin: {rotate: [[0, 30]]}}}
)";

constexpr const char* kDollScene = R"(
objects:
  - name: Doll
    position: [2, 10, 9]
    components:
      - SkeletonAnimation: {skeletonData: animation/doll.skeleton.yaml, animationName: bend}
      - SkeletonRagdoll2D: {startingBoneName: thigh, enabled: false}
)";

TEST(Ragdoll, BuildsBodiesFromTheCurrentPoseThatFallAndPoseTheBones) {
  TestWorld test({{"animation/doll.skeleton.yaml", kDoll}, {"scenes/doll.yaml", kDollScene}});
  ASSERT_TRUE(test.Load("doll")) << test.errors()[0];
  Ref<GameObject> doll = test.Find("Doll");
  Ref<SkeletonRagdoll2D> ragdoll = doll->GetComponent<SkeletonRagdoll2D>();
  Ref<skeletal::Skeleton> skeleton = doll->GetComponent<SkeletonAnimation>()->skeleton();
  test.Frames(1);
  EXPECT_FALSE(ragdoll->isActive());
  EXPECT_FALSE(ragdoll->rootRigidbody());

  ragdoll->SetEnabled(true);
  ASSERT_TRUE(ragdoll->isActive());
  Ref<Rigidbody2D> root = ragdoll->rootRigidbody();
  ASSERT_TRUE(root);
  // The thigh hangs from (2, 10); the shin starts a unit below, bent by the animation's 30°.
  EXPECT_TRUE(root->transform()->position() == Vector3(2, 10, 9));
  EXPECT_NEAR(root->transform()->eulerAngles().z, 270.0f, 1e-3);
  Ref<GameObject> shin = GameObject::Find("shin");
  ASSERT_TRUE(shin);
  EXPECT_TRUE(shin->transform()->position() == Vector3(2, 9, 9));
  EXPECT_NEAR(shin->transform()->eulerAngles().z, 300.0f, 1e-3);

  // Thrown sideways, the whole doll falls as one: x = 2 + 3t, y = 10 − g t² / 2.
  root->SetVelocity(Vector2(3, 0));
  shin->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(3, 0));
  test.Seconds(0.5);
  const Vector3 at = root->transform()->position();
  EXPECT_NEAR(at.x, 3.5f, 0.05f);
  EXPECT_NEAR(at.y, 10 - 9.81f * 0.25f / 2, 0.08f);
  // The bones follow the bodies; the skeleton's object stays where it was.
  Ref<skeletal::Bone> thigh = skeleton->FindBone("thigh");
  EXPECT_NEAR(thigh->worldX() + 2, at.x, 1e-3);
  EXPECT_NEAR(thigh->worldY() + 10, at.y, 1e-3);
  EXPECT_TRUE(doll->transform()->position() == Vector3(2, 10, 9));

  ragdoll->SetEnabled(false);
  test.Frames(1);
  EXPECT_FALSE(GameObject::Find("shin"));
  EXPECT_EQ(thigh->worldX(), 0.0f) << "the animation has the bones again";
  EXPECT_EQ(thigh->worldY(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
