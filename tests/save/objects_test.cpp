// Engine objects in saves: transforms, meshes, materials, textures, sprites and sound clips, written
// and read back, and their damaged payloads refused before the engine sees them.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "save/api/save_store.h"
#include "save/types/engine_object_serializers.h"
#include "save_fixture.h"
#include "support/test_world.h"

namespace save_test {
namespace {

using namespace save;
using namespace engine;

// Writes engine objects to bytes and reads them back, first in memory through PayloadOf and
// ReaderOf, later also through SaveStore and files in the save folder. Several tests patch single
// bytes of a good payload to show what a shorter, longer or damaged one does: properties left out
// keep their values, surplus ones stay unread, and impossible values throw. Many object payloads
// start with a count of the properties present, which is why index 0 is patched so often. Quad and
// Picture supply the usual sources, and gtest builds a new fixture, with its own world, for each
// test.
class ObjectsTest : public ::testing::Test {
 protected:
  test_support::TestWorld world;

  // T is the declared type and takes part in choosing the layout: the same picture written as
  // Ref<Texture> gets a type hash in front that it lacks as Ref<Texture2D>.
  template <class T>
  static Bytes PayloadOf(const T& value, SaveSettings settings = SaveSettings(SaveLocation::Memory)) {
    SaveWriter writer(std::move(settings));
    writer.Write(value);
    return writer.storage().ReadAllBytes();
  }
  // Takes its bytes by value, so a test can read one payload several times or patch it between
  // reads.
  static SaveReader ReaderOf(Bytes bytes) {
    return SaveReader(std::move(bytes), SaveSettings(SaveLocation::Memory));
  }
};

// A unit square of two triangles sharing the edge from vertex 0 to vertex 2. Each per-vertex
// channel has four entries, one for each vertex.
Ref<Mesh> Quad() {
  Ref<Mesh> mesh = Mesh::Create();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetTangents(std::vector<Vector4>(4, Vector4(1, 0, 0, 1)));
  mesh->SetColors32(std::vector<Color32>(4, Color32(10, 20, 30, 40)));
  mesh->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{1, 2, 0, 0, 0.5f, 0.5f, 0, 0}));
  mesh->SetBindposes({Matrix4x4::identity});
  // Comes after the vertices and triangles, since the normals are worked out from them.
  mesh->RecalculateNormals();
  return mesh;
}

// The four pixels all differ and one is half transparent, so swapped channels, a flipped row or
// lost alpha would show in a comparison.
Ref<Texture2D> Picture() {
  Ref<Texture2D> texture = Texture2D::Create(2, 2);
  texture->SetPixels32({Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                        Color32(255, 255, 255, 128)});
  texture->Apply();
  texture->SetFilterMode(FilterMode::Point);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  return texture;
}

