/*
 * Writes the state of the colliders as a plain run of values and applies it to a collider that
 * already exists. The 3D kinds start with a count byte, and reading takes that many properties by
 * position, so data with fewer leaves the later ones as they are. Since nothing names a property,
 * its place is its identity: the order in a writer must match the case numbers in its reader, and
 * a new property can only go at the end, with the count raised.
 */
#include "save/types/collider_serializers.h"

#include "save/format/save_reader.h"
#include "save/format/save_writer.h"
#include "save/types/engine_value_serializers.h"

namespace save {

using engine::Vector2;
using engine::Vector3;

// ---- Box, sphere and capsule ------------------------------------------------------------------------------

BoxColliderSerializer::BoxColliderSerializer() : SaveObjectSerializer("UnityEngine.BoxCollider", 22) {}

void BoxColliderSerializer::WriteOf(const engine::BoxCollider& collider, SaveWriter& writer) const {
  writer.output().WriteByte(3);
  writer.Write(collider.center());
  writer.Write(collider.size());
  writer.output().WriteBool(collider.isTrigger());
}

void BoxColliderSerializer::ReadIntoOf(SaveReader& reader, engine::BoxCollider& collider) const {
  const std::uint8_t count = reader.input().ReadByte();
  // A count of 2 sets centre and size and keeps the trigger flag.
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        collider.SetCenter(reader.Read<Vector3>());
        break;
      case 1:
        collider.SetSize(reader.Read<Vector3>());
        break;
      case 2:
        collider.SetIsTrigger(reader.input().ReadBool());
        break;
      default:
        // The length of an unknown property cannot be known, so reading stops here and leaves the
        // rest unread.
        return;
    }
  }
}

SphereColliderSerializer::SphereColliderSerializer()
    : SaveObjectSerializer("UnityEngine.SphereCollider", 21) {}

void SphereColliderSerializer::WriteOf(const engine::SphereCollider& collider, SaveWriter& writer) const {
  writer.output().WriteByte(3);
  writer.Write(collider.center());
  writer.output().WriteFloat(collider.radius());
  writer.output().WriteBool(collider.isTrigger());
}

void SphereColliderSerializer::ReadIntoOf(SaveReader& reader, engine::SphereCollider& collider) const {
  const std::uint8_t count = reader.input().ReadByte();
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        collider.SetCenter(reader.Read<Vector3>());
        break;
      case 1:
        collider.SetRadius(reader.input().ReadFloat());
        break;
      case 2:
        collider.SetIsTrigger(reader.input().ReadBool());
        break;
      default:
        return;
    }
  }
}

CapsuleColliderSerializer::CapsuleColliderSerializer()
    : SaveObjectSerializer("UnityEngine.CapsuleCollider", 23) {}

void CapsuleColliderSerializer::WriteOf(const engine::CapsuleCollider& collider, SaveWriter& writer) const {
  BinaryWriter& out = writer.output();
  out.WriteByte(5);
  writer.Write(collider.center());
  out.WriteFloat(collider.radius());
  out.WriteFloat(collider.height());
  out.WriteInt32(collider.direction());
  out.WriteBool(collider.isTrigger());
}

void CapsuleColliderSerializer::ReadIntoOf(SaveReader& reader, engine::CapsuleCollider& collider) const {
  BinaryReader& in = reader.input();
  const std::uint8_t count = in.ReadByte();
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        collider.SetCenter(reader.Read<Vector3>());
        break;
      case 1:
        collider.SetRadius(in.ReadFloat());
        break;
      case 2:
        collider.SetHeight(in.ReadFloat());
        break;
      case 3: {
        const std::int32_t axis = in.ReadInt32();
        // An axis is 0, 1 or 2, for x, y or z. The centre, radius and height are already set when
        // a bad one raises.
        if (axis < 0 || axis > 2) throw SaveFormatException::Damaged("a capsule lies along no axis");
        collider.SetDirection(axis);
        break;
      }
      case 4:
        collider.SetIsTrigger(in.ReadBool());
        break;
      default:
        return;
    }
  }
}

