// The scene auto-save: a scene's objects, their hierarchy and chosen components and members written as
// one entry and restored, objects re-created from prefabs, and damaged payloads refused.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/script.h"
#include "save/api/save_store.h"
#include "save/toolkit/scene_members.h"
#include "save/toolkit/scene_save.h"
#include "save_fixture.h"
#include "support/test_world.h"

namespace save_test {
namespace {

using namespace save;
using test_support::TestWorld;

// Both lids carry the same prefabName, so that name alone cannot tell which saved block belongs to
// which child.
constexpr const char* kCratePrefab = R"(
objects:
  - name: Crate
    components:
      - SceneSaveMarker: {prefabName: crate}
      - BoxCollider: {}
    children:
      - name: LidA
        components: [{SceneSaveMarker: {prefabName: lid}}]
      - name: LidB
        components: [{SceneSaveMarker: {prefabName: lid}}]
)";

// Holds one world and one manager for each test. The manager's modes keep it idle, so tests either
// call Save and Load on it or pass bare payloads through PayloadOf and ReadPayload.
class SceneSaveTest : public ::testing::Test {
 protected:
  // Must stay above the manager: members are initialised in the order they are declared, and
  // NewManager creates objects and loads the crate prefab from this world.
  TestWorld world{{{"prefabs/crate.yaml", kCratePrefab}}};
  Ref<SceneAutoSave> manager = NewManager();