TEST_F(ObjectsTest, ATransformKeepsWhatAShortPayloadLeavesOut) {
  Ref<Transform> saved = GameObject::Create("Saved")->transform();
  saved->SetLocalPosition({1, 2, 3});
  saved->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  saved->SetLocalScale({2, 2, 2});
  saved->gameObject()->SetTag("Player");
  Bytes payload = PayloadOf(saved);
  // The first byte counts the properties that follow: position, rotation, scale and tag.
  ASSERT_EQ(payload[0], 4);

  Ref<Transform> target = GameObject::Create("Target")->transform();
  ReaderOf(payload).ReadInto(target);
  EXPECT_EQ(target->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(target->gameObject()->tag(), "Player");

  payload[0] = 2;  // position and rotation only
  Ref<Transform> partial = GameObject::Create("Partial")->transform();
  // The bytes of scale and tag are still in the payload, but the count of 2 stops the reader
  // before them, so the new object keeps its own.
  ReaderOf(payload).ReadInto(partial);
  EXPECT_EQ(partial->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(partial->localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(partial->localScale(), Vector3::one);
  EXPECT_EQ(partial->gameObject()->tag(), "Untagged");

  // Read as a new value, a transform lands on a new object of its own.
  Ref<Transform> loaded = ReaderOf(PayloadOf(saved)).Read<Ref<Transform>>();
  // Read has no target to fill, so it makes a game object for the transform to belong to; ReadInto
  // above used the target's.
  EXPECT_EQ(loaded->gameObject()->name(), kLoadedObjectName);
  EXPECT_EQ(loaded->localPosition(), Vector3(1, 2, 3));
}

TEST_F(ObjectsTest, AMeshComesBackWithTheChannelsItsFlagsChose) {
  const Ref<Mesh> quad = Quad();
  const Ref<Mesh> loaded = ReaderOf(PayloadOf(quad)).Read<Ref<Mesh>>();
  EXPECT_EQ(loaded->vertices(), quad->vertices());
  EXPECT_EQ(loaded->triangles(), quad->triangles());
  EXPECT_EQ(loaded->uv(), quad->uv());
  EXPECT_EQ(loaded->tangents(), quad->tangents());
  EXPECT_EQ(loaded->colors32(), quad->colors32());
  EXPECT_EQ(loaded->boneWeights(), quad->boneWeights());
  EXPECT_EQ(loaded->bindposes().size(), 1u);

  // With every flag off: the eight flag bytes, the vertices and the triangles; normals are recalculated.
  SaveSettings bare(SaveLocation::Memory);
  // Turning the flags off drops the channels but not the flag bytes, which still take a count of 7
  // and seven zeros.
  bare.saveNormals = bare.saveUV = bare.saveUV2 = bare.saveTangents = bare.saveSubmeshes = bare.saveSkinning =
      bare.saveColors = false;
  const Bytes payload = PayloadOf(quad, bare);
  // 8 + 52 + 28 = 88 bytes: each array has a four-byte count, a vertex takes three floats and a
  // triangle index four bytes.
  EXPECT_EQ(payload.size(), 8 + (4 + 4 * 12) + (4 + 6 * 4));
  EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 8), BytesOf({7, 0, 0, 0, 0, 0, 0, 0}));
  // Kept in a variable because its settings are looked at after the read.
  SaveReader reader = ReaderOf(payload);
  const Ref<Mesh> plain = reader.Read<Ref<Mesh>>();
  EXPECT_EQ(plain->normals().size(), 4u);
  EXPECT_TRUE(plain->uv().empty());
  EXPECT_FALSE(reader.settings().saveColors);  // the stored flags stay for the rest of the read
}

TEST_F(ObjectsTest, AMeshWithFourFlagsLeavesTheRestToTheReader) {
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  // A count of 4 and four zeros switch off normals, both sets of texture coordinates and tangents.
  // Submeshes, skinning and colours have no stored flag.
  writer.output().WriteBytes(BytesOf({4, 0, 0, 0, 0}));
  writer.WriteArray(std::vector<Vector3>{{0, 0, 0}});
  writer.WriteArray(std::vector<int>{});
  writer.WriteArray(std::vector<Color32>{Color32(1, 2, 3, 4)});  // colours: the reader's own flag says so
  SaveSettings reading(SaveLocation::Memory);
  // With no stored flag to say otherwise, the reader would look for submeshes and skinning that
  // this payload does not hold, so both are turned off here.
  reading.saveSubmeshes = reading.saveSkinning = false;
  SaveReader reader(writer.storage().ReadAllBytes(), reading);
  const Ref<Mesh> mesh = reader.Read<Ref<Mesh>>();
  EXPECT_EQ(mesh->colors32(), (std::vector<Color32>{Color32(1, 2, 3, 4)}));
}

TEST_F(ObjectsTest, DamagedMeshesAreRefusedBeforeTheEngineSeesThem) {
  // Builds a mesh payload by hand, because the values under test could not be had from a sound
  // mesh. The order has to match the reader's: flags, vertices, triangles, submesh count, each
  // submesh's triangles, texture coordinates.
  auto meshPayload = [](std::vector<int> triangles, std::vector<Vector2> uv, std::int32_t subMeshes) {
    SaveSettings settings(SaveLocation::Memory);
    settings.saveNormals = settings.saveUV2 = settings.saveTangents = settings.saveSkinning =
        settings.saveColors = false;
    SaveWriter writer(std::move(settings));
    // The flags come from the writer's own settings, so they agree with the arrays written below.
    writer.output().WriteBytes(writer.settings().GetMeshFlagBytes());
    writer.WriteArray(std::vector<Vector3>(3));
    writer.WriteArray(triangles);
    writer.Write(subMeshes);
    // Writes two submeshes at most, so a count of 1000000 is a claim without the data behind it,
    // and -1 writes none.
    for (int i = 0; i < std::min(subMeshes, 2); ++i) writer.WriteArray(triangles);
    writer.WriteArray(uv);
    return writer.storage().ReadAllBytes();
  };
  // Shows that the hand-built layout is readable, so the failures below come from the damage. No
  // texture coordinates at all is fine; otherwise there must be one for each vertex.
  EXPECT_NO_THROW(ReaderOf(meshPayload({0, 1, 2}, {}, 1)).Read<Ref<Mesh>>());
  const Bytes damaged[] = {
      meshPayload({0, 1, 3}, {}, 1),                // a vertex the mesh lacks
      meshPayload({0, 1}, {}, 1),                   // part of a triangle
      meshPayload({0, 1, 2}, {{0, 0}, {1, 1}}, 1),  // two texture coordinates for three vertices
      meshPayload({0, 1, 2}, {}, 1000000),          // more submeshes than the bytes can hold
      meshPayload({0, 1, 2}, {}, -1),
  };
  // Each has to end in SaveFormatException, not in a huge allocation or an index past the
  // vertices.
  for (const Bytes& payload : damaged) EXPECT_THROW(ReaderOf(payload).Read<Ref<Mesh>>(), SaveFormatException);
}

TEST_F(ObjectsTest, ASoundClipKeepsEverySample) {
  // 100 samples in each of 2 channels, hence the 200 floats below.
  Ref<AudioClip> clip = AudioClip::Create("chime", 100, 2, 22050, false);
  std::vector<float> samples(200);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(i) / 200;
  clip->SetData(samples, 0);
  const Bytes payload = PayloadOf(clip);
  // 823 bytes: the property count, the name with its length (1 + 5), three integers (12), the
  // sample count (4) and 200 floats (800).
  EXPECT_EQ(payload.size(), 1 + 6 + 12 + 4 + 800u);
  const Ref<AudioClip> loaded = ReaderOf(payload).Read<Ref<AudioClip>>();
  EXPECT_EQ(loaded->name(), "chime");
  EXPECT_EQ(loaded->frequency(), 22050);
  EXPECT_EQ(loaded->data(), samples);

  Bytes short4 = payload;
  // With a count of 4 the sample data, the fifth property, is missing. The result is then an empty
  // reference, not an exception.
  short4[0] = 4;
  EXPECT_FALSE(ReaderOf(short4).Read<Ref<AudioClip>>());
  Bytes wrongChannels = payload;
  // The offset passes the property count, the name and the first integer, and so lands on the low
  // byte of the channel count.
  wrongChannels[1 + 6 + 4] = 3;  // three channels of 100 samples need 300 floats
  EXPECT_THROW(ReaderOf(wrongChannels).Read<Ref<AudioClip>>(), SaveFormatException);
}

TEST_F(ObjectsTest, TexturesTravelAsPngPicturesWithTheirSampling) {
  const Ref<Texture2D> picture = Picture();
  const Ref<Texture2D> loaded = ReaderOf(PayloadOf(picture)).Read<Ref<Texture2D>>();
  // PNG loses nothing, so the pixels can be compared exactly.
  EXPECT_EQ(loaded->GetPixels32(), picture->GetPixels32());
  EXPECT_EQ(loaded->filterMode(), FilterMode::Point);
  EXPECT_EQ(loaded->wrapMode(), TextureWrapMode::Clamp);

  // Held as any texture, it carries the hash of its own class first.
  const Ref<Texture> any = picture;
  const Bytes payload = PayloadOf(any);
  // This reader is used up by taking the hash off the front, so the full read below starts with a
  // new one.
  SaveReader reader = ReaderOf(payload);
  EXPECT_EQ(reader.Read<std::int32_t>(), SaveTypeSerializer::TypeHash("UnityEngine.Texture2D"));
  const Ref<Texture> back = ReaderOf(payload).Read<Ref<Texture>>();
  ASSERT_TRUE(back.As<Texture2D>());
  EXPECT_EQ(back.As<Texture2D>()->GetPixels32(), picture->GetPixels32());

  Bytes notPng = PayloadOf(picture);
  // Flipping all the bits changes the byte whatever it held.
  notPng[5] ^= 0xFF;  // the PNG signature
  EXPECT_THROW(ReaderOf(notPng).Read<Ref<Texture2D>>(), SaveFormatException);
}

TEST_F(ObjectsTest, MaterialsAndSpritesBringTheirTextures) {
  Ref<Material> material = Material::Create(Shader::Find("Unlit/Transparent"));
  material->SetColor(Color(1, 0.5f, 0.25f, 1));
  material->SetMainTexture(Picture());
  material->SetMainTextureOffset({0.5f, 0});
  const Ref<Material> loaded = ReaderOf(PayloadOf(material)).Read<Ref<Material>>();
  EXPECT_EQ(loaded->shader(), Shader::Find("Unlit/Transparent"));
  EXPECT_EQ(loaded->color(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(loaded->mainTextureOffset(), Vector2(0.5f, 0));
  // The material holds its texture under the general type, so the cast also checks that a
  // Texture2D came back.
  ASSERT_TRUE(loaded->mainTexture().As<Texture2D>());
  EXPECT_EQ(loaded->mainTexture().As<Texture2D>()->GetPixels32(), Picture()->GetPixels32());

  Ref<Sprite> sprite = Sprite::Create(Picture(), Rect(0, 0, 2, 1), Vector2(0.25f, 0.5f), 50);
  sprite->SetName("leaf");
  const Ref<Sprite> back = ReaderOf(PayloadOf(sprite)).Read<Ref<Sprite>>();
  EXPECT_EQ(back->name(), "leaf");
  EXPECT_EQ(back->rect(), Rect(0, 0, 2, 1));
  EXPECT_EQ(back->pixelsPerUnit(), 50);
  // Compared with the source sprite and not with the numbers passed to Create, so the check does
  // not depend on the unit pivot() reports in.
  EXPECT_EQ(back->pivot(), sprite->pivot());
  // A sprite without a texture has no picture to store, and the attempt ends in an exception
  // instead of a partial payload.
  EXPECT_THROW(PayloadOf(Sprite::Create(Ref<Texture2D>(), Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f))),
               NullReferenceException);
}

TEST_F(ObjectsTest, GradientsAndBoneWeightsHaveTheirLengths) {
  Gradient gradient;
  gradient.SetKeys({GradientColorKey(Color::red, 0), GradientColorKey(Color::blue, 1)},
                   {GradientAlphaKey(0.5f, 0.5f)});
  // A colour key is four floats and a time, 20 bytes; an alpha key is two floats, 8 bytes. With a
  // four-byte count before each list that makes 56.
  EXPECT_EQ(PayloadOf(gradient).size(), 4 + 2 * 20 + 4 + 8u);
  const Gradient back = ReaderOf(PayloadOf(gradient)).Read<Gradient>();
  ASSERT_EQ(back.colorKeys.Count(), 2);
  EXPECT_EQ(back.colorKeys[1].color, Color::blue);
  EXPECT_EQ(back.alphaKeys[0].alpha, 0.5f);
  const BoneWeight weight{1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f};
  // Four bone indices and four weights of four bytes each, with no property count in front.
  EXPECT_EQ(PayloadOf(weight).size(), 32u);
  EXPECT_EQ(ReaderOf(PayloadOf(weight)).Read<BoneWeight>(), weight);
}

TEST_F(ObjectsTest, EngineObjectsSaveAndLoadThroughTheStore) {
  SaveStore::Save(Quad(), "objects.sav?tag=mesh");
  SaveStore::Save(Picture(), "objects.sav?tag=picture&encrypt=true");
  EXPECT_EQ(SaveStore::Load<Ref<Mesh>>("objects.sav?tag=mesh")->vertexCount(), 4);
  // The path says nothing of encryption here, so the entry itself has to tell the loader that it
  // is encrypted.
  EXPECT_EQ(SaveStore::Load<Ref<Texture2D>>("objects.sav?tag=picture")->width(), 2);
  // No type is asked for, so it has to be found from what is stored in the entry.
  const SaveValue any = SaveStore::LoadObject("objects.sav?tag=mesh");
  EXPECT_EQ(any.As<Ref<Mesh>>()->triangles().size(), 6u);
}

}  // namespace
}  // namespace save_test

