/*
 * Turns transforms, meshes, materials, textures, sprites and sound clips into bytes and back. A
 * value is known by its place, apart from a material's textures, which carry their names, so each
 * writer and its reader must keep the same order. Meshes, materials and 2D textures are read by
 * making a default object and filling it with the code that also reads into an existing one; a
 * sprite or a sound clip is built once its main parts are known. Mesh indices, picture sizes and
 * clip lengths are checked before the engine gets them, and data that fails raises a
 * SaveFormatException.
 */
#include "save/types/engine_object_serializers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/debug.h"
#include "engine/render/shader.h"
#include "save/format/save_reader.h"
#include "save/format/save_writer.h"

namespace save {

using engine::AudioClip;
using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Ref;
using engine::Sprite;
using engine::Texture;
using engine::Texture2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

/// A vertex channel is empty or has one element a vertex.
template <class T>
void CheckChannel(const std::vector<T>& channel, std::size_t vertices, const char* what) {
  // A mesh of 4 vertices may have 0 or 4 normals, but not 3. Empty means that the mesh lacks the
  // channel.
  if (!channel.empty() && channel.size() != vertices)
    throw SaveFormatException::Damaged(std::string("a mesh's ") + what + " do not match its vertices");
}

void CheckTriangles(const std::vector<int>& triangles, std::size_t vertices) {
  if (triangles.size() % 3 != 0) throw SaveFormatException::Damaged("a mesh holds part of a triangle");
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 4
  // vertices, index 3 passes and 4 raises.
  for (int index : triangles)
    if (index < 0 || std::size_t(index) >= vertices)
      throw SaveFormatException::Damaged("a mesh's triangle names a vertex it does not have");
}

/// The width and height in a PNG file's header; nothing when the bytes do not begin as a PNG file does.
std::optional<std::array<std::uint32_t, 2>> PngSize(const Bytes& bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t kHeader[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
      !std::equal(std::begin(kHeader), std::end(kHeader), bytes.begin() + 8))
    return std::nullopt;
  // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 0 give 2 << 8 = 512. Each
  // byte is widened to unsigned before its shift, so the top one cannot run into a sign bit.
  auto bigEndian = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
  };
  return std::array<std::uint32_t, 2>{bigEndian(16), bigEndian(20)};
}

template <class Enum>
Enum EnumInRange(std::int32_t value, Enum last, const char* what) {
  // The engine's values must run from 0 to last without gaps for this test to hold. It is made on
  // the plain number, before the conversion, so no Enum outside the range comes to exist.
  if (value < 0 || value > std::int32_t(last))
    throw SaveFormatException::Damaged(std::string("a texture's ") + what + " is none the engine has");
  return Enum(value);
}

/// A count of items that take at least one byte each, as the data can hold it.
std::int32_t ReadItemCount(SaveReader& reader, const char* what) {
  const std::int32_t count = reader.input().ReadInt32();
  // A negative count is taken as none rather than as damage. A positive one is held against the
  // bytes that are left before a caller loops over it.
  if (count <= 0) return 0;
  reader.input().Require(count, what);
  return count;
}

// The shader properties the store saves, in the order it saves them.
constexpr std::string_view kMainColor = "_Color";
// A texture is stored with its name, so this table governs only what is written and in what order;
// reading takes any name it meets.
constexpr std::array<std::string_view, 27> kTextureProperties = {"_BumpMap",
                                                                 "_Cube",
                                                                 "_DecalTex",
                                                                 "_Detail",
                                                                 "_DetailAlbedoMap",
                                                                 "_DetailMask",
                                                                 "_DetailNormalMap",
                                                                 "_EmissionMap",
                                                                 "_FrontTex",
                                                                 "_BackTex",
                                                                 "_LeftTex",
                                                                 "_RightTex",
                                                                 "_LightMap",
                                                                 "_MainTex",
                                                                 "_MetallicGlossMap",
                                                                 "_OcclusionMap",
                                                                 "_ParallaxMap",
                                                                 "_ReflectionTex",
                                                                 "_ShadowTex",
                                                                 "_SpecGlossMap",
                                                                 "_SplatTex",
                                                                 "_Splat0",
                                                                 "_Splat1",
                                                                 "_ToonShade",
                                                                 "_FalloffTex",
                                                                 "_TintColor",
                                                                 "_UpTex"};
