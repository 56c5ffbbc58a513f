// A camera takeover that releases a jointed object: walking up starts the animation, the engaged
// takeover holds the player and breaks the joint, the scene's release is saved, and an event that waits
// for its conversation shows what follows it.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/input/input_feed.h"
#include "engine/physics/joint.h"
#include "engine/script.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

constexpr const char* kClip = "curves: [{property: Transform.localScale.x, keys: [[0, 1], [1, 2]]}]\n";
constexpr const char* kReleaseKey = "ReleaseKeyPrefixHallReleaseKeySuffix";

/// The name of the clip that a keeper's sound field holds.
std::string ClipName(const Value& field) { return field.AsObject()->name(); }

/// The player as the game has it, with what it keeps, left of the event.
std::string Scene(const std::string& eventFields) {
  std::string scene = "objects:\n" + test_support::PlayerHub("", "  ", false) +
                      test_support::Player("", ", position: [-20, 0, 9]") + R"(
  - {name: AfterTalk, active: false}
  - {name: AltShown, active: false}
  - {name: Talk}
  - {name: Gate}
  - name: Lever
    components:
      - Animation: {clip: animation/open.clip.yaml, clips: [animation/ReleaseClipName.clip.yaml], playAutomatically: false}
      # The real keeper, still: only the fields that the event reads and writes matter here.
      - PlayerDepthKeeper: {enabled: false, companionSound: sound/props/chime.wav, takeoverSound: sound/props/knock.wav}
  - name: Chain
    position: [10, 4, 0]
    components: [{Rigidbody: {}}, {BoxCollider: {}}, {HingeJoint: {}}]
  - name: Event
    position: [10, 0, 0]
    components:
      - TakeoverReleaseEvent: {animationObject: Lever, jointObject: Chain, altShownObject: AltShown,
                               afterTalkObject: AfterTalk, talkObject: Talk, )" +
                      eventFields + R"(}
    children:
      - name: TakeoverChildName
        # Its trigger lies left of the square in which walking up starts the animation; the event alone
        # turns its collider off.
        components: [{BoxCollider: {isTrigger: true, center: [-5, 1, 9], size: [2, 4, 2]}},
                     {CameraTakeover: {keepColliderOff: true}}]
)";
  return scene;
}

struct ReleaseWorld {
  TestWorld test;
  Ref<player::PlayerController> player;

  explicit ReleaseWorld(const std::string& eventFields = "",
                        std::initializer_list<std::pair<const char*, int>> progress = {})
      : test({{"scenes/hall.yaml", Scene(eventFields)},
              {"animation/open.clip.yaml", kClip},
              {"animation/ReleaseClipName.clip.yaml", kClip}}) {
    {
      state::ProgressStore store;
      store.SetString("CurrentScene", "Hall");
      for (const auto& [key, value] : progress) store.SetInt(key, value);
    }
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    player->body->SetUseGravity(false);  // no floor here: the heights placed stay as placed
    test.Frames(1);
  }
  void PlayerAt(float x, float y = 0) { player->transform()->SetPosition(Vector3(x, y, 9)); }
  /// Steps into the takeover's trigger and holds the use key there, which engages it.
  void Engage() {
    PlayerAt(5);
    test.Frames(2);
    InputFeed::KeyDown(KeyCode::Space);
  }
  void LetGo() { InputFeed::KeyUp(KeyCode::Space); }
  bool Shown(const char* name) const { return test.Find(name)->activeSelf(); }
  Ref<Animation> Lever() const { return test.Find("Lever")->GetComponent<Animation>(); }
  Ref<player::CameraTakeover> Takeover() const {
    return test.Find("Event/TakeoverChildName")->GetComponent<player::CameraTakeover>();
  }
  Value Keeper(std::string_view field) const {
    return test_support::GetField(test.Find("Lever"), "PlayerDepthKeeper", field);
  }
  /// The figure played its one-shot animation, which it does once until the player is reset.
  bool FigurePlayedOneShot() const { return player->oneShotPlayed; }
};