namespace save_test {
namespace {

/// A WAV file of 16-bit samples.
Bytes Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
  Bytes wav;
  // Chunk names are exactly four characters with no terminator, which is why "fmt " carries a
  // space.
  auto text = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
  auto u32 = [&](std::uint32_t v) { AppendInt32(wav, std::int32_t(v)); };
  auto u16 = [&](std::uint16_t v) { wav.push_back(std::uint8_t(v)), wav.push_back(std::uint8_t(v >> 8)); };
  // Counts the values of all channels together, two bytes each. The header is 44 bytes and the
  // RIFF size leaves out its first 8, which gives the 36 below.
  const std::uint32_t data = std::uint32_t(samples.size() * 2);
  text("RIFF"), u32(36 + data), text("WAVE"), text("fmt "), u32(16), u16(1), u16(std::uint16_t(channels));
  // For stereo at 8000 this writes 32000 bytes per second and 4 bytes per frame.
  u32(std::uint32_t(rate)), u32(std::uint32_t(rate * channels * 2)), u16(std::uint16_t(channels * 2)),
      u16(16);
  text("data"), u32(data);
  for (std::int16_t s : samples) u16(std::uint16_t(s));
  return wav;
}

TEST_F(ObjectsTest, PicturesAndSoundsLoadFromTheSaveFolder) {
  SaveStore::SaveImage(Picture(), "shots/first.png");
  const Ref<Texture2D> loaded = SaveStore::LoadImage("shots/first.png");
  EXPECT_EQ(loaded->GetPixels32(), Picture()->GetPixels32());
  EXPECT_TRUE(world.errors().empty());
  SaveStore::SaveImage(Picture(), "shots/second.dat");
  EXPECT_EQ(world.errors().size(), 1u);  // not a PNG name: logged, saved all the same
  // Bytes that are no picture still give a texture, one pixel wide, instead of an empty reference.
  EXPECT_EQ(SaveStore::TextureFromBytes(BytesOf({1, 2, 3}))->width(), 1);

  SaveStore::SaveRaw(Wav({0, 16384, -16384, 0}, 2, 8000), "sounds/step.wav");
  const Ref<AudioClip> clip = SaveStore::LoadAudio("sounds/step.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  // Counted per channel: the four values make two stereo samples.
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(clip->frequency(), 8000);
  // The .dat name above already logged an error, which would let the last check pass by itself.
  world.ClearLog();
  EXPECT_FALSE(SaveStore::LoadAudio("sounds/missing.wav"));
  EXPECT_FALSE(world.errors().empty());
}

}  // namespace
}  // namespace save_test

