// The seed corpus and the read paths of the save reader's fuzz target.

#include <filesystem>
#include <queue>
#include <stack>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/home.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "fuzz.h"
#include "save/api/save_store.h"
#include "save/storage/file_system.h"
#include "save/toolkit/scene_save.h"
#include "save/types/value_types.h"

namespace fuzz {

using namespace save;
using engine::Ref;

namespace {

enum class Door { Shut, Ajar, Open };

// Settings for a save held in memory. The password is filled in even when `encrypt` is off, so a
// caller can switch encryption on later by that one flag, as ReadEverything does.
SaveSettings Memory(bool encrypt = false, int scheme = 0) {
  SaveSettings settings(SaveLocation::Memory);
  settings.encrypt = encrypt;
  settings.encryptionType = scheme;
  settings.encryptionPassword = kPassword;
  return settings;
}

/// The bytes that `write` puts into a fresh memory writer.
template <class Write>
Bytes Written(Write&& write, SaveSettings settings = Memory()) {
  // The bytes are taken straight from the writer's storage while the writer still lives, and
  // returned as the caller's own copy.
  SaveWriter writer(std::move(settings));
  write(writer);
  return writer.storage().ReadAllBytes();
}

/// One entry of kind `kind` whose payload `payload` writes, as the scene payload's untyped forms need.
template <class Payload>
Bytes UntypedEntry(std::uint8_t kind, const SaveTypeSerializer* serializer, const SaveTypeSerializer* keys,
                   Payload&& payload) {
  // The order matters: the header goes first, and the entry's length can only be patched in once
  // the payload and its terminator have been written. The tag is fixed, so every entry made here
  // is called "untyped".
  return Written([&](SaveWriter& w) {
    w.WriteHeader("untyped", kind, serializer, keys);
    payload(w);
    w.WriteTerminator();
    w.PatchLength();
  });
}

const SaveTypeSerializer* SerializerOf(const SaveType& type) { return SaveTypeManager::GetSerializer(type); }

// Fills every part of a mesh that a save may carry. Each per-vertex list has four items to match
// the four corners, and the two triangles lie in separate submeshes so that more than one index
// list is written.
Ref<engine::Mesh> Quad() {
  Ref<engine::Mesh> mesh = engine::Mesh::Create();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({0, 2, 3}, 1);
  mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetUv2(mesh->uv());
  mesh->SetTangents(std::vector<engine::Vector4>(4, engine::Vector4(1, 0, 0, 1)));
  mesh->SetColors32(std::vector<engine::Color32>(4, engine::Color32(1, 2, 3, 4)));
  // Each vertex is shared half and half between bones 0 and 1, which is why two bind poses follow.
  mesh->SetBoneWeights(std::vector<engine::BoneWeight>(4, engine::BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0, 0}));
  mesh->SetBindposes({engine::Matrix4x4::identity, engine::Matrix4x4::identity});
  // Comes last, as normals are worked out from the vertices and triangles set above.
  mesh->RecalculateNormals();
  return mesh;
}

// Width and height differ, so a read that swapped them would not go unnoticed.
Ref<engine::Texture2D> Picture() {
  Ref<engine::Texture2D> texture = engine::Texture2D::Create(3, 2);
  texture->SetPixel(1, 1, engine::Color(1, 0, 0, 1));
  texture->Apply();
  return texture;
}

/// A scene's manager with a saved object of every sort: a plain one with its components, a child, one with
/// chosen members nested in a value, and a prefab instance with children.
Ref<SceneAutoSave> SceneManager() {
  // One manager serves the whole world. TypedReads asks for it on every tag, and without this
  // lookup each call would build another scene. It also means that changes made by one damaged
  // read are still there for the next.
  Ref<SceneAutoSave> manager = engine::FindObjectOfType<SceneAutoSave>();
  if (manager) return manager;
  manager = engine::GameObject::Create("Scene")->AddComponent<SceneAutoSave>();
  manager->loadMode = manager->saveMode = -1;
  // Makes a named object with a marker and registers it with the manager under the marker's own
  // id.
  auto marked = [&](const char* name) {
    Ref<SceneSaveMarker> marker = SceneSaveMarker::AddMarker(engine::GameObject::Create(name), false, true,
                                                             SceneAutoSave::kDefaultId, engine::Color::clear);
    marker->saveObject = true;
    manager->AddObject(marker, marker->id);
    return marker;
  };
  Ref<SceneSaveMarker> lamp = marked("Lamp");
  lamp->gameObject()->AddComponent<engine::BoxCollider>();
  marked("Wick")->transform()->SetParent(lamp->transform());
  Ref<SceneSaveMarker> post = marked("Post");
  // Describes the post's transform as a chosen component. Below it hangs localPosition, and below
  // that x alone, so the save has to descend two levels into a value.
  SceneSaveEntry pose(Ref<engine::Component>(post->transform()), post);
  pose.selected = true;
  // The id is kept because the entry is reached by id from here on, not through this local `pose`.
  const std::string poseId = pose.id;
  post->AddComponentEntry(pose);
  const std::string position =
      post->FindEntryById(poseId)->AddChild("localPosition", "UnityEngine.Vector3", true);
  // Looked up afresh after each AddChild, so no entry pointer is held while the tree of entries
  // grows.
  post->FindEntryById(position)->selected = true;
  // The inner AddChild finishes before the outer lookup starts, since its result is that lookup's
  // argument; the new child can therefore be found.
  post->FindEntryById(post->FindEntryById(position)->AddChild("x", "System.Single", false))->selected = true;
  Ref<SceneSaveMarker> crate = marked("Crate");
  crate->prefabName = "crate";
  for (const char* lid : {"LidA", "LidB"}) {
    // Unlike `marked`, this does not call AddObject for the lids; they are tied to the crate
    // through their transform's parent.
    Ref<SceneSaveMarker> child = SceneSaveMarker::AddMarker(engine::GameObject::Create(lid), false, true,
                                                            SceneAutoSave::kDefaultId, engine::Color::clear);
    child->prefabName = "lid";
    child->transform()->SetParent(crate->transform());
  }
  return manager;
}

// Leaves the manager and its objects in the world, where later reads of scene payloads find them
// again.
Bytes SceneSave() {
  return Written([](SaveWriter& w) { w.WriteEntry(SceneManager(), "scene"); });
}

}  // namespace

