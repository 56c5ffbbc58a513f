// Rules that scripts rely on without saying so: messages to disabled scripts, script order, kept objects,
// handlers that outlive their own object, and refused poses.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/binding.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

std::vector<std::string> order;

class Listener : public MonoBehaviour {
 public:
  int heard = 0;
  int ticks = 0;
  bool afterDestroy = false;
  void Hear() { ++heard; }
  Coroutine Count(int times) {
    for (int i = 0; i < times; ++i) {
      ++ticks;
      co_await nullptr;
    }
  }
  void SelfDestruct() {
    Destroy(gameObject());
    gameObject()->SetActive(false);
    afterDestroy = true;  // the handler runs to its end
  }
};

class Early : public MonoBehaviour {
 public:
  void Update() { order.push_back("Early"); }
};
class Late : public MonoBehaviour {
 public:
  void Update() { order.push_back("Late"); }
};

/// A script derived from another keeps its base's fields and answers to its name.
class LoudListener : public Listener {
 public:
  int volume = 11;
};

}  // namespace

COMPONENT(Listener, FIELDS(heard, ticks), OPERATIONS(Hear, Count, SelfDestruct));
COMPONENT(Early);
COMPONENT(Late);
COMPONENT(LoudListener, BASE(Listener), FIELDS(volume));

namespace {

using test_support::TestWorld;

TEST(Rules, DisabledScriptsStillHearMessagesAndAMessageNamingACoroutineStartsIt) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Ear");
  Ref<Listener> listener = object->AddComponent<Listener>();
  listener->SetEnabled(false);
  object->SendMessage("Hear");
  EXPECT_EQ(listener->heard, 1);
  object->SendMessage("Count", 3);
  EXPECT_EQ(listener->ticks, 1);  // ran to its first wait inside the send
  test.Frames(5);
  EXPECT_EQ(listener->ticks, 3);  // coroutines go on while the script is disabled
}

TEST(Rules, AHandlerRunsToItsEndAfterDestroyingItsOwnObject) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Brief");
  Ref<Listener> listener = object->AddComponent<Listener>();
  object->SendMessage("SelfDestruct");
  EXPECT_TRUE(listener->afterDestroy);
  test.Frames(1);
  EXPECT_FALSE(listener);
  EXPECT_TRUE(test.errors().empty());
}

TEST(Rules, ScriptOrderIsSetByTypeInSettings) {
  TestWorld test({{"settings.yaml", "scriptOrder: {Late: 10, Early: -10}\n"}});
  order.clear();
  GameObject::Create("A")->AddComponent<Late>();
  GameObject::Create("B")->AddComponent<Early>();
  test.Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late"}));
}

TEST(Rules, GetComponentFindsByTypeByBaseAndByScriptName) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Ear");
  Ref<LoudListener> loud = object->AddComponent<LoudListener>();
  EXPECT_TRUE(object->GetComponent<Listener>() == loud);
  EXPECT_TRUE(object->GetComponent("Listener") == loud);
  EXPECT_TRUE(object->GetComponent("LoudListener") == loud);
  EXPECT_TRUE(object->GetComponent("MonoBehaviour") == loud);
  EXPECT_FALSE(object->GetComponent("Early"));
  EXPECT_NE(loud->type()->FindField("heard"), nullptr);  // inherited through BASE
  object->SendMessage("Hear");
  EXPECT_EQ(loud->heard, 1);
}

TEST(Rules, KeptObjectsAreKeptByTheirRootAndDetachingFollowsTheMark) {
  TestWorld test({{"scenes/a.yaml", "objects: [{name: Room, children: [{name: Chair}]}]\n"},
                  {"scenes/b.yaml", "objects: [{name: Hall}]\n"}});
  ASSERT_TRUE(test.Load("a"));
  Ref<GameObject> bag = GameObject::Create("Bag");
  Ref<GameObject> coin = GameObject::Create("Coin");
  coin->transform()->SetParent(bag->transform());
  DontDestroyOnLoad(bag);
  // Marking a child does not detach it; detached, the chair carries its mark and is kept.
  Ref<GameObject> chair = GameObject::Find("Room/Chair");
  DontDestroyOnLoad(chair);
  EXPECT_TRUE(chair->transform()->parent());
  chair->transform()->SetParent(Ref<Transform>());
  // An unmarked object detached from a kept root joins the active scene.
  Ref<GameObject> loose = GameObject::Create("Loose");
  loose->transform()->SetParent(bag->transform());
  loose->transform()->SetParent(Ref<Transform>());
  SceneManager::LoadScene("b");
  test.Frames(1);
  EXPECT_TRUE(bag);
  EXPECT_TRUE(coin);
  EXPECT_TRUE(chair);
  EXPECT_FALSE(loose);
  EXPECT_EQ(bag->scene().name(), "DontDestroyOnLoad");
}

TEST(Rules, ANonFinitePositionIsRefusedAndLogged) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Steady");
  object->transform()->SetPosition({1, 2, 3});
  object->transform()->SetPosition({std::nanf(""), 0, 0});
  object->transform()->SetLocalScale({INFINITY, 1, 1});
  EXPECT_EQ(object->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(object->transform()->localScale(), Vector3::one);
  EXPECT_EQ(test.errors().size(), 2u);
}

// Scenes know a type by its short name alone: a second type under a name already taken would make which
// of the two a scene gets depend on the order the program starts in, so the program stops at once.
TEST(RegistryDeathTest, ASecondTypeUnderATakenNameStopsTheProgramNamingBoth) {
  EXPECT_DEATH(engine::detail::RegisterType("elsewhere::Transform", typeid(int), TypeInfo::Kind::Record),
               "two types are registered under the name \"Transform\": Transform and elsewhere::Transform");
}

}  // namespace