namespace save_test {
namespace {

TEST_F(ObjectsTest, CollidersHaveTheirLengthsAndKeepWhatTheyDoNotKnow) {
  Ref<GameObject> object = GameObject::Create("Shapes");
  Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  box->SetSize({2, 3, 4});
  box->SetIsTrigger(true);
  Ref<CapsuleCollider> capsule = object->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  // Count (1), centre (12), size (12) and trigger (1) make 26. The sphere has one float in place
  // of the size, which gives 18.
  EXPECT_EQ(PayloadOf(box).size(), 26u);
  EXPECT_EQ(PayloadOf(object->AddComponent<SphereCollider>()).size(), 18u);
  EXPECT_EQ(PayloadOf(capsule).size(), 26u);

  const Ref<BoxCollider> loaded = ReaderOf(PayloadOf(box)).Read<Ref<BoxCollider>>();
  EXPECT_EQ(loaded->gameObject()->name(), kLoadedObjectName);
  EXPECT_EQ(loaded->size(), Vector3(2, 3, 4));
  EXPECT_TRUE(loaded->isTrigger());
  Ref<CapsuleCollider> into = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
  ReaderOf(PayloadOf(capsule)).ReadInto(into);
  EXPECT_EQ(into->direction(), 2);

  // A count above the known properties: those are read and the rest of the payload left alone.
  Bytes longer = PayloadOf(box);
  // The count now claims more properties than a box has, and the added byte stands for the
  // surplus.
  longer[0] = 9;
  longer.push_back(0xAB);
  SaveReader reader = ReaderOf(longer);
  reader.Read<Ref<BoxCollider>>();
  // Only the added byte is left, so the known properties were read in full and nothing beyond them
  // was touched.
  EXPECT_EQ(reader.input().Remaining(), 1);

  Bytes sideways = PayloadOf(capsule);
  // Lands on the low byte of the direction, after the count, the centre and two four-byte values;
  // 0 to 2 are valid.
  sideways[1 + 12 + 8] = 3;  // no fourth axis
  EXPECT_THROW(ReaderOf(sideways).Read<Ref<CapsuleCollider>>(), SaveFormatException);
}

TEST_F(ObjectsTest, AMeshColliderLeavesLaterMeshesTheirTangents) {
  Ref<MeshCollider> collider = GameObject::Create("Rock")->AddComponent<MeshCollider>();
  collider->SetSharedMesh(Quad());
  collider->SetConvex(true);
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.Write(collider);
  // Marks where the second mesh begins, so that its flags can be found in the joined bytes.
  const std::int64_t meshAt = writer.storage().Position();
  writer.Write(Quad());
  const Bytes bytes = writer.storage().ReadAllBytes();
  // Index 0 is the collider's property count and its mesh starts at 1. Four further on, past the
  // flag count and three flags, is the flag for tangents.
  EXPECT_EQ(bytes[1 + 4], 0);                    // the collider's own mesh: no tangents
  EXPECT_EQ(bytes[std::size_t(meshAt) + 4], 1);  // the next mesh: the writer's own flag again
  EXPECT_TRUE(writer.settings().saveTangents);

  SaveReader reader = ReaderOf(bytes);
  const Ref<MeshCollider> loaded = reader.Read<Ref<MeshCollider>>();
  EXPECT_TRUE(loaded->convex());
  EXPECT_EQ(loaded->sharedMesh()->vertexCount(), 4);
  // The second mesh brings its own flags, so those of the collider's mesh must not carry over to
  // it.
  EXPECT_EQ(reader.Read<Ref<Mesh>>()->tangents().size(), 4u);
}

TEST_F(ObjectsTest, APolygonColliderSetsItsOutlineCountFirst) {
  Ref<PolygonCollider2D> polygon = GameObject::Create("Leaf")->AddComponent<PolygonCollider2D>();
  polygon->SetPath(0, {{0, 0}, {1, 0}, {0, 1}});
  polygon->SetPath(1, {{2, 2}, {3, 2}});
  polygon->SetOffset({0.5f, 0});
  Ref<PolygonCollider2D> target = GameObject::Create("Target")->AddComponent<PolygonCollider2D>();
  target->SetPath(0, {{9, 9}});
  // Setting outline 3 stretches the list to four, so the read has to shorten it to two as well as
  // fill it.
  target->SetPath(3, {{9, 9}});  // four outlines, two of which the save does not hold
  ReaderOf(PayloadOf(polygon)).ReadInto(target);
  ASSERT_EQ(target->pathCount(), 2);
  EXPECT_EQ(target->GetPath(1).Count(), 2);
  EXPECT_EQ(target->offset(), Vector2(0.5f, 0));

  ReaderOf(BytesOf({0})).ReadInto(target);  // nothing present: nothing changes
  EXPECT_EQ(target->pathCount(), 2);
  Bytes tooMany = PayloadOf(polygon);
  // Turns the count from 2 into 255, more outlines than the payload holds.
  tooMany[1 + 1 + 8 + 1] = 0xFF;  // the outline count's low byte
  EXPECT_THROW(ReaderOf(tooMany).ReadInto(target), SaveFormatException);
}

}  // namespace
}  // namespace save_test

