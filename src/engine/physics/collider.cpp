// Colliders and physic materials: their shapes, and their joining and leaving the world.

#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/platform/document.h"

namespace engine {

using detail::PhysicsWorld;

namespace {

// Turns collider settings into Bullet shapes, inside tests and navigation triangles, and loads
// physic materials from data files. Enabling a collider hands it to the physics world and
// disabling takes it out; `internal_` is set only in between. Setters that affect the shape store
// their value and call `ShapeChanged`, which rebuilds the shape if there is one. Scale is baked
// into the shape by `MakeShape`, while `ShapePose` gives the position and rotation to place it
// with, so tests against a shape need both.
Vector3 AbsScale(const Transform& transform) {
  const Vector3 s = transform.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

/// The world point in the shape's own frame (rotation and centre taken off, scale kept).
Vector3 InShape(const Collider& collider, Vector3 worldPoint, Vector3 position, Quaternion rotation) {
  (void)collider;
  return Quaternion::Inverse(rotation) * (worldPoint - position);
}

// Adds 8 corners and 12 triangles. Bits 0, 1 and 2 of a corner's number pick the positive side of
// x, y and z, so corner 5 is (+x, -y, +z). The face table depends on that numbering, and with
// positive half sizes each triangle's right-hand normal points out of the box.
void AppendBox(Vector3 position, Quaternion rotation, Vector3 half, std::vector<Vector3>& vertices,
               std::vector<int>& indices) {
  // Taken before the corners go in: the lists may already hold other shapes, and indices count
  // from the start of the whole list.
  const int base = int(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    vertices.push_back(position + rotation * corner);
  }
  static constexpr int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                       {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& face : faces)
    for (int k : face) indices.push_back(base + k);
}

/// A static triangle mesh that owns its triangles.
struct TriangleStore {
  std::unique_ptr<btTriangleMesh> triangles;
};
// The order of the bases matters. `TriangleStore` is built first and destroyed last, so the
// triangles, which the Bullet shape only points to, outlive it. As an ordinary member they would
// be built after the base that needs them.
class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  // Passes `triangles.get()` because `mesh` is already empty once it has been moved into the
  // store.
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

// ---- Collider ----------------------------------------------------------------------------------------

Collider::~Collider() {
  // For a collider destroyed while it is still in the world. Without a physics world there is
  // nothing to leave.
  if (internal_)
    if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::GetOrNull()) physics->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

// Outside the world there is no shape to rebuild, so setters can be called before the collider is
// enabled.
void Collider::ShapeChanged() {
  if (internal_) PhysicsWorld::Get().RebuildCollider(this);
}

// The copy replaces the shared material as well, so after the first call `sharedMaterial` returns
// the copy too and later edits to the original no longer reach this collider. Without a shared
// material the copy keeps the default values and is named after the collider.
Ref<PhysicMaterial> Collider::material() const {
  if (!ownMaterial_) {
    Ref<PhysicMaterial> copy = PhysicMaterial::Create(name() + " (Instance)");
    if (const PhysicMaterial* shared = sharedMaterial_.Get()) {
      copy->dynamicFriction = shared->dynamicFriction;
      copy->staticFriction = shared->staticFriction;
      copy->bounciness = shared->bounciness;
      copy->frictionCombine = shared->frictionCombine;
      copy->bounceCombine = shared->bounceCombine;
      copy->SetName(shared->name() + " (Instance)");
    }
    ownMaterial_ = copy;
    sharedMaterial_ = copy;
  }
  return ownMaterial_;
}

// The given material also counts as the collider's own, so `material` returns it without copying.
void Collider::SetMaterial(const Ref<PhysicMaterial>& material) {
  sharedMaterial_ = material;
  ownMaterial_ = material;
}

// Forgets the own copy, so the next call of `material` makes a fresh one from the new shared
// material.
void Collider::SetSharedMaterial(const Ref<PhysicMaterial>& material) {
  sharedMaterial_ = material;
  ownMaterial_.Reset();
}

// In the world the body it was joined to answers; outside it, the parents are searched.
Ref<Rigidbody> Collider::attachedRigidbody() const {
  if (internal_) return Ref<Rigidbody>(internal_->body);
  return GetComponentInParent<Rigidbody>();
}

// The scaled centre is rotated before it is added. Centre (0, 1, 0) at scale (1, 2, 1) gives (0,
// 2, 0), and a quarter turn about z puts the shape 2 units along -x from the transform.
void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = *transform();
  rotation = t.rotation();
  position = t.position() + rotation * ScaledCenter(t.lossyScale());
}

// Uses the transform's present pose, not the one of the last step. A collider outside the world
// gives an empty box, so callers can't measure one that is disabled.
Bounds Collider::bounds() const {
  if (!internal_ || !internal_->shape) return Bounds();
  Vector3 position;
  Quaternion rotation;
  ShapePose(position, rotation);
  btVector3 lo, hi;
  const Vector3 scale = transform()->lossyScale();
  if (scale == internal_->scale) {
    internal_->shape->getAabb(detail::Pose(position, rotation), lo, hi);
  } else {  // rescaled since the last step: measure the shape it is about to get
    // A temporary shape, freed on return; the one in the world is left alone.
    std::unique_ptr<btCollisionShape> shape(MakeShape(AbsScale(*transform())));
    shape->getAabb(detail::Pose(position, rotation), lo, hi);
  }
  Bounds box;
  box.SetMinMax(detail::FromBt(lo), detail::FromBt(hi));
  return box;
}

// Fallback for shapes without triangles of their own, such as spheres and capsules: their
// world-aligned bounding box stands in for them. A sphere of radius 0.5 at the origin becomes a
// cube from -0.5 to 0.5. Outside the world the bounds are empty and nothing is added.
void Collider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const Bounds box = bounds();
  if (box.extents == Vector3::zero) return;
  AppendBox(box.center, Quaternion::identity, box.extents, vertices, indices);
}

// ---- Box, sphere, capsule ----------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}
void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

// Each half size is at least 0.0005, so a flat box still has some thickness. For size (1, 0.02, 1)
// at scale 1 the smallest half size is 0.01 and the margin becomes 0.005 instead of 0.04.
btCollisionShape* BoxCollider::MakeShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
  half = {std::max(std::fabs(half.x), 0.0005f), std::max(std::fabs(half.y), 0.0005f),
          std::max(std::fabs(half.z), 0.0005f)};
  auto* shape = new btBoxShape(detail::ToBt(half));
  // The margin lies inside the box; a thin box keeps it within its thickness.
  shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

// Compares in the box's own axes, so rotation needs no special case. The comparison is strict: a
// point on the surface is outside, and a box with a zero side contains nothing.
bool BoxCollider::ContainsPoint(Vector3 worldPoint) const {
  Vector3 position;
  Quaternion rotation;
  ShapePose(position, rotation);
  const Vector3 local = InShape(*this, worldPoint, position, rotation);
  const Vector3 half = Vector3::Scale(size_, AbsScale(*transform())) * 0.5f;
  return std::fabs(local.x) < std::fabs(half.x) && std::fabs(local.y) < std::fabs(half.y) &&
         std::fabs(local.z) < std::fabs(half.z);
}

void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  Vector3 position;
  Quaternion rotation;
  ShapePose(position, rotation);
  AppendBox(position, rotation, Vector3::Scale(size_, AbsScale(*transform())) * 0.5f, vertices, indices);
}

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