// Each seed is written by writers of its own, so damage to one seed cannot touch another. Those
// holding engine objects create them in the running world.
std::vector<Seed> BuildCorpus() {
  std::vector<Seed> corpus;
  auto add = [&](std::string name, Bytes bytes) { corpus.push_back({std::move(name), std::move(bytes)}); };

  // Single values of every type the registry serves.
  add("values", Written([](SaveWriter& w) {
        w.WriteEntry(5, "int");
        // Ends in a character of three UTF-8 bytes, so the text is 9 characters but 11 bytes long,
        // and a length counted in the wrong unit shows.
        w.WriteEntry(std::string("lantern \xE2\x9C\xA8"), "string");
        w.WriteEntry(true, "bool");
        w.WriteEntry(2.5f, "float");
        w.WriteEntry(-1.25, "double");
        w.WriteEntry(std::int64_t(-7), "long");
        w.WriteEntry(std::uint16_t(9), "ushort");
        // Needs more than one byte, so both halves of the 16-bit character matter.
        w.WriteEntry(char16_t(0x263A), "char");
        w.WriteEntry(Decimal{1, 2, 3, 0x80020000}, "decimal");
        w.WriteEntry(DateTime{637000000000000000}, "date");
        w.WriteEntry(Door::Ajar, "enum");
        w.WriteEntry(engine::Vector3(1, 2, 3), "vector");
        w.WriteEntry(engine::Quaternion::Euler(10, 20, 30), "rotation");
        w.WriteEntry(engine::Color(0.1f, 0.2f, 0.3f, 0.4f), "colour");
        w.WriteEntry(engine::Color32(1, 2, 3, 4), "colour32");
        w.WriteEntry(engine::Rect(1, 2, 3, 4), "rect");
        w.WriteEntry(engine::Bounds(engine::Vector3(1, 1, 1), engine::Vector3(2, 2, 2)), "bounds");
        w.WriteEntry(engine::Matrix4x4::Translate(engine::Vector3(5, 6, 7)), "matrix");
        w.WriteEntry(engine::BoneWeight{1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f}, "bone");
        engine::Gradient gradient;
        gradient.SetKeys({engine::GradientColorKey(engine::Color::red, 0)}, {engine::GradientAlphaKey(1, 1)});
        w.WriteEntry(gradient, "gradient");
        w.WriteEntry(SaveValue(SaveValue(std::string("nested"))), "any");
      }));

  // Every collection shape.
  add("collections", Written([](SaveWriter& w) {
        w.WriteArrayEntry(std::vector<int>{1, 2, 3}, "array");
        // The empty string in the middle gives an element of no length between two that have one.
        w.WriteArrayEntry(std::vector<std::string>{"a", "", "ccc"}, "strings");
        // The two lengths differ, and the cell set is the last one, row 1, column 2, so mixing up
        // rows and columns would misplace it.
        Array2D<int> grid({2, 3});
        grid(1, 2) = 6;
        w.WriteArrayEntry(grid, "grid");
        Array3D<std::uint8_t> cube({2, 2, 2});
        w.WriteArrayEntry(cube, "cube");
        Dictionary<std::string, int> dictionary;
        dictionary.Set("x", 1);
        dictionary.Set("y", 2);
        w.WriteDictionaryEntry(dictionary, "dictionary");
        Dictionary<int, SaveValue> anything;
        anything.Set(1, SaveValue(engine::Vector2(1, 2)));
        w.WriteDictionaryEntry(anything, "anything");
        // An int and a string in one list, so no single element type describes it.
        w.WriteListEntry(std::vector<SaveValue>{SaveValue(1), SaveValue(std::string("two"))}, "list");
        HashSet<int> set;
        set.Add(4), set.Add(5);
        w.WriteHashSetEntry(set, "set");
        std::queue<std::string> queue;
        queue.push("first"), queue.push("second");
        w.WriteQueueEntry(queue, "queue");
        std::stack<int> stack;
        stack.push(1), stack.push(2);
        w.WriteStackEntry(stack, "stack");
      }));

  // Encrypted entries of both schemes beside plain ones.
  for (int scheme : {0, 1}) {
    Bytes bytes = Written(
        [](SaveWriter& w) {
          w.WriteEntry(42, "secret");
          w.WriteListEntry(std::vector<std::string>{"a", "b"}, "secrets");
          Array2D<float> grid({1, 2});
          w.WriteArrayEntry(grid, "grid");
        },
        Memory(true, scheme));
    // Appending a second writer's bytes puts a plain entry behind the encrypted ones, so one input
    // holds both sorts.
    const Bytes plain = Written([](SaveWriter& w) { w.WriteEntry(7, "plain"); });
    bytes.insert(bytes.end(), plain.begin(), plain.end());
    add(scheme == 0 ? "aes" : "xor", std::move(bytes));
  }

  // Headers of the older layout: type codes instead of hashes.
  add("legacy", Bytes{126, 1, 's', 6,  0, 0, 0, 2,  9, 0, 0, 0, 123,  //
                      126, 1, 'd', 16, 0, 0, 0, 82, 1, 2, 0, 0, 1,   0, 0, 0, 1, 0, 0, 0, 1, 'v', 123, 0});

  // Payloads whose element types only the stored hashes tell.
  const SaveTypeSerializer* ints = SerializerOf(SaveTypeOf<int>());
  const SaveTypeSerializer* texts = SerializerOf(SaveTypeOf<std::string>());
  const std::vector<SaveValue> values{SaveValue(1), SaveValue(2), SaveValue(3), SaveValue(4)};
  // Two by two, so the product of the lengths matches the four values above.
  const int lengths[] = {2, 2};
  // Only a dictionary has keys, so the array and the set pass no key serializer.
  Bytes untyped = UntypedEntry(SaveKind::kArray, ints, nullptr,
                               [&](SaveWriter& w) { w.WriteUntypedArray(lengths, values, ints); });
  const Bytes collection = UntypedEntry(SaveKind::kHashSet, ints, nullptr,
                                        [&](SaveWriter& w) { w.WriteUntypedCollection(values, ints); });
  const std::pair<SaveValue, SaveValue> pair{SaveValue("k"), SaveValue(3)};
  const Bytes dictionary = UntypedEntry(SaveKind::kDictionary, texts, ints, [&](SaveWriter& w) {
    // The span only views `pair`; that is enough because UntypedEntry runs the payload before it
    // returns.
    w.WriteUntypedDictionary(std::span(&pair, 1), texts, ints);
  });
  // Joins the three entries end to end into a single seed.
  untyped.insert(untyped.end(), collection.begin(), collection.end());
  untyped.insert(untyped.end(), dictionary.begin(), dictionary.end());
  add("untyped", std::move(untyped));

  // Engine objects.
  add("mesh", Written([](SaveWriter& w) { w.WriteEntry(Quad(), "mesh"); }));
  add("picture", Written([](SaveWriter& w) {
        w.WriteEntry(Picture(), "texture");
        // The same kind of picture again, but written through the base type, so the reader must
        // find out which texture it is.
        w.WriteEntry(Ref<engine::Texture>(Picture()), "any texture");
      }));
  add("material", Written([](SaveWriter& w) {
        Ref<engine::Material> material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
        material->SetMainTexture(Picture());
        material->SetColor(engine::Color(1, 0.5f, 0, 1));
        w.WriteEntry(material, "material");
        w.WriteEntry(engine::Sprite::Create(Picture(), engine::Rect(0, 0, 3, 2), engine::Vector2(0.5f, 0.5f)),
                     "sprite");
      }));
  add("clip and transform", Written([](SaveWriter& w) {
        // Four samples in two channels make the eight floats set on the next line.
        Ref<engine::AudioClip> clip = engine::AudioClip::Create("chime", 4, 2, 8000, false);
        clip->SetData(std::vector<float>{0, 0.5f, -0.5f, 1, 0, 0, 0.25f, -1}, 0);
        w.WriteEntry(clip, "clip");
        Ref<engine::GameObject> object = engine::GameObject::Create("Saved");
        object->transform()->SetLocalPosition({1, 2, 3});
        w.WriteEntry(object->transform(), "transform");
      }));
  add("colliders", Written([](SaveWriter& w) {
        // All the shapes sit on one object, yet each is saved as an entry of its own.
        Ref<engine::GameObject> object = engine::GameObject::Create("Shapes");
        Ref<engine::BoxCollider> box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 2, 3});
        w.WriteEntry(box, "box");
        w.WriteEntry(object->AddComponent<engine::SphereCollider>(), "sphere");
        w.WriteEntry(object->AddComponent<engine::CapsuleCollider>(), "capsule");
        Ref<engine::MeshCollider> mesh = object->AddComponent<engine::MeshCollider>();
        // Puts a whole mesh inside the collider's entry, so damage can fall in a nested object.
        mesh->SetSharedMesh(Quad());
        w.WriteEntry(mesh, "mesh collider");
        Ref<engine::PolygonCollider2D> polygon = object->AddComponent<engine::PolygonCollider2D>();
        // Paths of three points and of one, so the stored counts differ from path to path.
        polygon->SetPath(0, {{0, 0}, {1, 0}, {0, 1}});
        polygon->SetPath(1, {{2, 2}});
        w.WriteEntry(polygon, "polygon");
      }));
  add("scene", SceneSave());
  return corpus;
}