  // Static and free of fixture state, so that a test can make a second manager that knows none of
  // the objects registered with the first.
  static Ref<SceneAutoSave> NewManager() {
    Ref<SceneAutoSave> made = GameObject::Create("SceneSave")->AddComponent<SceneAutoSave>();
    made->loadMode = made->saveMode = 9;  // saved and loaded only when a test says so
    made->prefabList = made->gameObject()->AddComponent<ScenePrefabList>();
    // The list takes the marker of the prefab itself, not of an instance; a load looks here for
    // the prefab to make an object from.
    made->prefabList->prefabs.Add(
        Resources::Load<GameObject>("prefabs/crate.yaml")->GetComponent<SceneSaveMarker>());
    return made;
  }
  /// A registered object of the scene itself.
  Ref<SceneSaveMarker> Marked(std::string_view name, bool saveObject = true) {
    // The marker is registered by hand, so no frame has to run before the object can be saved.
    // With saveObject false it is still registered but adds nothing to the payload.
    Ref<SceneSaveMarker> marker = SceneSaveMarker::AddMarker(GameObject::Create(name), false, true,
                                                             SceneAutoSave::kDefaultId, Color::clear);
    marker->saveObject = saveObject;
    manager->AddObject(marker, marker->id);
    return marker;
  }
  // Returns the payload alone, without a tag or entry header around it, so that tests can compare
  // it, damage it or feed it to another manager.
  static Bytes PayloadOf(const Ref<SceneAutoSave>& scene) {
    SaveWriter writer(SaveSettings(SaveLocation::Memory));
    scene->WritePayload(writer);
    return writer.storage().ReadAllBytes();
  }
  void ReadPayload(Bytes payload) {
    SaveReader reader(std::move(payload), SaveSettings(SaveLocation::Memory));
    manager->ReadPayload(reader);
  }
};

// Sixteen bytes in Base64 take 22 characters before the padding; the search shows that no padding,
// slash or plus sign is left in an id.
TEST_F(SceneSaveTest, ANewIdIsTwentyTwoCharactersAndEveryOneDiffers) {
  const std::string a = SceneSaveMarker::NewId(), b = SceneSaveMarker::NewId();
  EXPECT_EQ(a.size(), 22u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_of("/+="), std::string::npos);
}

// The registered but unsaved object must not leave a single byte behind. The expected bytes go
// through WriteString too, so they include the string's length prefix.
TEST_F(SceneSaveTest, AnEmptySceneIsTheEndMarkerAlone) {
  Marked("Unsaved", false);
  SaveWriter expected(SaveSettings(SaveLocation::Memory));
  expected.output().WriteString(SceneAutoSave::kEndAndRoot);
  EXPECT_EQ(PayloadOf(manager), expected.storage().ReadAllBytes());
}

TEST_F(SceneSaveTest, ObjectsComeBackWithTheirPropertiesComponentsAndParents) {
  Ref<SceneSaveMarker> lamp = Marked("Lamp");
  Ref<SceneSaveMarker> wick = Marked("Wick");
  wick->transform()->SetParent(lamp->transform());
  lamp->gameObject()->AddComponent<BoxCollider>()->SetSize({1, 2, 3});
  lamp->transform()->SetLocalPosition({4, 5, 6});
  lamp->gameObject()->SetLayer(3);
  lamp->gameObject()->SetTag("Player");
  // Position, size, layer, parent and active state are all changed after this point, so the checks
  // on them can pass only if the load puts the saved values back. The same references are used
  // throughout, because the load writes into the objects that already exist.
  manager->Save();

  lamp->transform()->SetLocalPosition({0, 0, 0});
  lamp->gameObject()->GetComponent<BoxCollider>()->SetSize({9, 9, 9});
  lamp->gameObject()->SetLayer(0);
  wick->transform()->SetParent(Ref<Transform>());
  wick->gameObject()->SetActive(false);
  manager->Load();

  EXPECT_EQ(lamp->transform()->localPosition(), Vector3(4, 5, 6));
  EXPECT_EQ(lamp->gameObject()->GetComponent<BoxCollider>()->size(), Vector3(1, 2, 3));
  EXPECT_EQ(lamp->gameObject()->layer(), 3);
  EXPECT_EQ(lamp->gameObject()->tag(), "Player");
  EXPECT_TRUE(wick->transform()->parent() == lamp->transform());
  EXPECT_TRUE(wick->gameObject()->activeSelf());
  EXPECT_TRUE(world.errors().empty());
}

TEST_F(SceneSaveTest, UnselectedItemsAreLeftAsTheyAre) {
  Ref<SceneSaveMarker> sign = Marked("Sign");
  // With no entry selected, as in the test before, everything is saved. Selecting one entry
  // narrows the save to the selected ones, here the name.
  sign->FindEntryById(sign->nameEntry)->selected = true;
  sign->gameObject()->SetLayer(5);
  manager->Save();
  sign->gameObject()->SetName("Renamed");
  sign->gameObject()->SetLayer(7);
  manager->Load();
  EXPECT_EQ(sign->gameObject()->name(), "Sign");
  EXPECT_EQ(sign->gameObject()->layer(), 7);  // the layer was written as -1 and left alone
}

// Builds a path of entries three deep: the transform, its localPosition, and the x and y of that
// vector. Loading must read the current vector, replace the two selected axes and write the whole
// vector back to the transform.
TEST_F(SceneSaveTest, MembersNestedInAValueGoBackToTheirMember) {
  Ref<SceneSaveMarker> post = Marked("Post");
  SceneSaveEntry transformEntry(Ref<Component>(post->transform()), post);
  // Ids are kept in place of entry pointers, and each entry is looked up again when needed, so no
  // pointer has to stay valid while entries are being added.
  const std::string transformId = transformEntry.id;
  transformEntry.selected = true;
  post->AddComponentEntry(transformEntry);
  // The last argument is true for a property such as localPosition and false for a plain field
  // such as x.
  const std::string positionId =
      post->FindEntryById(transformId)->AddChild("localPosition", "UnityEngine.Vector3", true);
  post->FindEntryById(positionId)->selected = true;
  for (const char* axis : {"x", "y"}) {
    const std::string axisId = post->FindEntryById(positionId)->AddChild(axis, "System.Single", false);
    post->FindEntryById(axisId)->selected = true;
  }
  post->transform()->SetLocalPosition({1, 2, 3});
  manager->Save();
  post->transform()->SetLocalPosition({7, 8, 9});
  manager->Load();
  // x and y come from the save, while z was not selected and keeps the 9 set after it.
  EXPECT_EQ(post->transform()->localPosition(), Vector3(1, 2, 9));
}

TEST_F(SceneSaveTest, PrefabInstancesAreMadeAgainAndEachChildTakesItsOwnBlock) {
  Ref<GameObject> crate = Instantiate(Resources::Load<GameObject>("prefabs/crate.yaml"));
  world.Frames(1);  // the marker's start registers the instance under a new id
  Ref<SceneSaveMarker> marker = crate->GetComponent<SceneSaveMarker>();
  ASSERT_FALSE(marker->id.empty());
  ASSERT_TRUE(manager->GetById(marker->id) == marker);
  // An instance made from a prefab is written only when its marker asks for it.
  marker->saveObject = true;
  // Different names make the two lids distinguishable, so blocks read in the wrong order would
  // show up as swapped names.
  crate->transform()->GetChild(0)->gameObject()->SetName("First");
  crate->transform()->GetChild(1)->gameObject()->SetName("Second");
  crate->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
  const Bytes payload = PayloadOf(manager);

  // Into a fresh scene: the crate is made from its prefab, its two lids read their own blocks.
  Ref<SceneAutoSave> fresh = NewManager();
  {
    SaveReader reader(payload, SaveSettings(SaveLocation::Memory));
    fresh->ReadPayload(reader);
  }
  const Ref<SceneSaveMarker> made = fresh->GetById(marker->id);
  ASSERT_TRUE(made);
  EXPECT_NE(made->gameObject(), crate);
  EXPECT_EQ(made->transform()->GetChild(0)->gameObject()->name(), "First");
  EXPECT_EQ(made->transform()->GetChild(1)->gameObject()->name(), "Second");
  EXPECT_EQ(made->gameObject()->GetComponent<BoxCollider>()->center(), Vector3(0, 1, 0));

  // A prefab the list does not hold: an empty object with a hidden marker that keeps the name.
  marker->prefabName = "barrel";
  Ref<SceneAutoSave> other = NewManager();
  SaveReader reader(PayloadOf(manager), SaveSettings(SaveLocation::Memory));
  other->ReadPayload(reader);
  // The placeholder is not registered with the manager, so it can be found only by searching the
  // world.
  EXPECT_FALSE(other->GetById(marker->id));
  bool kept = false;
  // The original marker now has this same name and id, which is why the search asks for the hide
  // flag as well.
  for (const Ref<SceneSaveMarker>& found : FindObjectsOfType<SceneSaveMarker>())
    kept = kept || (found->prefabName == "barrel" && found->id == marker->id && found->hideFlags == 2);
  EXPECT_TRUE(kept);
}

TEST_F(SceneSaveTest, DamagedBlocksAreRefusedAndUnknownOnesSkipped) {
  Ref<SceneSaveMarker> rock = Marked("Rock");
  rock->gameObject()->AddComponent<SphereCollider>()->SetRadius(2);
  const Bytes payload = PayloadOf(manager);
  // The object block's length lies right after the id.
  const std::size_t lengthAt = 1 + rock->id.size();
  // Each length is wrong in its own way: 3 is too short for the block's contents, -1 is negative,
  // and 100000 runs past the end of the payload.
  for (std::int32_t length : {3, -1, 100000}) {
    Bytes damaged = payload;
    for (int i = 0; i < 4; ++i)
      damaged[lengthAt + std::size_t(i)] = std::uint8_t(std::uint32_t(length) >> (8 * i));
    EXPECT_THROW(ReadPayload(damaged), SaveFormatException) << length;
  }

  // A component block whose hash names a value type: skipped, and the block after it still read.
  SaveWriter writer(SaveSettings(SaveLocation::Memory));
  writer.output().WriteString(rock->id);
  // BeginLength returns a position that EndLength needs in order to fill in the length. The
  // component block is closed before the object block, because the outer length covers the inner
  // one.
  const std::int64_t object = writer.BeginLength();
  writer.output().WriteBool(false);
  for (int i = 0; i < 4; ++i) writer.output().WriteString(SceneAutoSave::kDefaultId);
  // Written in the layer's place, -1 means that the layer is to be left alone.
  writer.output().WriteInt32(-1);
  writer.output().WriteString("component");
  const std::int64_t component = writer.BeginLength();
  writer.output().WriteByte(SaveKind::kSingle);
  // The hash is a known one but belongs to a type that cannot be a component, so the reader must
  // step over the block by its length and add nothing to the object.
  writer.output().WriteInt32(SaveTypeSerializer::TypeHash("System.Int32"));
  writer.output().WriteString(SceneAutoSave::kValueMarker);
  writer.output().WriteInt32(5);
  writer.EndLength(component);
  writer.EndLength(object);
  writer.output().WriteString(SceneAutoSave::kEndAndRoot);
  // The payload holds no block for the collider, so this 4 must survive the load.
  rock->gameObject()->GetComponent<SphereCollider>()->SetRadius(4);
  const std::size_t components = rock->gameObject()->components().size();
  EXPECT_NO_THROW(ReadPayload(writer.storage().ReadAllBytes()));
  EXPECT_EQ(rock->gameObject()->components().size(), components);
  EXPECT_EQ(rock->gameObject()->GetComponent<SphereCollider>()->radius(), 4);
}

TEST_F(SceneSaveTest, LoadingRunsOnTheChosenTriggers) {
  Ref<SceneSaveMarker> door = Marked("Door");
  door->transform()->SetLocalPosition({1, 0, 0});
  manager->Save();
  door->transform()->SetLocalPosition({2, 0, 0});
  manager->loadMode = 1;
  manager->saveMode = 1;
  world.world().SetPaused(true);  // pausing saves and does not load
  EXPECT_EQ(door->transform()->localPosition(), Vector3(2, 0, 0));
  // Three positions tell the cases apart: 1 is the manual save, 2 the one made by the pause, and 3
  // was never saved. Ending at 2 proves both that pausing saved and that resuming loaded.
  door->transform()->SetLocalPosition({3, 0, 0});
  world.world().SetPaused(false);  // resuming loads what the pause saved
  EXPECT_EQ(door->transform()->localPosition(), Vector3(2, 0, 0));
}

TEST_F(SceneSaveTest, DestroyingPrefabInstancesComesBeforeLookingForTheSave) {
  Ref<GameObject> crate = Instantiate(Resources::Load<GameObject>("prefabs/crate.yaml"));
  world.Frames(1);
  const std::string firstId = crate->GetComponent<SceneSaveMarker>()->id;
  // The crate already has its id by now, so the copy starts out with that same id and must be
  // given a new one when it starts.
  Ref<GameObject> copy = Instantiate(crate);
  world.Frames(1);
  EXPECT_NE(copy->GetComponent<SceneSaveMarker>()->id, firstId);  // a clone of a started one
  manager->destroyPrefabInstancesOnLoad = true;
  // No save exists under this name, yet the instances must go all the same: they are destroyed
  // before the load finds that it has nothing to read.
  manager->fileName = "never-saved.sav";
  manager->Load();
  // Destruction takes effect during the frame; after that, a Ref to a destroyed object tests as
  // false.
  world.Frames(1);
  EXPECT_FALSE(crate);
  EXPECT_FALSE(copy);
}

TEST_F(SceneSaveTest, MembersCanBeReadAndSetByName) {
  Ref<Transform> transform = GameObject::Create("Probe")->transform();
  // The holder refers to the component, so setting a member changes the live transform. The colour
  // further down is a plain value, so there the change lands in the holder itself and is read back
  // from it.
  Value holder{Ref<Component>(transform)};
  ASSERT_TRUE(SetMemberValue(holder, "localScale", true, Value(Vector3(2, 2, 2))));
  EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(GetMemberValue(holder, "localScale", false));           // it is a property, not a field
  EXPECT_FALSE(SetMemberValue(holder, "childCount", true, Value(3)));  // read only
  Value colour{Color(1, 0, 0, 1)};
  ASSERT_TRUE(SetMemberValue(colour, "g", false, Value(0.5f)));
  EXPECT_EQ(colour.AsColor(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(ParseMemberType("List<System.String>").kind, SaveKind::kList);
  EXPECT_EQ(ParseMemberType("Dictionary<System.String, System.Int32>").second->fullName(), "System.Int32");
  EXPECT_EQ(ParseMemberType("BoxCollider").first->fullName(), "UnityEngine.BoxCollider");
  // An unknown type name gives a null type and does not throw, so callers have to check for it.
  EXPECT_EQ(ParseMemberType("Nothing").first, nullptr);
}

}  // namespace
}  // namespace save_test

namespace save_test {
namespace {

TEST_F(SceneSaveTest, ObjectsNestNoDeeperThanSixtyFour) {
  Ref<SceneSaveMarker> root = Marked("Link");
  // Only the root is registered; the links are reached as its descendants. Together with the
  // seventy links it makes 71 levels, seven past the limit.
  root->prefabName = "link";
  manager->prefabList->prefabs.Add(root);  // so that a load reads the chain into the objects it came from
  Ref<Transform> parent = root->transform();
  for (int depth = 0; depth < 70; ++depth) {
    Ref<SceneSaveMarker> link = SceneSaveMarker::AddMarker(GameObject::Create("Link"), false, true,
                                                           SceneAutoSave::kDefaultId, Color::clear);
    link->prefabName = "link";
    link->transform()->SetParent(parent);
    parent = link->transform();
  }
  EXPECT_THROW(ReadPayload(PayloadOf(manager)), SaveFormatException);
}

}  // namespace
}  // namespace save_test