// A sphere can't stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives 1.5.
// The scale must come in without signs, since in a maximum -3 would lose to 1.
static float SphereRadius(float radius, Vector3 scale) {
  return std::max(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), 0.0005f);
}

btCollisionShape* SphereCollider::MakeShape(Vector3 scale) const {
  return new btSphereShape(SphereRadius(radius_, scale));
}

// Rotation is fetched with the pose but doesn't matter to a sphere.
bool SphereCollider::ContainsPoint(Vector3 worldPoint) const {
  Vector3 position;
  Quaternion rotation;
  ShapePose(position, rotation);
  const float r = SphereRadius(radius_, AbsScale(*transform()));
  return (worldPoint - position).sqrMagnitude() < r * r;
}

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}
// Clamped because the direction indexes the components of vectors; 5 becomes 2.
void CapsuleCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

namespace {
/// A capsule's radius and half the distance between its caps' centres, scaled.
void CapsuleSize(float radius, float height, int axis, Vector3 scale, float& r, float& halfSegment) {
  // The modulo picks the two other axes: for axis 1 they are 2 and 0. Radius 0.5 and height 2 at
  // scale (1, 3, 1) give a radius of 0.5 and a half segment of 3 - 0.5 = 2.5. A height below twice
  // the radius leaves a sphere.
  const float along = scale[axis];
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  r = std::max(std::fabs(radius) * across, 0.0005f);
  halfSegment = std::max(std::fabs(height) * along * 0.5f - r, 0.0f);
}
}  // namespace