// Colours and floats are stored without names, each as a flag and perhaps a value. The order and
// length of this table and the next are therefore part of the format, and a change to either makes
// existing data read out of step.
constexpr std::array<std::string_view, 4> kColorProperties = {"_SpecColor", "_EmissionColor", "_ReflectColor",
                                                              "_TintColor"};
constexpr std::array<std::string_view, 2> kFloatProperties = {"_Shininess", "_Cutoff"};
// A name added or removed before these positions moves them and stops the build.
static_assert(kTextureProperties[13] == "_MainTex" && kTextureProperties[25] == kColorProperties[3]);

}  // namespace

// ---- Transform ----------------------------------------------------------------------------------------

TransformSerializer::TransformSerializer() : SaveObjectSerializer("UnityEngine.Transform", 16) {}

void TransformSerializer::WriteOf(const Transform& transform, SaveWriter& writer) const {
  writer.output().WriteByte(4);
  writer.Write(transform.localPosition());
  writer.Write(transform.localRotation());
  writer.Write(transform.localScale());
  // The tag belongs to the game object, not to the transform, but is stored here as the fourth
  // property.
  writer.output().WriteString(transform.gameObject()->tag());
}

void TransformSerializer::ReadIntoOf(SaveReader& reader, Transform& transform) const {
  const std::uint8_t count = reader.input().ReadByte();
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        transform.SetLocalPosition(reader.Read<Vector3>());
        break;
      case 1:
        transform.SetLocalRotation(reader.Read<engine::Quaternion>());
        break;
      case 2:
        transform.SetLocalScale(reader.Read<Vector3>());
        break;
      case 3:
        transform.gameObject()->SetTag(reader.input().ReadString());
        break;
      default:
        return;
    }
  }
}

// ---- Mesh ---------------------------------------------------------------------------------------------

MeshSerializer::MeshSerializer() : SaveObjectSerializer("UnityEngine.Mesh", 15) {}

Ref<Mesh> MeshSerializer::ReadValue(SaveReader& reader) const {
  Ref<Mesh> mesh = Mesh::Create();
  ReadIntoOf(reader, *mesh);
  return mesh;
}

void MeshSerializer::WriteOf(const Mesh& mesh, SaveWriter& writer) const {
  const SaveSettings& flags = writer.settings();
  // The flags go first, because they tell the reader which of the optional arrays below are there
  // at all.
  writer.output().WriteBytes(flags.GetMeshFlagBytes());
  writer.WriteArray(mesh.vertices());
  writer.WriteArray(mesh.triangles());
  if (flags.saveSubmeshes) {
    writer.Write(std::int32_t(mesh.subMeshCount()));
    for (int i = 0; i < mesh.subMeshCount(); ++i) writer.WriteArray(mesh.GetTriangles(i));
  }
  if (flags.saveSkinning) {
    writer.WriteArray(mesh.bindposes());
    writer.WriteArray(mesh.boneWeights());
  }
  if (flags.saveNormals) writer.WriteArray(mesh.normals());
  if (flags.saveUV) writer.WriteArray(mesh.uv());
  if (flags.saveUV2) writer.WriteArray(mesh.uv2());
  if (flags.saveTangents) writer.WriteArray(mesh.tangents());
  if (flags.saveColors) writer.WriteArray(mesh.colors32());
}

