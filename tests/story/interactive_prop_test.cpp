// A prompted story event as the player meets it: walking into the zone, pressing or tapping, firing
// once, and the event's state when the scene loads again.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_info.h"
#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "story/prompts/component_state_check.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// The player as the game has it, with what it keeps, left of the well; its answers to the balance are the
/// HUD's two reactions.
std::string Scene(const std::string& event, const std::string& bucket = "Bucket") {
  // The well's trigger is 3 wide around x = 0, so it reaches from -1.5 to 1.5: the player and the
  // crate, both starting at x = -20, are well outside, and x = 0 is inside. The event text lands
  // at the end of InteractiveProp's settings and must be written as "key: value" pairs. The bucket
  // argument renames only the object; targetName stays Bucket, so another name leaves the event
  // without its target.
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         test_support::Player(
             "negativeReactionObject: PersistentRoot/Hud/NegativeReaction, "
             "positiveReactionObject: PersistentRoot/Hud/PositiveReaction",
             ", position: [-20, 0, 9]") +
         R"(
  - {name: )" +
         bucket + R"(, components: [{SceneEventTarget: {}}]}
  - {name: Rope}
  - {name: Crate, position: [-20, 6, 9], components: [{Rigidbody: {useGravity: false}}, {BoxCollider: {}}]}
  - name: Well
    position: [0, 2, 9]
    components:
      - BoxCollider: {size: [3, 4, 4], isTrigger: true}
      - AudioSource: {}
      - InteractiveProp: {prompt: Well/Holder/Icon, doneKey: WellDone, targetName: Bucket, targetScript: SceneEventTarget,
                          messageName: Fire, hideOnUse: Rope, balanceKey: Balance, )" +
         event + R"(}
    children:
      - name: Holder
        active: false
        components: [{ComponentStateCheck: {}}]
        children:
          - name: Icon
            components:
              - Animation: {clips: [animation/PromptShowClip.clip.yaml, animation/PromptHideClip.clip.yaml],
                            playAutomatically: false}
)";
}

// One scene with its player and well. Load comes first in each test, because player and well are
// unset until then and the helpers below read through them.
struct WellWorld {
  TestWorld test;
  Ref<player::PlayerController> player;
  Ref<GameObject> well;

  explicit WellWorld(const std::string& event = "", const std::string& bucket = "Bucket")
      : test({{"scenes/well.yaml", Scene(event, bucket)},
              {"animation/PromptShowClip.clip.yaml", test_support::kStillClip},
              {"animation/PromptHideClip.clip.yaml", test_support::kStillClip}}) {}

