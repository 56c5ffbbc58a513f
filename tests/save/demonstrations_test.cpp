// The save store's demonstration scenes under data/scenes/workshop/, played in a small world.

#include <gtest/gtest.h>

#include <map>

#include "engine/render/renderer.h"
#include "engine/script.h"
#include "save/api/save_store.h"
#include "storage_server.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace save_test {
namespace {

using test_support::TestWorld;

using test_support::GetField;

// The script saves when the world pauses and spawns from the file when its scene starts, so
// loading the scene a second time stands for a new run of the game.
TEST(Demonstrations, SpawnedPrefabsComeBackWhenTheSceneStartsAgain) {
  TestWorld test;
  ASSERT_TRUE(test.Load("workshop/prefabs"));
  test.Frames(1);
  // Nothing is stored at the first start, so the two blocks counted later can come only from the
  // two messages below.
  EXPECT_FALSE(save::SaveStore::Exists("prefabs.sav"));
  const Ref<GameObject> blocks = test.Find("Blocks");
  blocks->SendMessage("SpawnRandom");
  blocks->SendMessage("SpawnRandom");
  // The position is copied now, because the second load replaces the block it belongs to.
  const Vector3 first = GetField(blocks, "SavePrefabsExample", "spawned")
                            .AsList()[0]
                            .AsObject()
                            .As<GameObject>()
                            ->transform()
                            ->position();
  test.world().SetPaused(true);  // pausing saves
  test.world().SetPaused(false);

  ASSERT_TRUE(test.Load("workshop/prefabs"));
  test.Frames(1);
  // "Blocks" has to be looked up again after the load; the earlier reference is to the object of
  // the first scene.
  const ValueList spawned = GetField(test.Find("Blocks"), "SavePrefabsExample", "spawned").AsList();
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[0].AsObject().As<GameObject>()->transform()->position(), first);

  // DeleteAll removes the save file along with the blocks, or the next start would bring them
  // back.
  test.Find("Blocks")->SendMessage("DeleteAll");
  EXPECT_FALSE(save::SaveStore::Exists("prefabs.sav"));
  // The message is only evaluated when the check fails, so errors()[0] is not reached on an empty
  // list.
  EXPECT_TRUE(test.errors().empty()) << test.errors()[0];
}

/// Every object with an id: its parent's id (-1 for none) and its local position.
std::map<int, std::pair<int, Vector3>> Hierarchy(TestWorld& test) {
  std::map<int, std::pair<int, Vector3>> found;
  // The search runs over all live components and not through `test`. Tags are picked by type name
  // and their ids read through the type's fields.
  for (const Ref<Component>& tag : FindObjectsOfType<Component>()) {
    if (!tag->type() || tag->type()->name != "ObjectIdTag") continue;
    const int id = tag->type()->FindField("id")->get(tag.Get()).AsInt();
    const Ref<Transform> parent = tag->transform()->parent();
    const Ref<Component> parentTag = parent ? parent->GetComponent("ObjectIdTag") : Ref<Component>();
    // A parent that carries no tag counts as no parent, since it has no id to compare.
    const int parentId = parentTag ? parentTag->type()->FindField("id")->get(parentTag.Get()).AsInt() : -1;
    found[id] = {parentId, tag->transform()->localPosition()};
  }
  (void)test;
  return found;
}

TEST(Demonstrations, AChangingHierarchyIsRebuiltWithItsIdsAndParents) {
  TestWorld test;
  ASSERT_TRUE(test.Load("workshop/hierarchy"));
  test.Seconds(12);  // the driver spawns, rescales and reparents once a second from the third on
  const std::map<int, std::pair<int, Vector3>> saved = Hierarchy(test);
  ASSERT_GT(saved.size(), 6u);
  bool anyParent = false;
  // Without at least one parented object, the comparison of parents below would only match -1 with
  // -1.
  for (const auto& [id, entry] : saved) anyParent = anyParent || entry.first >= 0;
  EXPECT_TRUE(anyParent);
  // No frame runs between the snapshot and this save, so the file and `saved` describe the same
  // moment.
  test.Find("Workshop")->SendMessage("SaveAll");

  // A fresh start of the scene: the spawned objects are made again under their saved ids and parents,
  // before the driver's first change.
  ASSERT_TRUE(test.Load("workshop/hierarchy"));
  test.Frames(1);
  const std::map<int, std::pair<int, Vector3>> rebuilt = Hierarchy(test);
  // Equal sizes, together with every saved id being found, mean that there are no extra objects
  // either.
  ASSERT_EQ(rebuilt.size(), saved.size());
  for (const auto& [id, entry] : saved) {
    ASSERT_TRUE(rebuilt.contains(id)) << id;
    EXPECT_EQ(rebuilt.at(id).first, entry.first) << id;
    EXPECT_EQ(rebuilt.at(id).second, entry.second) << id;
  }
}

TEST(Demonstrations, ABoardsPictureGoesToWebStorageAndComesBack) {
  // Declared before the world so that it is destroyed after it and can answer for as long as the
  // scene runs.
  StorageServer storage;
  TestWorld test;
  // `actionsThen` is the total of requests since the server started, not those of one play, hence
  // 1, 2 and 4 below.
  auto play = [&](bool download, std::size_t actionsThen) {
    ASSERT_TRUE(test.Load("workshop/web_texture"));
    const Ref<Component> example = test.Find("Board")->GetComponent("WebTextureExample");
    example->type()->FindField("url")->set(example.Get(), Value(storage.Address()));
    example->type()->FindField("download")->set(example.Get(), Value(download));
    // Stops as soon as the server has seen enough requests. After 300 frames it gives up, and the
    // checks that follow fail instead of the test hanging.
    for (int frame = 0; frame < 300 && storage.Actions().size() < actionsThen; ++frame) {
      test.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The server records a request before the scene has dealt with the answer, so a few more
    // frames are run.
    test.Frames(2);
  };
  play(true, 1);  // nothing stored yet: the download ends without a word
  EXPECT_TRUE(test.errors().empty());
  play(false, 2);
  EXPECT_TRUE(test.Logged("The texture was sent to the web storage."));
  const Ref<Texture2D> sent =
      test.Find("Board")->GetComponent<MeshRenderer>()->material()->mainTexture().As<Texture2D>();
  play(true, 4);
  EXPECT_EQ(storage.Actions(), (std::vector<std::string>{"download", "upload", "download", "delete"}));
  EXPECT_TRUE(test.Logged("The texture was deleted from the web storage."));
  const Ref<Texture2D> shown =
      test.Find("Board")->GetComponent<MeshRenderer>()->material()->mainTexture().As<Texture2D>();
  ASSERT_TRUE(shown);
  // The pixels are compared because the downloaded picture is a different texture object.
  EXPECT_EQ(shown->GetPixels32(), sent->GetPixels32());
  EXPECT_TRUE(test.errors().empty()) << test.errors()[0];
}

}  // namespace
}  // namespace save_test
