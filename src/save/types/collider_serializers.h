#pragma once
// Serializers of the colliders: the four 3D kinds, each behind a count of its properties, and the planar
// polygon collider behind a presence byte.

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "save/types/object_serializer.h"

namespace save {

/// Centre, size, trigger.
class BoxColliderSerializer final : public SaveObjectSerializer<engine::BoxCollider> {
 public:
  BoxColliderSerializer();

 protected:
  void WriteOf(const engine::BoxCollider& collider, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::BoxCollider& collider) const override;
};

/// Centre, radius, trigger.
class SphereColliderSerializer final : public SaveObjectSerializer<engine::SphereCollider> {
 public:
  SphereColliderSerializer();

 protected:
  void WriteOf(const engine::SphereCollider& collider, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::SphereCollider& collider) const override;
};

/// Centre, radius, height, axis, trigger.
class CapsuleColliderSerializer final : public SaveObjectSerializer<engine::CapsuleCollider> {
 public:
  CapsuleColliderSerializer();

 protected:
  void WriteOf(const engine::CapsuleCollider& collider, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::CapsuleCollider& collider) const override;
};

/// The mesh, written without tangents, then convex and trigger. Later meshes of the same writer keep the
/// writer's own tangents flag.
class MeshColliderSerializer final : public SaveObjectSerializer<engine::MeshCollider> {
 public:
  MeshColliderSerializer();

 protected:
  void WriteOf(const engine::MeshCollider& collider, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::MeshCollider& collider) const override;
};

/// Trigger, offset, use by effectors and the outlines; a presence byte of 0 stands for none of them.
class PolygonCollider2DSerializer final : public SaveObjectSerializer<engine::PolygonCollider2D> {
 public:
  PolygonCollider2DSerializer();

 protected:
  void WriteOf(const engine::PolygonCollider2D& collider, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::PolygonCollider2D& collider) const override;
};

}  // namespace save