btCollisionShape* CapsuleCollider::MakeShape(Vector3 scale) const {
  float r, half;
  CapsuleSize(radius_, height_, direction_, scale, r, half);
  // Bullet has a separate class for each axis, and its plain capsule stands along y.
  if (direction_ == 0) return new btCapsuleShapeX(r, 2 * half);
  if (direction_ == 2) return new btCapsuleShapeZ(r, 2 * half);
  return new btCapsuleShape(r, 2 * half);
}

bool CapsuleCollider::ContainsPoint(Vector3 worldPoint) const {
  Vector3 position;
  Quaternion rotation;
  ShapePose(position, rotation);
  float r, half;
  CapsuleSize(radius_, height_, direction_, AbsScale(*transform()), r, half);
  Vector3 local = InShape(*this, worldPoint, position, rotation);
  // Taking off the nearest point of the segment leaves the offset from it, so one test covers both
  // caps and the side. With half 0.5 and radius 0.5 along y, (0, 0.9, 0) leaves 0.4 and is inside;
  // (0.4, 0.9, 0) leaves a squared length of 0.32, above 0.25, and is outside.
  local[direction_] -= std::clamp(local[direction_], -half, half);
  return local.sqrMagnitude() < r * r;
}

// ---- Mesh --------------------------------------------------------------------------------------------

void MeshCollider::SetSharedMesh(const Ref<Mesh>& mesh) {
  sharedMesh_ = mesh;
  ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

// Replaces what the vectors held, so it needs lists of its own and not the ones `AppendTriangles`
// adds to.
bool MeshCollider::ReadTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
  const Mesh* mesh = sharedMesh_.Get();
  if (!mesh) return false;
  vertices = mesh->vertices();
  triangles = mesh->triangles();
  return !triangles.empty();
}

// Returns a shape in every case: a mesh without triangles gets an empty one, so callers need not
// handle null. Scale goes into each vertex, so a new scale needs a new shape.
btCollisionShape* MeshCollider::MakeShape(Vector3 scale) const {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  if (!ReadTriangles(vertices, indices)) return new btEmptyShape();
  if (convex_) {
    auto* hull = new btConvexHullShape();
    // `false` puts off the box update for each point; `recalcLocalAabb` then does it once for all.
    for (Vector3 v : vertices) hull->addPoint(detail::ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.001f);
    return hull;
  }
  auto triangles = std::make_unique<btTriangleMesh>();
  const int count = int(vertices.size());
  // An incomplete last triple is dropped: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Triangles that name a vertex outside the list are skipped, as reading it would run past the
    // vector.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    triangles->addTriangle(detail::ToBt(Vector3::Scale(vertices[size_t(a)], scale)),
                           detail::ToBt(Vector3::Scale(vertices[size_t(b)], scale)),
                           detail::ToBt(Vector3::Scale(vertices[size_t(c)], scale)));
  }
  // Reached when every triangle was skipped; a tree needs at least one.
  if (triangles->getNumTriangles() == 0) return new btEmptyShape();
  auto* shape = new OwnedTriangleMeshShape(std::move(triangles));
  shape->setMargin(0);
  return shape;
}

// False for every point, with `convex` set too, so this answer can't tell that a point lies within
// a mesh.
bool MeshCollider::ContainsPoint(Vector3) const { return false; }

// Adds the mesh's own triangles, also when `convex` is set, so navigation sees its hollows rather
// than the hull. It reads the mesh and transform directly and so works outside the world, unlike
// the bounding box fallback.
void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<Vector3> corners;
  std::vector<int> triangles;
  if (!ReadTriangles(corners, triangles)) return;
  const Transform& t = *transform();
  const int base = int(vertices.size());
  for (Vector3 v : corners) vertices.push_back(t.TransformPoint(v));
  for (int index : triangles) indices.push_back(base + index);
}

