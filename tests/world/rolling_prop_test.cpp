// The rolling barrel prefab pushed by the real player: it keeps its place across a reload, and its keys
// stay those of the scene it started in.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "names/keys.h"
#include "world/world_scene.h"

namespace {

using world_test::WorldScene;

constexpr const char* kBarrel = R"(
  - {name: Barrel, prefab: prefabs/world/rolling_barrel.yaml, position: [2, 0.5, 9]}
)";

TEST(RollingProp, PushedByThePlayerItComesBackWhereItWasLeft) {
  WorldScene scene("yard", kBarrel);
  scene.player->store->SetString(std::string(names::CurrentScene), "yard");
  ASSERT_TRUE(scene.Reload());  // the keys are the yard's from the start
  scene.Frames(2);
  EXPECT_NEAR(scene.Get<AudioSource>("Barrel")->volume(), 0.0f, 1e-3f);

  scene.Walk(+1, 1.5);
  const Vector3 left = scene.Find("Barrel")->transform()->position();
  EXPECT_GT(left.x, 2.5f) << "the player pushes the barrel along";
  EXPECT_GT(scene.Get<ParticleSystem>("Barrel/Dust")->particleCount(), 0);
  scene.Seconds(2);
  const Vector3 rest = scene.Find("Barrel")->transform()->position();
  EXPECT_EQ(PlayerPrefs::GetFloat("RollPrefsPrefixyardx"), rest.x);
  EXPECT_EQ(PlayerPrefs::GetFloat("RollPrefsPrefixyardy"), rest.y);

  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  const Vector3 back = scene.Find("Barrel")->transform()->position();
  EXPECT_NEAR(back.x, rest.x, 0.01f);
  EXPECT_NEAR(back.y, rest.y, 0.01f);
}

TEST(RollingProp, AnExitThatRenamesTheSceneLeavesTheNextScenesPlaceAlone) {
  WorldScene scene("yard", kBarrel);
  scene.player->store->SetString(std::string(names::CurrentScene), "yard");
  ASSERT_TRUE(scene.Reload());
  scene.Frames(2);
  // The exit door stores the next scene's name while this scene still runs.
  scene.player->store->SetString(std::string(names::CurrentScene), "cellar");
  scene.Walk(+1, 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("RollPrefsPrefixcellarx"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("RollPrefsPrefixyardx"), scene.Find("Barrel")->transform()->position().x);
}

TEST(RollingProp, AStoredXOfZeroRestoresNothing) {
  WorldScene scene("yard", kBarrel, -5);
  PlayerPrefs::SetFloat("RollPrefsPrefixx", 0);  // the keys of an empty scene name
  PlayerPrefs::SetFloat("RollPrefsPrefixy", 4);
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  EXPECT_EQ(scene.Find("Barrel")->transform()->position().x, 2.0f);
  EXPECT_LT(scene.Find("Barrel")->transform()->position().y, 1.0f);
}

}  // namespace