// ---- Mesh collider ----------------------------------------------------------------------------------------

MeshColliderSerializer::MeshColliderSerializer() : SaveObjectSerializer("UnityEngine.MeshCollider", 24) {}

void MeshColliderSerializer::WriteOf(const engine::MeshCollider& collider, SaveWriter& writer) const {
  writer.output().WriteByte(4);
  {
    // A collider needs no tangents; the meshes written after it get the writer's own choice again.
    struct KeepTangents {
      // The old flag is copied when keep is made, which must be before the flag is cleared, and
      // the destructor puts it back even if writing the mesh throws.
      SaveSettings& settings;
      bool saved = settings.saveTangents;
      ~KeepTangents() { settings.saveTangents = saved; }
    } keep{writer.settings()};
    // The mesh writes its flags ahead of its data, so the reader learns from them that no tangents
    // follow.
    writer.settings().saveTangents = false;
    writer.WriteObject(collider.sharedMesh());
  }
  writer.output().WriteBool(collider.convex());
  // The third property is a constant that keeps its place in the count; reading passes over it.
  writer.output().WriteBool(false);
  writer.output().WriteBool(collider.isTrigger());
}

void MeshColliderSerializer::ReadIntoOf(SaveReader& reader, engine::MeshCollider& collider) const {
  BinaryReader& in = reader.input();
  const std::uint8_t count = in.ReadByte();
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        // The old mesh is let go before the new one is read, so a read that throws leaves the
        // collider with none.
        collider.SetSharedMesh({});
        collider.SetSharedMesh(reader.Read<engine::Ref<engine::Mesh>>());
        break;
      case 1:
        collider.SetConvex(in.ReadBool());
        break;
      case 2:
        in.ReadBool();
        break;
      case 3:
        collider.SetIsTrigger(in.ReadBool());
        break;
      default:
        return;
    }
  }
}

// ---- Planar polygon collider ------------------------------------------------------------------------------

PolygonCollider2DSerializer::PolygonCollider2DSerializer()
    : SaveObjectSerializer("UnityEngine.PolygonCollider2D", 21) {}

void PolygonCollider2DSerializer::WriteOf(const engine::PolygonCollider2D& collider,
                                          SaveWriter& writer) const {
  writer.output().WriteByte(1);
  writer.Write(collider.isTrigger());
  writer.Write(collider.offset());
  writer.Write(collider.usedByEffector());
  writer.Write(std::int32_t(collider.pathCount()));
  for (int i = 0; i < collider.pathCount(); ++i) writer.WriteArray(collider.GetPath(i).vector());
}

void PolygonCollider2DSerializer::ReadIntoOf(SaveReader& reader, engine::PolygonCollider2D& collider) const {
  // A 0 leaves the collider as it was, and nothing else is read.
  if (reader.input().ReadByte() == 0) return;
  collider.SetIsTrigger(reader.Read<bool>());
  collider.SetOffset(reader.Read<Vector2>());
  collider.SetUsedByEffector(reader.Read<bool>());
  const std::int32_t paths = reader.Read<std::int32_t>();
  if (paths < 0) throw SaveFormatException::Damaged("a polygon collider has a negative number of outlines");
  // An outline is counted as at least four bytes, so 3 outlines need 12. The product is formed in
  // 64 bits, and the test comes before SetPathCount so that a damaged count cannot make the
  // collider take on outlines the data does not hold.
  reader.input().Require(std::int64_t(paths) * 4, "a polygon collider's outlines");
  collider.SetPathCount(paths);
  // One serializer for the points is made here and serves all outlines.
  const Vector2Serializer points;
  for (int i = 0; i < paths; ++i)
    collider.SetPath(i, engine::List<Vector2>(reader.ReadArray<Vector2>(&points)));
}

}  // namespace save