  /// Loads the scene, with progress stored first.
  void Load(std::initializer_list<std::pair<const char*, int>> progress = {}) {
    {
      // Progress has to be stored before the scene loads, since the event decides at its start
      // whether it stays.
      state::ProgressStore store;
      for (auto [key, value] : progress) store.SetInt(key, value);
    }
    ASSERT_TRUE(test.Load("well")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    player->body->SetUseGravity(false);  // no floor here: the heights placed stay as placed
    // An event that is not kept is switched off, not destroyed, so the lookup includes inactive
    // objects and the tests can still read its state.
    well = GameObject::FindIncludingInactive("Well");
    test.Frames(2);
  }
  // Places the player directly instead of walking it, then runs three frames so that physics can
  // notice it entering or leaving the zone.
  void MovePlayer(float x) {
    player->transform()->SetPosition(Vector3(x, 1, 9));
    test.Frames(3);
  }
  /// The use button, Space, held down or let go.
  void Hold(bool held) {
    // This only feeds the key event. The caller has to run frames before the scripts can see it.
    if (held)
      InputFeed::KeyDown(KeyCode::Space);
    else
      InputFeed::KeyUp(KeyCode::Space);
  }
  // Reads a script's field by name through its type information. The getter needs a pointer to the
  // concrete type, hence the cast from the Component.
  Value Field(std::string_view name) const {
    Ref<Component> prop = well->GetComponent("InteractiveProp");
    return prop->type()->FindField(name)->get(prop->type()->cast(&*prop));
  }
  bool Playing(const char* clip) const {
    return test.Find("Well/Holder/Icon")->GetComponent<Animation>()->IsPlaying(clip);
  }
  /// How often the well's use has told the bucket, the scene's receiver, to come down.
  int Lowered() const {
    // Counts the Fire messages received by the object named Bucket, so it is of no use in a world
    // whose bucket has another name.
    return test_support::GetField(test.Find("Bucket"), "SceneEventTarget", "fireCount").AsInt();
  }
  int Stored(const char* key) const { return player->store->GetInt(key); }
};

TEST(InteractiveProp, ThePlayerInTheZoneSeesThePromptAndNothingElseUntilThePress) {
  WellWorld w;
  w.Load();
  EXPECT_FALSE(GameObject::FindIncludingInactive("Holder")->activeSelf());
  w.MovePlayer(0);
  EXPECT_TRUE(w.Field("promptShown").AsBool());
  EXPECT_TRUE(w.test.Find("Well/Holder")->activeSelf());
  EXPECT_TRUE(w.Playing("PromptShowClip"));
  EXPECT_EQ(w.Lowered(), 0);
  EXPECT_EQ(w.Stored("WellDone"), 0);

  w.MovePlayer(-20);
  EXPECT_FALSE(w.Field("promptShown").AsBool());
  EXPECT_TRUE(w.Playing("PromptHideClip"));
  EXPECT_TRUE(w.test.Find("Well/Holder")->activeSelf()) << "hiding the prompt leaves its holder active";

  // Pressed inside the zone: the event fires once, however long the button stays held.
  w.MovePlayer(0);
  w.Hold(true);
  w.test.Frames(10);
  // Ten frames with the key down would give a higher count if each stay step fired again.
  EXPECT_EQ(w.Lowered(), 1);
  EXPECT_EQ(w.Stored("WellDone"), 1);
  EXPECT_FALSE(w.test.Find("Rope")->activeSelf());
  EXPECT_TRUE(w.Field("fired").AsBool());
  EXPECT_FALSE(w.Field("promptShown").AsBool());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(InteractiveProp, HoldingTheButtonWhileWalkingInFiresOnTheFirstStep) {
  WellWorld w;
  w.Load();
  Ref<Component> prop = w.well->GetComponent("InteractiveProp");
  // The clip is made in code and set through the type information. At 44100 samples and 44100 Hz
  // it lasts one second, so it is still playing when checked two frames after the move.
  prop->type()->FindField("useClip")->set(prop->type()->cast(&*prop),
                                          Value(AudioClip::Create("splash", 44100, 1, 44100, false)));
  w.Hold(true);
  w.test.Frames(2);  // the input state has the held key
  // Set directly, not through MovePlayer, whose three frames would allow one more than this test
  // grants.
  w.player->transform()->SetPosition(Vector3(0, 1, 9));
  w.test.Frames(2);  // the first physics step after the move
  EXPECT_EQ(w.Lowered(), 1);
  EXPECT_TRUE(w.well->GetComponent<AudioSource>()->isPlaying()) << "the use sound";
}

TEST(InteractiveProp, ATapOnThePromptFromOutsideFiresOnTheNextVisitWithoutAPress) {
  WellWorld w;
  w.Load();
  // Holder is still inactive, as the player has not come near, so a lookup of active objects alone
  // would not do.
  GameObject::FindIncludingInactive("Holder")->GetComponent<story::ComponentStateCheck>()->tapped = true;
  w.test.Frames(5);
  EXPECT_EQ(w.Lowered(), 0) << "not while the player is outside";
  EXPECT_TRUE(GameObject::FindIncludingInactive("Holder")->GetComponent<story::ComponentStateCheck>()->tapped)
      << "the relay keeps a prop's tap";
  // The key is never pressed in this test, so the kept tap alone makes the event fire.
  w.MovePlayer(0);
  EXPECT_EQ(w.Lowered(), 1);
}

TEST(InteractiveProp, OtherObjectsNeitherPromptNorFire) {
  WellWorld w;
  w.Load();
  // With the button already held, a zone that took any body for the player would both prompt and
  // fire once the crate is in it.
  w.Hold(true);
  w.test.Frames(2);
  w.test.Find("Crate")->transform()->SetPosition(Vector3(0, 2, 9));
  w.test.Frames(3);
  EXPECT_FALSE(w.Field("promptShown").AsBool());
  EXPECT_FALSE(w.test.Find("Well/Holder")->activeSelf());
  EXPECT_EQ(w.Lowered(), 0);
}

TEST(InteractiveProp, TheReactionFiguresAnswerTheSignOfTheBalance) {
  struct Case {
    int balance;
    bool frown, smile;
  };
  // A negative balance brings the frown, a positive one the smile, and zero neither.
  for (const Case c : {Case{-2, true, false}, Case{0, false, false}, Case{1, false, true}}) {
    WellWorld w;
    w.Load({{"Balance", c.balance}});
    w.Hold(true);
    w.MovePlayer(0);
    // The figures react to the use, so without this check the zero case would pass even if the
    // event had not fired.
    ASSERT_EQ(w.Lowered(), 1) << c.balance;
    auto state = [&](const char* figure) {
      return w.test.Find(figure)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name;
    };
    EXPECT_EQ(state("NegativeReaction") == "NegativeReactionState", c.frown) << c.balance;
    EXPECT_EQ(state("PositiveReaction") == "PositiveReactionState", c.smile) << c.balance;
  }
}

TEST(InteractiveProp, TheStoredFlagAndTheBalanceGateDecideWhetherTheEventIsThereAtStart) {
  struct Case {
    int done, threshold, balance;
    bool kept;
  };
  // Only a stored flag of exactly 1 removes the event: 2 keeps it. A negative threshold asks for a
  // balance at or below it, so -1 keeps -1 and -2 but not 0. A positive one asks for a balance at
  // or above it, so 2 keeps 2 but not 1. A threshold of 0 sets no gate, and even -5 is kept.
  for (const Case c : {Case{1, 0, 0, false}, Case{2, 0, 0, true}, Case{0, -1, -1, true},
                       Case{0, -1, -2, true}, Case{0, -1, 0, false}, Case{0, 2, 1, false},
                       Case{0, 2, 2, true}, Case{0, 0, -5, true}, Case{1, 2, 1, false}}) {
    WellWorld w("balanceThreshold: " + std::to_string(c.threshold));
    w.Load({{"WellDone", c.done}, {"Balance", c.balance}});
    const std::string label =
        std::to_string(c.done) + "/" + std::to_string(c.threshold) + "/" + std::to_string(c.balance);
    EXPECT_EQ(w.well->activeSelf(), c.kept) << label;
    auto relay = GameObject::FindIncludingInactive("Holder")->GetComponent<story::ComponentStateCheck>();
    // This holds for the removed cases too, so the linking must not depend on the event being
    // kept.
    EXPECT_EQ(relay->owner, w.well) << "the prompt is linked also when hidden: " << label;
    EXPECT_EQ(relay->mode, 3) << label;
  }
}

TEST(InteractiveProp, AMissingTargetLeavesTheFlagStoredAndTheEventTryingAgain) {
  // The object is named Pail while the event still looks for Bucket, so the lookup fails on each
  // use.
  WellWorld w("", "Pail");
  w.Load();
  w.Hold(true);
  w.MovePlayer(0);
  // The flag is stored before the target is looked up, while hiding the rope and setting fired
  // come after it. That order is why a failed use leaves 1 in the store with the rope still
  // showing.
  EXPECT_EQ(w.Stored("WellDone"), 1);
  EXPECT_FALSE(w.Field("fired").AsBool());
  EXPECT_TRUE(w.test.Find("Rope")->activeSelf()) << "the later steps are not run";
  // MovePlayer runs three frames with the key held, and as fired stays false, the failure is
  // logged more than once.
  EXPECT_GE(w.test.errors().size(), 2u) << "each stay step tries again";
}

}  // namespace
