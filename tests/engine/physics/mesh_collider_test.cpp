// Mesh colliders: a mesh's triangles, solid or as their hull.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

Ref<Mesh> MakeMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  Ref<Mesh> mesh = Mesh::Create();
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  return mesh;
}

TEST(MeshColliders, ATriangleFloorStopsRaysAndBodiesAndAHullFalls) {
  TestWorld test;
  Ref<GameObject> floor = GameObject::Create("Floor");
  // The mesh spans ±5, so the ray cast at x = z = 8 meets the floor only if this scale of 2
  // reaches the collider's triangles.
  floor->transform()->SetLocalScale(Vector3(2, 1, 2));
  Ref<MeshCollider> ground = floor->AddComponent<MeshCollider>();
  // Both triangles are wound so that the cross product of their edges points up, toward the side
  // the ray and the rock arrive from.
  ground->SetSharedMesh(MakeMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(8, 3, 8), Vector3::down, hit)) << "scaled out to ±10";
  EXPECT_EQ(hit.collider, Ref<Collider>(ground));
  EXPECT_NEAR(hit.distance, 3, 1e-4f);

  Ref<GameObject> rock = GameObject::Create("Rock");
  rock->transform()->SetPosition(Vector3(0, 3, 0));
  Ref<MeshCollider> hull = rock->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  // A tetrahedron with its base at y = 0 and its tip at y = 1. The object's origin lies in the
  // base, so resting on the floor reads as a height of 0.
  hull->SetSharedMesh(MakeMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}},
                               {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3}));
  rock->AddComponent<Rigidbody>();
  test.Seconds(3);
  EXPECT_NEAR(rock->transform()->position().y, 0, 0.03f) << "the hull's base rests on the floor";
}

}  // namespace
