#pragma once
// Colliders: the shapes that bodies, casts and triggers meet.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics_types.h"
#include "engine/render/mesh.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

/// The base of every 3D collider. A collider joins the world while its object is active and it is
/// enabled; it belongs to the nearest Rigidbody at or above its object, else it stands still.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// The collider's own copy of its material, made on first use from the shared one.
  Ref<PhysicMaterial> material() const;
  void SetMaterial(const Ref<PhysicMaterial>& material);
  Ref<PhysicMaterial> sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(const Ref<PhysicMaterial>& material);
  /// The world-space box around the collider, as it stands now.
  Bounds bounds() const;
  Ref<Rigidbody> attachedRigidbody() const;

  void OnEnable();
  void OnDisable();

  // For the physics world.
  /// A new shape of this collider at the given world scale; its user pointer is this collider.
  virtual btCollisionShape* MakeShape(Vector3 scale) const = 0;
  /// The shape's offset from the transform, in the transform's unscaled local space.
  virtual Vector3 ScaledCenter(Vector3 scale) const = 0;
  /// True when the world point lies inside the solid shape (for casts that start inside).
  virtual bool ContainsPoint(Vector3 worldPoint) const = 0;
  /// Corners and triangles that stand for the solid, in world space, for the navigation mesh.
  virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
  /// Something that the shape is made from changed: rebuild it before the next step or cast.
  void ShapeChanged();
  struct Internal;
  Internal* internal() const { return internal_; }

 protected:
  Collider() = default;
  /// The transform's world pose with the collider's centre applied.
  void ShapePose(Vector3& position, Quaternion& rotation) const;

 private:
  friend Binding<Collider>;
  friend class detail::PhysicsWorld;
  bool isTrigger_ = false;
  mutable Ref<PhysicMaterial> sharedMaterial_;
  mutable Ref<PhysicMaterial> ownMaterial_;
  Internal* internal_ = nullptr;  ///< owned by the physics world while the collider is in it
};

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 ScaledCenter(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  bool ContainsPoint(Vector3 worldPoint) const override;
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

 private:
  friend Binding<BoxCollider>;
  Vector3 center_ = Vector3::zero;
  Vector3 size_ = Vector3::one;
};

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 ScaledCenter(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  bool ContainsPoint(Vector3 worldPoint) const override;

 private:
  friend Binding<SphereCollider>;
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
};

/// A capsule along one local axis: `direction` 0, 1 or 2 for x, y or z.
class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// End to end, the two caps included.
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int direction);

  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 ScaledCenter(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  bool ContainsPoint(Vector3 worldPoint) const override;

 private:
  friend Binding<CapsuleCollider>;
  Vector3 center_ = Vector3::zero;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

/// A collider of a mesh's triangles; `convex` wraps them in their hull, which a moving body needs.
class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 ScaledCenter(Vector3) const override { return Vector3::zero; }
  bool ContainsPoint(Vector3 worldPoint) const override;
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

 private:
  friend Binding<MeshCollider>;
  /// The mesh's corners and triangles; false when there is no mesh or it has no triangle.
  bool ReadTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const;
  Ref<Mesh> sharedMesh_;
  bool convex_ = false;
};

}  // namespace engine