namespace save_test {
namespace {

TEST_F(ObjectsTest, TheRegistryHoldsFortyThreeSerializersInTheFormatsOrder) {
  SaveStore::Init();
  const std::vector<const SaveTypeSerializer*> all = SaveTypeManager::All();
  ASSERT_EQ(all.size(), 43u);
  EXPECT_EQ(all[3]->fullName(), "UnityEngine.Texture2D");
  EXPECT_EQ(all[37]->fullName(), "SceneAutoSave");
  EXPECT_EQ(all[42]->fullName(), "UnityEngine.AudioClip");
  // Code 21 is the sphere collider's unless the planar polygon collider was the last found.
  SaveTypeManager::GetSerializer(SaveTypeOf<int>());
  EXPECT_EQ(SaveTypeManager::GetSerializerByCode(21)->fullName(), "UnityEngine.SphereCollider");
  // The same call with the same code now gives the other serializer, so callers of
  // GetSerializerByCode depend on the lookup made before it.
  SaveTypeManager::GetSerializer(SaveTypeOf<Ref<PolygonCollider2D>>());
  EXPECT_EQ(SaveTypeManager::GetSerializerByCode(21)->fullName(), "UnityEngine.PolygonCollider2D");
}

TEST_F(ObjectsTest, AnEntryReadsIntoAComponentOfItsOwnType) {
  Ref<BoxCollider> box = GameObject::Create("Source")->AddComponent<BoxCollider>();
  box->SetCenter({1, 1, 1});
  SaveStore::Save(box, "into.sav?tag=box");
  Ref<GameObject> bare = GameObject::Create("Bare");
  // One reader serves both reads below. Each looks the entry up by its tag, so the second works
  // although the first has already read past it.
  SaveReader reader(SaveSettings("into.sav"));
  // The object has no collider yet; one of the type stored in the entry is added and then filled.
  reader.ReadIntoComponent("box", *bare);
  ASSERT_TRUE(bare->GetComponent<BoxCollider>());
  EXPECT_EQ(bare->GetComponent<BoxCollider>()->center(), Vector3(1, 1, 1));
  Ref<BoxCollider> existing = GameObject::Create("Existing")->AddComponent<BoxCollider>();
  reader.ReadIntoObject("box", SaveTarget::To(existing));
  EXPECT_EQ(existing->center(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace save_test