// ---- Reading ------------------------------------------------------------------------------------------

Tally& tally() {
  // Created on first use and shared by every read in the process. Nothing here resets it, so the
  // counts add up over all inputs.
  static Tally counts;
  return counts;
}

namespace {

/// Runs one read; the store's own errors for damaged data end it and are counted.
template <class Read>
void Try(Read&& read) {
  // Counted before the read runs, so a read that ends in an exception Try does not catch is still
  // in the total.
  ++tally().reads;
  try {
    read();
  } catch (const engine::ScriptError&) {
    ++tally().refusals;
  }
}

/// Every typed read of the tag, each on its own.
void TypedReads(SaveReader& reader, const std::string& tag) {
  // Most of these ask for a type the entry does not hold. That is intended: a mismatch must end in
  // a refusal or a value, whatever the bytes say. The values themselves are thrown away.
  Try([&] { reader.Read<int>(tag); });
  Try([&] { reader.Read<std::string>(tag); });
  Try([&] { reader.Read<SaveValue>(tag); });
  Try([&] { reader.Read<double>(tag); });
  Try([&] { reader.Read<Decimal>(tag); });
  Try([&] { reader.Read<DateTime>(tag); });
  Try([&] { reader.Read<char16_t>(tag); });
  Try([&] { reader.Read<Door>(tag); });
  Try([&] { reader.Read<engine::Matrix4x4>(tag); });
  Try([&] { reader.Read<engine::Gradient>(tag); });
  Try([&] { reader.ReadArray<int>(tag); });
  Try([&] { reader.ReadArray<SaveValue>(tag); });
  Try([&] { reader.Read2DArray<int>(tag); });
  Try([&] { reader.Read3DArray<std::uint8_t>(tag); });
  Try([&] { reader.ReadDictionary<std::string, int>(tag); });
  Try([&] { reader.ReadDictionary<SaveValue, SaveValue>(tag); });
  Try([&] { reader.ReadList<std::string>(tag); });
  Try([&] { reader.ReadHashSet<int>(tag); });
  Try([&] { reader.ReadQueue<SaveValue>(tag); });
  Try([&] { reader.ReadStack<int>(tag); });
  Try([&] {
    // Both reads share one Try: if the array read is refused, the list read is skipped, and the
    // pair counts as one read.
    std::vector<int> target(4);
    reader.ReadArrayInto<int>(tag, target);
    reader.ReadListInto<int>(tag, target);
  });
  // Engine objects, new and into existing ones.
  Try([&] { reader.Read<Ref<engine::Mesh>>(tag); });
  Try([&] { reader.Read<Ref<engine::Texture2D>>(tag); });
  Try([&] { reader.Read<Ref<engine::Texture>>(tag); });
  Try([&] { reader.Read<Ref<engine::Material>>(tag); });
  Try([&] { reader.Read<Ref<engine::Sprite>>(tag); });
  Try([&] { reader.Read<Ref<engine::AudioClip>>(tag); });
  Try([&] { reader.Read<Ref<engine::Transform>>(tag); });
  Try([&] {
    // Starts from an empty mesh, so whatever it ends up holding came from the input.
    Ref<engine::Mesh> mesh = engine::Mesh::Create();
    reader.ReadInto(tag, mesh);
  });
  Try([&] { reader.Read<Ref<engine::BoxCollider>>(tag); });
  Try([&] { reader.Read<Ref<engine::CapsuleCollider>>(tag); });
  Try([&] { reader.Read<Ref<engine::MeshCollider>>(tag); });
  Try([&] { reader.Read<Ref<engine::PolygonCollider2D>>(tag); });
  // A scene payload, into the scene's manager.
  Try([&] {
    Ref<SceneAutoSave> manager = SceneManager();
    reader.ReadInto(tag, manager);
  });
  Try([&] {
    // A missing tag returns quietly and counts as a read without a refusal. FindTag also moves the
    // reader to the entry that the next line reads.
    if (!reader.FindTag(tag)) return;
    reader.ReadIntoComponent(*engine::GameObject::Create("Target"));
  });
}

/// Reads by run-time type at the payload of the tag's entry.
void UntypedReads(SaveReader& reader, const std::string& tag) {
  // Finds the entry and then reads its header, which leaves the reader at the first byte of the
  // payload. It runs anew for every read below, since the read before has moved the reader on.
  auto atPayload = [&]() -> std::optional<SaveEntryHeader> {
    if (!reader.FindTag(tag)) return std::nullopt;
    return reader.ReadHeader();
  };
  // The hashes come from the input, so damage can make them name another type or no registered
  // type at all.
  auto values = [](const SaveEntryHeader& h) {
    return SaveTypeManager::GetSerializerByHash(h.valueTypeHash);
  };
  auto keys = [](const SaveEntryHeader& h) { return SaveTypeManager::GetSerializerByHash(h.keyTypeHash); };
  Try([&] {
    if (auto h = atPayload()) reader.ReadArray(values(*h));
  });
  Try([&] {
    if (auto h = atPayload()) reader.ReadCollection(SaveGeneric::Stack, values(*h));
  });
  Try([&] {
    if (auto h = atPayload()) reader.ReadDictionary(SaveGeneric::Dictionary, keys(*h), values(*h));
  });
  Try([&] {
    // The header is not read here, unlike above: ReadIntoObject gets the reader at the entry
    // itself, with an empty texture as target whatever the entry holds.
    if (!reader.FindTag(tag)) return;
    Ref<engine::Texture2D> texture = engine::Texture2D::Create(0, 0);
    reader.ReadIntoObject(SaveTarget::To(texture));
  });
}

/// The rewrites a save performs over existing data: keeping, dropping and renaming entries.
void Rewrites(SaveReader& reader, const std::string& tag) {
  // Every rewrite goes to a fresh memory writer that is then dropped, so the input stays as it was
  // for the next one.
  Try([&] {
    SaveWriter writer(Memory());
    reader.CopyOtherEntries({tag}, writer);
  });
  Try([&] {
    SaveWriter writer(Memory());
    reader.DeleteTag(tag, writer);
  });
  Try([&] {
    SaveWriter writer(Memory());
    // The new name is longer than the old one, so the entry cannot simply be copied byte for byte.
    reader.RenameTag(tag, tag + " renamed", writer);
  });
}

// One reader serves all the reads in turn, so a read may begin where a refused one stopped
// halfway. Whole-input reads come first, then those by tag.
void ReadAllWays(SaveReader& reader) {
  Try([&] { reader.ReadAll(); });
  Try([&] { reader.GetHeaders(); });
  // Declared outside the Try, so if GetTags is refused the list stays empty, the loop is skipped
  // and the missing-tag reads still run.
  std::vector<std::string> tags;
  Try([&] { tags = reader.GetTags(); });
  // Damage can invent tags; a few stand for them all.
  if (tags.size() > 12) tags.resize(12);
  // A tag costs 43 reads: 35 typed, 4 untyped, 3 rewrites and one by object. Twelve tags therefore
  // make 516 in one pass, which is why the list is cut short.
  for (const std::string& tag : tags) {
    TypedReads(reader, tag);
    UntypedReads(reader, tag);
    Rewrites(reader, tag);
    Try([&] { reader.ReadObjectByTag(tag); });
  }
  // Sends every typed read down its not-found path, even for an input without a single readable
  // tag.
  TypedReads(reader, "no such tag");
}

}  // namespace