void MeshSerializer::ReadIntoOf(SaveReader& reader, Mesh& mesh) const {
  const std::uint8_t flagCount = reader.input().ReadByte();
  // The count is one byte, so 255 places hold whatever it says; only as many flags as the data has
  // are passed on.
  std::array<bool, 255> stored{};
  for (int i = 0; i < flagCount; ++i) stored[std::size_t(i)] = reader.input().ReadByte() != 0;
  SaveSettings& flags = reader.settings();
  // The flags are set in the reader's own settings, which the tests below ask, and they stay set
  // once this mesh is read.
  flags.SetMeshFlags(std::span(stored.data(), flagCount));

  const std::vector<Vector3> vertices = reader.ReadArray<Vector3>();
  const std::size_t count = vertices.size();
  const std::vector<int> triangles = reader.ReadArray<int>();
  // Indices are checked before the mesh gets them, and the vertices are set before the triangles
  // that refer to them.
  CheckTriangles(triangles, count);
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  if (flags.saveSubmeshes) {
    const std::int32_t subMeshes = reader.Read<std::int32_t>();
    if (subMeshes < 0) throw SaveFormatException::Damaged("a mesh has a negative number of submeshes");
    reader.input().Require(std::int64_t(subMeshes) * 4, "a mesh's submeshes");
    mesh.SetSubMeshCount(subMeshes);
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
      const std::vector<int> subMesh = reader.ReadArray<int>();
      CheckTriangles(subMesh, count);
      mesh.SetTriangles(subMesh, i);
    }
  }
  if (flags.saveSkinning) {
    // Bind poses go by bone, not by vertex, so their number is not compared with the vertices.
    mesh.SetBindposes(reader.ReadArray<Matrix4x4>());
    const std::vector<engine::BoneWeight> weights = reader.ReadArray<engine::BoneWeight>();
    CheckChannel(weights, count, "bone weights");
    mesh.SetBoneWeights(weights);
  }
  if (flags.saveNormals) {
    const std::vector<Vector3> normals = reader.ReadArray<Vector3>();
    CheckChannel(normals, count, "normals");
    mesh.SetNormals(normals);
  } else {
    // Without stored normals they are computed from the triangles, so this has to come after
    // vertices and triangles are set. The other channels have no such substitute: one that is not
    // stored is not touched here.
    mesh.RecalculateNormals();
  }
  if (flags.saveUV) {
    const std::vector<Vector2> uv = reader.ReadArray<Vector2>();
    CheckChannel(uv, count, "texture coordinates");
    mesh.SetUv(uv);
  }
  if (flags.saveUV2) {
    const std::vector<Vector2> uv2 = reader.ReadArray<Vector2>();
    CheckChannel(uv2, count, "second texture coordinates");
    mesh.SetUv2(uv2);
  }
  if (flags.saveTangents) {
    const std::vector<Vector4> tangents = reader.ReadArray<Vector4>();
    CheckChannel(tangents, count, "tangents");
    mesh.SetTangents(tangents);
  }
  if (flags.saveColors) {
    const std::vector<Color32> colors = reader.ReadArray<Color32>();
    CheckChannel(colors, count, "colours");
    mesh.SetColors32(colors);
  }
}

// ---- Material -----------------------------------------------------------------------------------------

MaterialSerializer::MaterialSerializer() : SaveObjectSerializer("UnityEngine.Material", 27) {}

Ref<Material> MaterialSerializer::ReadValue(SaveReader& reader) const {
  // A material is made from a shader, so it starts with the default one; ReadIntoOf then sets the
  // stored shader.
  Ref<Material> material = Material::Create(engine::Shader::Find(kDefaultShader));
  ReadIntoOf(reader, *material);
  return material;
}

