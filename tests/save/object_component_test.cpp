// An object that saves and restores its own pose and colliders, with no script of its own.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "save/api/save_store.h"
#include "support/test_world.h"

namespace save_test {
namespace {

using test_support::TestWorld;

// Runs SaveObjectComponent inside small scenes written as YAML text. Each test loads a scene, lets
// frames pass, has the component save by destroying its object or by sending it a message, then
// loads a scene again and looks at the new objects. The saves land in objects.sav under the
// object's name and the part saved, as in Crate.position, so an object finds its data again by
// having the same name.
constexpr const char* kCrate = R"(objects:
  - name: Crate
    components:
      - BoxCollider: {}
      - SaveObjectComponent: {savePosition: true, saveBoxCollider: true, autoSave: false}
)";

TEST(SaveObjectComponent, AnObjectLoadsWhatItSavedWhenItWasDestroyed) {
  TestWorld test({{"scenes/yard.yaml", kCrate}});
  ASSERT_TRUE(test.Load("yard"));
  test.Frames(1);
  Ref<GameObject> crate = test.Find("Crate");
  crate->transform()->SetPosition({5, 0, 1});
  crate->GetComponent<BoxCollider>()->SetSize({2, 3, 4});
  // kCrate turns autoSave off, and destruction saves all the same.
  Destroy(crate);  // saves, as it is not quitting
  test.Frames(1);
  EXPECT_TRUE(save::SaveStore::Exists("objects.sav?tag=Crate.position"));

  // The scene text gives neither a position nor a box size, so the values checked below have to
  // come from the save.
  ASSERT_TRUE(test.Load("yard"));
  test.Frames(1);
  crate = test.Find("Crate");
  EXPECT_EQ(crate->transform()->position(), Vector3(5, 0, 1));
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->size(), Vector3(2, 3, 4));
  // The name was taken as the identity at the first save or load.
  EXPECT_EQ(crate->GetComponent("SaveObjectComponent")
                ->type()
                ->FindField("uniqueId")
                ->get(crate->GetComponent("SaveObjectComponent").Get()),
            Value("Crate"));
  EXPECT_TRUE(test.errors().empty());
}

TEST(SaveObjectComponent, AnAddedColliderIsFilledAndADisabledObjectSavesNothing) {
  TestWorld test({{"scenes/parts.yaml", R"(objects:
  - name: Rock
    components:
      - SphereCollider: {radius: 3}
      - SaveObjectComponent: {saveSphereCollider: true, autoSave: false, loadOnStart: false}
  - name: Idle
    components:
      - SaveObjectComponent: {savePosition: true, disabled: true}
  - name: Nothing
    components:
      - SaveObjectComponent: {}
)"},
                  {"scenes/bare.yaml", R"(objects:
  - name: Rock
    components:
      - SaveObjectComponent: {saveSphereCollider: true, autoSave: false}
)"}});
  ASSERT_TRUE(test.Load("parts"));
  test.Frames(1);
  test.Find("Rock")->SendMessage("SaveAll");
  test.Find("Nothing")->SendMessage("SaveAll");
  test.world().Quit();
  EXPECT_FALSE(save::SaveStore::Exists("objects.sav?tag=Idle.position"));
  // Comparing the whole list covers all three objects: Rock saved only the part it was told to,
  // and neither Idle nor Nothing left an entry.
  EXPECT_EQ(save::SaveStore::GetTags("objects.sav"), (std::vector<std::string>{"Rock.sphereCollider"}));

  // This Rock has no SphereCollider of its own, so loading has to add one before it can set the
  // radius to 3.
  ASSERT_TRUE(test.Load("bare"));
  test.Frames(1);
  const Ref<SphereCollider> added = test.Find("Rock")->GetComponent<SphereCollider>();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->radius(), 3);
}

TEST(SaveObjectComponent, LoadingAMeshReplacesTheObjectsOwnAndLeavesTheSharedOneToTheOthers) {
  TestWorld test(
      {{"meshes/wedge.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"}, {"scenes/shed.yaml", R"(objects:
  - name: Wedge
    components:
      - MeshFilter: {sharedMesh: meshes/wedge.obj}
      - SaveObjectComponent: {saveMesh: true, autoSave: false}
  - name: Doorstop
    components:
      - MeshFilter: {sharedMesh: meshes/wedge.obj}
)"}});
  ASSERT_TRUE(test.Load("shed"));
  test.Frames(1);
  test.Find("Wedge")->SendMessage("SaveMesh");

  ASSERT_TRUE(test.Load("shed"));  // the saved mesh is loaded at start
  // The extra frame gives a delayed destruction of the shared mesh time to show in the checks that
  // follow.
  test.Frames(2);
  const Ref<Mesh> shared = test.Find("Doorstop")->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(shared) << "the other object still has the mesh they share";
  EXPECT_EQ(shared->vertexCount(), 3);
  const Ref<Mesh> loaded = test.Find("Wedge")->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(loaded);
  // Both meshes have three vertices, so only comparing the pointers tells a separate mesh from the
  // shared one.
  EXPECT_NE(loaded.Get(), shared.Get());
  EXPECT_EQ(loaded->vertexCount(), 3);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

}  // namespace
}  // namespace save_test