void ReadEverything(const Bytes& input, bool throughFile) {
  // The two passes differ only in the `encrypt` flag; the password is present in both.
  for (bool withPassword : {false, true}) {
    SaveSettings settings = Memory();
    if (withPassword) settings.encrypt = true;
    // Built outside any Try, so an error raised by the constructor itself would leave this
    // function instead of being counted.
    SaveReader reader(input, std::move(settings));
    ReadAllWays(reader);
  }
  if (!throughFile) return;
  // The streamed back-end walks the file through its own buffer, not in memory.
  const std::filesystem::path file = engine::Home::PersistentDataPath() / "fuzz.sav";
  // The folder must exist before the file is written into it. The file name is fixed, so each
  // input replaces the one before.
  SaveFileSystem::CreateDirectory(file.parent_path());
  SaveFileSystem::WriteAtomically(
      file, std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  // A view of the same bytes, not a copy; an empty input gives an empty view and so an empty file.
  SaveSettings streamed(file.string());
  streamed.streamMode = 1;
  // Kept small so that longer entries, such as the mesh, cross the edge of the buffer and force
  // refills in the middle of a value.
  streamed.bufferSize = 64;
  streamed.encryptionPassword = kPassword;
  SaveReader reader(std::move(streamed));
  ReadAllWays(reader);
  // Adds an entry to the damaged file on disk. It comes after the reads because it changes what
  // they would see, and before the rename, which looks for the tag added here.
  Try([&] { SaveStore::Save(1, file.string() + "?tag=added"); });
  Try([&] { SaveStore::Rename(file.string() + "?tag=added", file.string() + "?tag=moved"); });
}

}  // namespace fuzz