// ---- PhysicMaterial ----------------------------------------------------------------------------------

Ref<PhysicMaterial> PhysicMaterial::Create(std::string_view name) {
  auto material = std::make_unique<PhysicMaterial>(name);
  // `Adopt` takes over the material; the caller gets a reference, not ownership.
  return Ref<PhysicMaterial>(static_cast<PhysicMaterial*>(World::current().Adopt(std::move(material))));
}

namespace {

// Names must match exactly, capitals included; anything else throws an error at that node.
PhysicMaterialCombine ReadCombine(const DataNode& node) {
  static constexpr std::pair<const char*, PhysicMaterialCombine> names[] = {
      {"Average", PhysicMaterialCombine::Average},
      {"Minimum", PhysicMaterialCombine::Minimum},
      {"Multiply", PhysicMaterialCombine::Multiply},
      {"Maximum", PhysicMaterialCombine::Maximum}};
  for (const auto& [name, mode] : names)
    if (node.AsString() == name) return mode;
  throw node.Error("a combine mode is Average, Minimum, Multiply or Maximum");
}

// Registers the loader during static initialisation. A file may leave fields out, and these keep
// their defaults, but an unknown key throws, so a misspelt field fails the load instead of being
// ignored. The material is named after the file without its extension: "props/ice.physicmaterial"
// gives "ice".
const AssetLoaderRegistration materialLoader(typeid(PhysicMaterial), {".physicmaterial"},
                                             [](const std::filesystem::path& file,
                                                std::string_view path) -> std::unique_ptr<Object> {
                                               const DataNode root = ParseDataFile(file, path);
                                               if (root.kind != DataNode::Kind::Map)
                                                 throw root.Error("a physic material is a map of its fields");
                                               auto material = std::make_unique<PhysicMaterial>(
                                                   std::filesystem::path(path).stem().string());
                                               for (const auto& [key, value] : root.entries) {
                                                 if (key == "dynamicFriction")
                                                   material->dynamicFriction = value.AsFloat();
                                                 else if (key == "staticFriction")
                                                   material->staticFriction = value.AsFloat();
                                                 else if (key == "bounciness")
                                                   material->bounciness = value.AsFloat();
                                                 else if (key == "frictionCombine")
                                                   material->frictionCombine = ReadCombine(value);
                                                 else if (key == "bounceCombine")
                                                   material->bounceCombine = ReadCombine(value);
                                                 else
                                                   throw value.Error("a physic material has no field " + key);
                                               }
                                               return material;
                                             });

}  // namespace

}  // namespace engine

ENUM(engine::PhysicMaterialCombine, Average, Minimum, Multiply, Maximum);
COMPONENT(engine::PhysicMaterial,
          FIELDS(dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine));
// `material` is read through `sharedMaterial`, so reading the property doesn't make a copy as the
// method `material` would. Bounds and attached body have no setter.
COMPONENT(engine::Collider, PROPERTIES((isTrigger, isTrigger, SetIsTrigger),
                                       (sharedMaterial, sharedMaterial, SetSharedMaterial),
                                       (material, sharedMaterial, SetMaterial), (bounds, bounds),
                                       (attachedRigidbody, attachedRigidbody)));
COMPONENT(engine::BoxCollider, BASE(engine::Collider),
          PROPERTIES((center, center, SetCenter), (size, size, SetSize)));
COMPONENT(engine::SphereCollider, BASE(engine::Collider),
          PROPERTIES((center, center, SetCenter), (radius, radius, SetRadius)));
// Writes go through the setters, so a bound `direction` is clamped and each change rebuilds the
// shape.
COMPONENT(engine::CapsuleCollider, BASE(engine::Collider),
          PROPERTIES((center, center, SetCenter), (radius, radius, SetRadius), (height, height, SetHeight),
                     (direction, direction, SetDirection)));
COMPONENT(engine::MeshCollider, BASE(engine::Collider),
          PROPERTIES((sharedMesh, sharedMesh, SetSharedMesh), (convex, convex, SetConvex)));