void MaterialSerializer::WriteOf(const Material& material, SaveWriter& writer) const {
  const Ref<engine::Shader> shader = material.shader();
  writer.Write(shader ? shader->name() : std::string());
  // This counts sections, not properties: the main colour, the textures, and the colours and
  // floats together.
  writer.Write(std::uint8_t(3));

  const bool hasMainColor = material.HasProperty(kMainColor);
  writer.Write(hasMainColor);
  if (hasMainColor) writer.Write(material.color());

  // The names are gathered first because their number is written ahead of the items. Only textures
  // of exactly the class Texture2D are taken, since reading asks for that class; a cube map or a
  // render texture is left out, as is a property the material does not have.
  std::vector<std::string_view> textures;
  for (std::string_view name : kTextureProperties) {
    const Ref<Texture> texture = material.HasProperty(name) ? material.GetTexture(name) : Ref<Texture>();
    if (texture && typeid(*texture) == typeid(Texture2D)) textures.push_back(name);
  }
  writer.Write(std::int32_t(textures.size()));
  for (std::string_view name : textures) {
    writer.Write(std::string(name));
    writer.WriteObject(material.GetTexture(name));
    writer.Write(material.GetTextureOffset(name));
    writer.Write(material.GetTextureScale(name));
  }

  for (std::string_view name : kColorProperties) {
    const bool has = material.HasProperty(name);
    writer.Write(has);
    if (has) writer.Write(material.GetColor(name));
  }
  for (std::string_view name : kFloatProperties) {
    const bool has = material.HasProperty(name);
    writer.Write(has);
    if (has) writer.Write(material.GetFloat(name));
  }
}

void MaterialSerializer::ReadIntoOf(SaveReader& reader, Material& material) const {
  BinaryReader& in = reader.input();
  material.SetShader(engine::Shader::Find(in.ReadString()));
  const std::uint8_t sections = in.ReadByte();
  for (int section = 0; section < sections; ++section) {
    switch (section) {
      case 0:
        if (in.ReadBool()) material.SetColor(reader.Read<Color>());
        break;
      case 1: {
        const std::int32_t count = ReadItemCount(reader, "a material's textures");
        // A property the data does not name keeps the texture it had.
        for (std::int32_t i = 0; i < count; ++i) {
          const std::string name = in.ReadString();
          material.SetTexture(name, reader.Read<Ref<Texture2D>>());
          material.SetTextureOffset(name, reader.Read<Vector2>());
          material.SetTextureScale(name, reader.Read<Vector2>());
        }
        break;
      }
      case 2:
        // Each flag is read whether or not a value follows; a false one leaves the property as it
        // is, and the next flag comes right after.
        for (std::string_view name : kColorProperties)
          if (in.ReadBool()) material.SetColor(name, reader.Read<Color>());
        for (std::string_view name : kFloatProperties)
          if (in.ReadBool()) material.SetFloat(name, reader.Read<float>());
        break;
      default:
        return;
    }
  }
}

// ---- 2D texture ---------------------------------------------------------------------------------------

Texture2DSerializer::Texture2DSerializer() : SaveObjectSerializer("UnityEngine.Texture2D", 17) {}

Ref<Texture2D> Texture2DSerializer::ReadValue(SaveReader& reader) const {
  // The size does not matter, because loading the picture sets it; a texture stored without pixels
  // stays at 0 by 0.
  Ref<Texture2D> texture = Texture2D::Create(0, 0);
  ReadIntoOf(reader, *texture);
  return texture;
}

void Texture2DSerializer::WriteOf(const Texture2D& texture, SaveWriter& writer) const {
  BinaryWriter& out = writer.output();
  // The count says six, as the format always has; readers know the five that follow.
  out.WriteByte(6);
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  out.WriteInt32(std::int32_t(png.size()));
  out.WriteBytes(png);
  out.WriteInt32(std::int32_t(texture.filterMode()));
  out.WriteInt32(texture.anisoLevel());
  out.WriteInt32(std::int32_t(texture.wrapMode()));
  out.WriteFloat(texture.mipMapBias());
}

