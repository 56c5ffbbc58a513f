// Scene loads beside the exit door: the screen fader, the chosen scene, a level's companion scenes and
// the fall reset.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "input/control_prompts.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

/// The player as the game has it, with what it keeps (its cover's door named for the scene `door` enters,
/// without fades), and the scene's own `objects`.
std::string Scene(const char* objects, const char* door = "") {
  // The hub and player text already open the list, so `objects` must hold further items at the
  // same two-space indent and start with a line break.
  return "objects:\n" + test_support::PlayerHub(door, "  ", false) + test_support::Player() + objects;
}

/// A scene whose root object carries its name, as every scene's does.
std::pair<std::string, std::string> Named(const std::string& name) {
  // The root's name doubles as the load check: `Find(name)` returns an object only once that scene
  // has been loaded.
  return {"scenes/" + name + ".yaml", "objects:\n  - {name: " + name + "}\n"};
}

// The store is an object of the loaded scene, so call this only after `Load` has succeeded.
Ref<state::ProgressStore> Store(TestWorld& test) {
  return test.Find("StoreObject")->GetComponent<state::ProgressStore>();
}

TEST(ScreenFader, FadesOutAndLoadsItsTargetOnceThenTheRepeatScene) {
  for (const int visited : {0, 1}) {
    TestWorld test({{"scenes/fade.yaml", Scene(R"(
  - {name: Camera, tag: MainCamera, components: [{Camera: {}}, {AudioSource: {volume: 1}}]}
  - {name: Extra, components: [{AudioSource: {volume: 1}}]}
  - name: Fader
    components: [{GUITexture: {}}, {ScreenFader: {fadingIn: true, extraSoundObject: Extra, targetScene: Tower}}]
)")},
                    Named("Tower"),
                    Named("FaderRepeatScene")});
    ASSERT_TRUE(test.Load("fade"));
    // The flag is written before the first frame, so the fader's scripts see it from their first
    // update on.
    Store(test)->SetInt("FaderTargetVisited", visited);
    test.Frames(1);
    // One frame of 1/60 s at 0.48 alpha a second takes 0.008 off full opacity, which leaves 0.992.
    EXPECT_FLOAT_EQ(test.Find("Fader")->GetComponent<GUITexture>()->color.a, 1 - 0.48f / 60)
        << "opaque at start";
    test.Seconds(2.5);  // clear after about 2.1 s
    EXPECT_LE(test.Find("Fader")->GetComponent<GUITexture>()->color.a, 0);

    // Turning the flag off reverses the fade. The image has to be clear by now, because the times
    // below count from alpha 0.
    SetField(test.Find("Fader"), "ScreenFader", "fadingIn", false);
    // 5.5 s brings alpha to about 0.79, short of 0.9, so neither scene may be there yet although
    // the extra sound is already almost silent.
    test.Seconds(5.5);  // 0.144 alpha a second from clear: 0.9 after 6.25 s
    EXPECT_FALSE(test.Find("Tower") || test.Find("FaderRepeatScene"));
    EXPECT_LT(test.Find("Extra")->GetComponent<AudioSource>()->volume(), 0.01f);
    test.Seconds(1.0);
    // After 6.5 s alpha would be about 0.94, past the threshold. Exactly one scene is loaded:
    // Tower when the flag is 0, the repeat scene when it is 1.
    EXPECT_EQ(bool(test.Find("Tower")), visited == 0) << visited;
    EXPECT_EQ(bool(test.Find("FaderRepeatScene")), visited == 1) << visited;
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

TEST(SceneExitFader, LoadsTheMatchedSceneWithoutAConditionOrWhenItHolds) {
  struct Case {
    const char* key;
    int stored;
    const char* loaded;
  };
  // The scene data sets conditionValue to 3. An empty key ignores the stored 5, a stored 3
  // matches, and a stored 2 leads to the other scene.
  for (const Case c :
       {Case{"", 5, "Matched"}, Case{"Bridge", 3, "Matched"}, Case{"Bridge", 2, "Otherwise"}}) {
    TestWorld test({{"scenes/end.yaml", Scene(R"(
  - name: End
    components: [{SceneExitFader: {sceneIfMatched: Matched, conditionValue: 3, sceneOtherwise: Otherwise}}]
)")},
                    Named("Matched"),
                    Named("Otherwise")});
    ASSERT_TRUE(test.Load("end"));
    SetField(test.Find("End"), "SceneExitFader", "conditionKey", std::string(c.key));
    Store(test)->SetInt("Bridge", c.stored);
    test.Frames(1);
    test.Find("End")->SendMessage("LoadChosenScene");
    // The message only asks for the load, so a frame runs before the scene is looked up.
    test.Frames(1);
    EXPECT_TRUE(test.Find(c.loaded)) << c.key << " " << c.stored;
  }
}

TEST(SceneExitFader, ResumingTimeSetsItsFlag) {
  TestWorld test({{"scenes/end.yaml", Scene("\n  - {name: End, components: [{SceneExitFader: {}}]}\n")}});
  ASSERT_TRUE(test.Load("end"));
  test.Frames(1);
  // Time is stopped first, so the scale of 1 below can only come from the message.
  Time::SetTimeScale(0);
  test.Find("End")->SendMessage("ResumeTime");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Store(test)->GetInt("FaderResumed"), 1);
}

TEST(SceneLoadTrigger, LoadsTheLevelsScenesOnceSkippingTheDoorsTarget) {
  TestWorld test({{"scenes/level.yaml", Scene(R"(
  - {name: First, components: [{SceneLoadTrigger: {levelIndex: 2}}]}
)",
                                              "Cellar")},
                  Named("Attic"),
                  Named("Cellar"),
                  Named("Garden")});
  ASSERT_TRUE(test.Load("level"));
  const Ref<GameObject> playerObject = test.Find("PlayerObject");
  const Ref<player::PlayerController> player = playerObject->GetComponent<player::PlayerController>();
  const Ref<input::ControlPrompts> prompts = playerObject->GetComponent<input::ControlPrompts>();
  // levelIndex 2 picks entry 1, as levels count from one and the lists from zero. The lists must
  // be filled before the first frame, when the trigger starts to use them.
  prompts->sceneLists[1] = {"Garden", "Cellar", "Attic"};
  prompts->sceneListColors[1] = Color(0.1f, 0.2f, 0.3f, 0.4f);
  test.Frames(2);
  EXPECT_TRUE(test.Find("Garden") && test.Find("Attic"));
  // Cellar is in the list but is also the scene the door enters, so the trigger leaves it out.
  EXPECT_FALSE(test.Find("Cellar"));
  EXPECT_TRUE(player->overlay->levelScenesLoaded);
  // The alpha of 0.4 shows that the door took its overlay colour from the same entry as the
  // scenes.
  EXPECT_FLOAT_EQ(player->overlay->overlayColour.a, 0.4f);
  // The trigger's own list still has all three names: the door's target is skipped while loading,
  // not removed.
  EXPECT_EQ(GetField(test.Find("First"), "SceneLoadTrigger", "sceneList").AsList().size(), 3u);

  // A second trigger before the next single-mode load does nothing.
  prompts->sceneLists[1] = {"Cellar2"};
  // The list now names a scene that has not been loaded, so a second round of loading could not
  // pass for the first.
  const Ref<GameObject> second = Instantiate(test.Find("First"));
  test.Frames(2);
  EXPECT_FALSE(second->GetComponent("SceneLoadTrigger").As<Behaviour>()->enabled());
  EXPECT_FALSE(test.Find("Cellar2"));
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

TEST(AdditiveSceneSwitcher, UnloadsThePreviousSceneAndMakesItsContentLiveOnlyWhenItIsTheTarget) {
  // The door's target is New in both rounds, so New is the matching content and Other the one that
  // does not match.
  for (const std::string content : {"New", "Other"}) {
    TestWorld test({{"scenes/Old.yaml", Scene(R"(
  - {name: Old}
)",
                                              "New")},
                    {"scenes/" + content + ".yaml",
                     "objects:\n  - name: Switch\n    components: [{AdditiveSceneSwitcher: {}}]\n"
                     "    children: [{name: " +
                         content + ", active: false}]\n"}});
    ASSERT_TRUE(test.Load("Old"));
    const Ref<player::PlayerController> player =
        test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // An exit through the door would record the scene being left; no exit runs here, so the test
    // writes it.
    player->fallSceneName = "Old";
    test.Frames(1);
    SceneManager::LoadScene(content, LoadSceneMode::Additive);
    test.Frames(10);
    // The previous scene goes in both rounds, whether or not the new content is kept.
    EXPECT_FALSE(test.Find("Old")) << content;
    const Ref<GameObject> root = test.Find(content);
    if (content == "New") {
      ASSERT_TRUE(root);
      // The content began as an inactive child of Switch. It ends up active, without a parent, and
      // in the active scene.
      EXPECT_TRUE(root->activeSelf());
      EXPECT_EQ(root->transform()->parent(), nullptr);
      EXPECT_EQ(SceneManager::GetActiveScene().name(), "New");
    } else {
      EXPECT_FALSE(root) << "a switcher whose content is not the target unloads that scene";
      EXPECT_FALSE(test.Find("Switch"));
    }
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

TEST(FallReset, RaisesBothBodiesByAHundredthEachFrameUntilOnlyThePlayerIsBelow) {
  TestWorld test({{"scenes/pit.yaml", Scene(R"(
  - {name: Crate, position: [0, -4.2, 9], components: [{FallReset: {}}]}
)")}});
  ASSERT_TRUE(test.Load("pit"));
  // The player starts far below the crate, so it is still below the line when the crate has risen
  // past it.
  test.Find("PlayerObject")->transform()->SetPosition({0, -10, 9});
  test.Frames(1);
  EXPECT_EQ(test.Find("MusicObjectA")->GetComponent<AudioSource>()->pitch(), 0);
  EXPECT_NEAR(test.Find("Crate")->transform()->position().y, -4.19f, 1e-4f);
  EXPECT_NEAR(test.Find("PlayerObject")->transform()->position().y, -9.99f, 1e-4f);
  // Five raises of 0.01 take the crate from -4.2 to -4.15. The sixth frame raises nothing, so the
  // player stops at -9.95 and not at -9.94.
  test.Frames(5);  // above the line after five frames in all
  EXPECT_FALSE(test.Find("Crate")->activeSelf());
  EXPECT_NEAR(test.Find("PlayerObject")->transform()->position().y, -9.95f, 1e-3f);
}

}  // namespace