TEST(TakeoverReleaseEvent, WalkingUpStartsTheAnimationOnlyInsideItsOpenSquare) {
  struct Case {
    float x, y;
    const char* lastScene;
    bool starts;
  };
  const Case cases[] = {{11.5f, 2.9f, "", true},
                        {13.0f, 0, "", false},  // exactly on the edge
                        {10, 3.0f, "", false},
                        {10, 0, "ReleaseSkipScene", false}};
  for (const Case& c : cases) {
    ReleaseWorld w;
    w.player->fallSceneName = c.lastScene;
    w.PlayerAt(c.x, c.y);
    w.test.Frames(1);
    EXPECT_EQ(w.Lever()->IsPlaying("ReleaseClipName"), c.starts) << c.x << ", " << c.y;
    EXPECT_EQ(w.Keeper("active").AsBool(), !c.starts) << c.x;
    EXPECT_EQ(w.Takeover()->GetComponent<Collider>()->enabled(), !c.starts) << c.x;
    if (c.starts) {
      EXPECT_NEAR((*w.Lever())["ReleaseClipName"]->time(), 0.4f, 0.02f);
    }
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
}

TEST(TakeoverReleaseEvent, TheEngagedTakeoverHoldsThePlayerBreaksTheJointAndSavesTheRelease) {
  ReleaseWorld w;
  w.Engage();
  w.test.Frames(1);
  EXPECT_TRUE(w.Takeover()->engagedThisFrame);
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.FigurePlayedOneShot());
  EXPECT_TRUE(w.Lever()->IsPlaying("open"));
  EXPECT_TRUE(w.test.Find("Chain")->GetComponent<Joint>());
  EXPECT_EQ(w.player->store->GetInt(kReleaseKey), 0);

  w.test.Seconds(0.4);
  EXPECT_FALSE(w.test.Find("Chain")->GetComponent<Joint>()) << "broken";
  EXPECT_EQ(w.player->store->GetInt(kReleaseKey), 1);

  w.LetGo();
  w.test.Seconds(1);
  EXPECT_TRUE(w.FigurePlayedOneShot());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TakeoverReleaseEvent, WithTheAnimationObjectHiddenTheTakeoverShowsItsOtherObject) {
  ReleaseWorld w;
  w.test.Find("Lever")->SetActive(false);
  w.Engage();
  w.test.Frames(1);
  EXPECT_TRUE(w.Shown("AltShown"));
  EXPECT_FALSE(w.FigurePlayedOneShot());
  w.test.Seconds(0.5);
  EXPECT_EQ(w.player->store->GetInt(kReleaseKey), 0);
}

TEST(TakeoverReleaseEvent, AnEventWaitingForItsConversationShowsWhatFollowsOnceItHasEnded) {
  ReleaseWorld w("waitForTalk: true, afterTalkMode: true, gateObject: Gate");
  EXPECT_TRUE(w.Shown("Talk")) << "the talk object is shown";
  EXPECT_FALSE(w.Shown("Gate")) << "the gate is hidden while the event waits";
  EXPECT_EQ(ClipName(w.Keeper("companionSound")), "knock") << "not yet released: armed from the stored value";
  w.Engage();
  w.PlayerAt(10);
  w.test.Frames(2);
  EXPECT_FALSE(w.Lever()->isPlaying()) << "the release path is off";

  // Another conversation does not count; this event's does, once it has ended.
  w.player->linkedScript->entryName = "Stranger";
  w.player->levelInputBlock = true;
  w.test.Frames(1);
  w.player->levelInputBlock = false;
  w.test.Frames(1);
  EXPECT_FALSE(w.Shown("AfterTalk"));
  w.player->linkedScript->entryName = "Talk";
  w.player->levelInputBlock = true;
  w.test.Frames(1);
  EXPECT_FALSE(w.Shown("AfterTalk")) << "not before the conversation has ended";
  w.player->levelInputBlock = false;
  w.test.Frames(1);
  EXPECT_TRUE(w.Shown("AfterTalk"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TakeoverReleaseEvent, AConversationAlreadyHeldEndsTheWaitAndTheReleaseHidesTheJointObject) {
  {
    // The override key says the conversation took place: the event releases on its next engagement.
    ReleaseWorld w("waitForTalk: true, afterTalkMode: true, doneKeyOverride: TalkedKey", {{"TalkedKey", 1}});
    EXPECT_FALSE(w.Shown("Talk"));
    EXPECT_TRUE(w.Shown("Gate"));
    w.Engage();
    w.test.Seconds(0.5);
    EXPECT_FALSE(w.Shown("Chain")) << "hidden, not broken";
    EXPECT_EQ(w.player->store->GetInt(kReleaseKey), 1);
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
  {
    // Released before: the wait ends and the joint object stays as the scene left it.
    ReleaseWorld w("waitForTalk: true, gateObject: Gate", {{kReleaseKey, 1}});
    EXPECT_FALSE(w.Shown("Talk"));
    EXPECT_EQ(ClipName(w.Keeper("companionSound")), "chime") << "not armed again";
  }
  {
    // The gate key disables the event altogether.
    ReleaseWorld w("gateKey: GateKey, gateValue: 2, gateObject: Gate", {{"GateKey", 2}});
    EXPECT_FALSE(w.Shown("Gate"));
    EXPECT_FALSE(w.test.Find("Event")->GetComponent<Behaviour>()->enabled());
    w.PlayerAt(10);
    w.test.Frames(1);
    EXPECT_FALSE(w.Lever()->isPlaying());
  }
}

}  // namespace