void Texture2DSerializer::ReadIntoOf(SaveReader& reader, Texture2D& texture) const {
  BinaryReader& in = reader.input();
  const std::uint8_t count = in.ReadByte();
  // With the count of six that WriteOf stores, the loop sets properties 0 to 4 and ends at
  // property 5 in the default case, when everything has been read.
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0: {
        const std::int32_t length = in.ReadInt32();
        if (length < 0) throw SaveFormatException::Damaged("a picture has a negative length");
        const Bytes png = in.ReadBytes(length);
        if (png.empty()) break;  // a texture without pixels
        const auto size = PngSize(png);
        if (!size) throw SaveFormatException::Damaged("a texture's picture is no PNG file");
        // The size is taken from the header before decoding, because a small file can unpack to a
        // vast picture. A side of exactly kMaxSide passes.
        if ((*size)[0] > std::uint32_t(kMaxSide) || (*size)[1] > std::uint32_t(kMaxSide))
          throw SaveFormatException::Damaged("a texture's picture is larger than any save holds");
        if (!texture.LoadImage(png))
          throw SaveFormatException::Damaged("a texture's picture does not decode");
        texture.Apply();
        break;
      }
      case 1:
        texture.SetFilterMode(EnumInRange(in.ReadInt32(), engine::FilterMode::Trilinear, "filter"));
        break;
      case 2:
        texture.SetAnisoLevel(in.ReadInt32());
        break;
      case 3:
        texture.SetWrapMode(EnumInRange(in.ReadInt32(), engine::TextureWrapMode::MirrorOnce, "wrap mode"));
        break;
      case 4:
        texture.SetMipMapBias(in.ReadFloat());
        break;
      default:
        return;
    }
  }
}

// ---- Any texture --------------------------------------------------------------------------------------

namespace {
constexpr std::string_view kNoTextureSerializer =
    "The save data holds a texture of a kind that no serializer reads, so none was loaded.";

// A stored hash can name the serializer of a plain value, which cannot read an object; this turns
// such a hash into an error before it is used.
const SaveObjectOperations& ObjectSerializerOf(const SaveTypeSerializer& serializer) {
  auto* operations = dynamic_cast<const SaveObjectOperations*>(&serializer);
  if (!operations) throw SaveFormatException::Damaged("a texture's type is no kind of texture");
  return *operations;
}
}  // namespace

TextureSerializer::TextureSerializer() : SaveObjectSerializer("UnityEngine.Texture") {}

void TextureSerializer::WriteOf(const Texture& texture, SaveWriter& writer) const {
  // The hash of the texture's real class goes first, so that the reader can choose the same
  // serializer before it meets the texture's data.
  if (const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerForObject(texture))
    writer.Write(serializer->hash());
  // Without a serializer this logs and raises, so that no entry is stored with a hole in it.
  writer.WriteObject(engine::ObjectRef(const_cast<Texture*>(&texture)));
}

Ref<Texture> TextureSerializer::ReadValue(SaveReader& reader) const {
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(reader.Read<std::int32_t>());
  // An unknown hash is logged and gives no texture, and the texture's own bytes are not read here.
  // A known hash of the wrong kind raises instead.
  if (!serializer) {
    engine::Debug::LogError(kNoTextureSerializer);
    return {};
  }
  SaveReader::Nesting nesting(reader);
  const engine::ObjectRef object = ObjectSerializerOf(*serializer).ReadNewObject(reader);
  Ref<Texture> texture = object.As<Texture>();
  // No object at all passes as no texture; an object of another class is damage.
  if (object && !texture) throw SaveFormatException::Damaged("a texture's type is no kind of texture");
  return texture;
}

void TextureSerializer::ReadIntoOf(SaveReader& reader, Texture& texture) const {
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(reader.Read<std::int32_t>());
  if (!serializer) return engine::Debug::LogError(kNoTextureSerializer);
  SaveReader::Nesting nesting(reader);
  ObjectSerializerOf(*serializer).ReadObjectInto(reader, texture);
}

// ---- Sprite -------------------------------------------------------------------------------------------

SpriteSerializer::SpriteSerializer() : SaveObjectSerializer("UnityEngine.Sprite", 31) {}

