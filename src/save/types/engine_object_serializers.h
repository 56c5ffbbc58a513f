#pragma once
// Serializers of the engine's objects: transforms, meshes, materials, 2D textures, sprites and sound
// clips, and the texture serializer, which writes any texture behind the hash of its own class.
//
// Most payloads begin with a count of the properties that follow, so that a reader takes the properties
// it knows and leaves the rest. Every stored size is checked before the engine sees it: a triangle that
// names a vertex the mesh lacks, a vertex channel of another length, or a clip whose samples do not fill
// it is damaged data.

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "save/types/object_serializer.h"

namespace save {

/// Local position, rotation and scale, and the object's tag.
class TransformSerializer final : public SaveObjectSerializer<engine::Transform> {
 public:
  TransformSerializer();

 protected:
  void WriteOf(const engine::Transform& transform, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::Transform& transform) const override;
};

/// The mesh flags of the settings, then the vertices, triangles and the channels the flags choose.
/// Reading takes the stored flags into the reader's settings for the rest of its work.
class MeshSerializer final : public SaveObjectSerializer<engine::Mesh> {
 public:
  MeshSerializer();
  engine::Ref<engine::Mesh> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::Mesh& mesh, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::Mesh& mesh) const override;
};

/// The shader's name, then three sections: the main colour, the 2D textures with their offsets and
/// scales, and the other colours and numbers of the shader properties the store knows.
class MaterialSerializer final : public SaveObjectSerializer<engine::Material> {
 public:
  /// The shader of a material made by loading until the saved one is read.
  static constexpr std::string_view kDefaultShader = "Standard";

  MaterialSerializer();
  engine::Ref<engine::Material> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::Material& material, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::Material& material) const override;
};

/// The picture as a PNG file, then its sampling: filter, anisotropy, wrap and mip-map bias.
class Texture2DSerializer final : public SaveObjectSerializer<engine::Texture2D> {
 public:
  /// Pictures larger than this are damaged data: no save holds one, and decoding it could take any memory.
  static constexpr int kMaxSide = 8192;

  Texture2DSerializer();
  engine::Ref<engine::Texture2D> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::Texture2D& texture, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::Texture2D& texture) const override;
};

/// Any texture: the hash of its class's serializer, then that serializer's payload.
class TextureSerializer final : public SaveObjectSerializer<engine::Texture> {
 public:
  TextureSerializer();
  engine::Ref<engine::Texture> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::Texture& texture, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, engine::Texture& texture) const override;
};

/// Texture, rectangle, pivot, pixels per unit and name; read as a new sprite only.
class SpriteSerializer final : public SaveObjectSerializer<engine::Sprite> {
 public:
  SpriteSerializer();
  engine::Ref<engine::Sprite> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::Sprite& sprite, SaveWriter& writer) const override;
};

/// Name, length, channels, rate and every sample; read as a new clip only.
class AudioClipSerializer final : public SaveObjectSerializer<engine::AudioClip> {
 public:
  AudioClipSerializer();
  /// An unset clip when the payload stops before its samples.
  engine::Ref<engine::AudioClip> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const engine::AudioClip& clip, SaveWriter& writer) const override;
};

}  // namespace save