void SpriteSerializer::WriteOf(const Sprite& sprite, SaveWriter& writer) const {
  writer.WriteObject(sprite.texture());
  writer.Write(sprite.rect());
  const engine::Bounds bounds = sprite.bounds();
  const Vector3 extents = bounds.extents;
  // Gives the pivot as a fraction of the sprite's size. The bounds are measured from the pivot, so
  // for a sprite 2 units wide with its pivot on the left edge the centre is 1 and the extent 1,
  // which gives 0.5 - 0.5 = 0; a centred pivot gives 0.5. A side of no length has no ratio to take
  // and counts as centred.
  auto pivot = [](float centre, float extent) { return extent != 0 ? 0.5f - centre / extent * 0.5f : 0.5f; };
  writer.Write(Vector2(pivot(bounds.center.x, extents.x), pivot(bounds.center.y, extents.y)));
  const float width = bounds.size().x;
  // Pixels divided by units: 200 pixels across 2 units give 100. A sprite of no width falls back
  // on its own number.
  writer.Write(width != 0 ? sprite.textureRect().width / width : sprite.pixelsPerUnit());
  writer.Write(sprite.name());
}

Ref<Sprite> SpriteSerializer::ReadValue(SaveReader& reader) const {
  // The parts are read into variables one by one and not inside the call to Create, since C++ does
  // not fix the order in which arguments are evaluated.
  const Ref<Texture2D> texture = reader.Read<Ref<Texture2D>>();
  const engine::Rect rect = reader.Read<engine::Rect>();
  const Vector2 pivot = reader.Read<Vector2>();
  const float pixelsPerUnit = reader.Read<float>();
  Ref<Sprite> sprite = Sprite::Create(texture, rect, pivot, pixelsPerUnit);
  sprite->SetName(reader.Read<std::string>());
  return sprite;
}

// ---- Sound clip ---------------------------------------------------------------------------------------

AudioClipSerializer::AudioClipSerializer() : SaveObjectSerializer("UnityEngine.AudioClip", 25) {}

void AudioClipSerializer::WriteOf(const AudioClip& clip, SaveWriter& writer) const {
  // The sample count is per channel, so 1000 samples in 2 channels need 2000 floats. Both factors
  // are widened first, so the product is not formed in int.
  std::vector<float> samples(std::size_t(clip.samples()) * std::size_t(clip.channels()));
  clip.GetData(samples, 0);
  BinaryWriter& out = writer.output();
  out.WriteByte(5);
  out.WriteString(clip.name());
  out.WriteInt32(clip.samples());
  out.WriteInt32(clip.channels());
  out.WriteInt32(clip.frequency());
  writer.WriteArray(samples);
}

Ref<AudioClip> AudioClipSerializer::ReadValue(SaveReader& reader) const {
  BinaryReader& in = reader.input();
  std::string name;
  std::int32_t samples = 0, channels = 0, frequency = 0;
  const std::uint8_t count = in.ReadByte();
  // The properties are only collected until the fifth arrives, and the clip is made there, when
  // all that Create needs is known.
  for (int property = 0; property < count; ++property) {
    switch (property) {
      case 0:
        name = in.ReadString();
        break;
      case 1:
        samples = in.ReadInt32();
        break;
      case 2:
        channels = in.ReadInt32();
        break;
      case 3:
        frequency = in.ReadInt32();
        break;
      case 4: {
        const std::vector<float> data = reader.ReadArray<float>();
        // The product is formed in 64 bits, so large damaged numbers cannot wrap round to the
        // right size. 3 samples in 2 channels need exactly 6 floats.
        if (channels < 1 || channels > AudioClip::kMaxChannels || frequency < 1 || samples < 0 ||
            std::int64_t(samples) * channels != std::int64_t(data.size()))
          throw SaveFormatException::Damaged("a sound clip's samples do not fill it");
        Ref<AudioClip> clip = AudioClip::Create(name, samples, channels, frequency, false);
        if (!data.empty()) clip->SetData(data, 0);
        return clip;
      }
      default:
        return {};
    }
  }
  // A count below five ends here: without samples there is no clip.
  return {};
}

}  // namespace save
