// The creature encounter as the player meets it: walking up to the creature shows the prompt, pressing
// the action button or tapping the prompt succeeds or fails by what can be seen of the creature and a
// gate key, a failure lets the player try again a moment later, and a finished encounter stays finished.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "player/camera/camera_takeover.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

// Lets a player walk up to a CreatureSequence and press, then reads the outcome from the progress
// store, the animator state and the component's own fields. Encounter puts the creature in a Den
// at x 4 with the settings spliced into its component, and Encounters builds the world around it
// and offers the lookups and moves the tests share. A press succeeds or fails by the sprite's
// alpha, a gate key or, with a partner, where the follower is headed. The later tests check what a
// success sets off: markers, the follower's hop and a follow-up coroutine.
std::string Encounter(const std::string& settings) {
  return R"(
  - name: Den
    position: [4, 1, 9]
    children:
      - {name: Creature, prefab: prefabs/creatures/creature_encounter.yaml,
         set: {.: {CreatureSequence: )" +
         settings + R"(}}}
)";
}

// The settings are the text of a YAML flow map for the component, and more is a list of further
// scene objects indented like the Den.
struct Encounters {
  /// `optionsStill` holds the viewer's option buttons still, for the tests that set the option turned to.
  explicit Encounters(const std::string& settings, const std::string& more = "", bool optionsStill = false)
      : world(Encounter(settings) + more, 0, "Meadow", {}, optionsStill) {}

  Ref<GameObject> creature() const { return world.Find("Creature"); }
  bool State(std::string_view name) const {
    return creature()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(name);
  }
  void SetAlpha(float alpha) const {
    Color color = creature()->GetComponent<SpriteRenderer>()->color();
    color.a = alpha;
    creature()->GetComponent<SpriteRenderer>()->SetColor(color);
  }
  /// Walks into the trigger and presses the use key.
  void WalkUpAndPress() {
    // Stops half a unit short of the Den at 4; the frames after it let the trigger and the prompt
    // catch up before the press.
    world.WalkTo(3.5f);
    world.test.Frames(2);
    world.Use();
  }

  CreatureWorld world;
};

TEST(CreatureSequence, APressBesideAVisibleCreatureFinishesTheEncounterForGood) {
  Encounters e("{doneKey: DenDone}");
  e.world.WalkTo(3.5f);
  e.world.test.Frames(2);
  EXPECT_TRUE(GetField(e.creature(), "CreatureSequence", "promptShown").AsBool());
  EXPECT_TRUE(e.world.Find("PromptHolder"));
  EXPECT_FALSE(GetField(e.creature(), "CreatureSequence", "done").AsBool()) << "no press yet";

  e.world.Use();
  EXPECT_TRUE(e.State("CreatureDoneState"));
  EXPECT_EQ(e.world.store()->GetInt("DenDone"), 1);
  EXPECT_FALSE(GetField(e.creature(), "CreatureSequence", "promptShown").AsBool());
  e.world.test.Seconds(0.6);
  EXPECT_FALSE(e.creature()->GetComponent<Collider>()->enabled());

  // A later visit finds it finished and closed.
  e.world.Reload();
  e.world.test.Frames(2);
  EXPECT_TRUE(e.State("CreatureDoneState"));
  EXPECT_FALSE(e.creature()->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(e.world.test.errors().empty()) << e.world.test.errors().front();
}

TEST(CreatureSequence, AFailureWarnsTakesTheTriggerAwayBrieflyAndTheNextTryCanSucceed) {
  struct Case {
    float alpha;
    const char* gate;
    int gateValue;
    bool succeeds;
  };
  // The limit for being seen lies just above half: 0.5 fails and 0.51 succeeds. The last two
  // differ in the gate's value alone, so a fully visible creature still fails behind a gate at 0.
  for (const Case c : {Case{0.5f, "", 0, false}, Case{0.51f, "", 0, true}, Case{1, "DenOpen", 0, false},
                       Case{1, "DenOpen", 1, true}}) {
    Encounters e(std::string("{doneKey: DenDone, gateKey: ") + (*c.gate ? c.gate : "''") + "}");
    // Stored in all four cases, but it counts where gateKey names it: the 0.51 case succeeds with
    // DenOpen at 0.
    e.world.store()->SetInt("DenOpen", c.gateValue);
    e.SetAlpha(c.alpha);
    e.WalkUpAndPress();
    EXPECT_EQ(e.world.store()->GetInt("DenDone"), c.succeeds ? 1 : 0) << c.alpha << c.gate;
    EXPECT_EQ(e.world.store()->GetInt("DenDoneFailKeySuffix"), c.succeeds ? 0 : 1) << c.alpha << c.gate;
    // The rest follows a failure; its waits add up from the press to roughly 0.3, 0.8 and 3.3
    // seconds.
    if (c.succeeds) continue;
    EXPECT_TRUE(e.State("CreatureFailState"));
    const Ref<BoxCollider> box = e.creature()->GetComponent<BoxCollider>();
    e.world.test.Seconds(0.3);
    EXPECT_EQ(box->center().x, 100000) << "out of reach between 0.1 and 0.6 seconds";
    EXPECT_TRUE(e.world.Find("Warning")->activeSelf());
    // The done field is also set while a failure holds the trigger away, so it means closed to
    // presses for now; success is told by the DenDone key.
    EXPECT_TRUE(GetField(e.creature(), "CreatureSequence", "done").AsBool());
    e.world.test.Seconds(0.5);
    EXPECT_EQ(box->center().x, 0);
    EXPECT_FALSE(GetField(e.creature(), "CreatureSequence", "done").AsBool());
    e.world.test.Seconds(2.5);
    EXPECT_FALSE(e.world.Find("Warning")->activeSelf()) << "the warning lasts three seconds";

    // Made visible and opened, the creature takes the next press.
    e.SetAlpha(1);
    e.world.store()->SetInt("DenOpen", 1);
    // No second walk is needed: the trigger came back around the player, who still stands there.
    e.world.Use(3);
    EXPECT_EQ(e.world.store()->GetInt("DenDone"), 1) << c.alpha << c.gate;
    EXPECT_TRUE(e.world.test.errors().empty()) << e.world.test.errors().front();
  }
}

TEST(CreatureSequence, ATapOnThePromptCountsAsThePress) {
  Encounters e("{doneKey: DenDone}");
  e.world.WalkTo(3.5f);
  e.world.test.Frames(2);
  SetField(e.world.Find("PromptHolder"), "ComponentStateCheck", "tapped", true);
  e.world.test.Frames(2);
  EXPECT_EQ(e.world.store()->GetInt("DenDone"), 1);
  // Cleared once used, so one tap can't count as a second press.
  EXPECT_FALSE(GetField(e.creature(), "CreatureSequence", "tapRequested").AsBool());
}

TEST(CreatureSequence, TheCountingVariantLightsTheMarkersInTurnAndReopens) {
  std::string markers;
  // Names run from Marker1 to Marker3, the markerPrefix followed by a number that starts at 1.
  for (int i = 1; i <= 3; ++i)
    markers += "  - {name: Marker" + std::to_string(i) +
               ", components: [{Animator: {controller: animation/creatures/marker.controller.yaml}}]}\n";
  Encounters e("{doneKey: DenDone, markerBool: MarkerLit, markerPrefix: Marker}", markers);
  e.world.WalkTo(3.5f);
  e.world.HoldUse(true);  // held: every reopening takes the next success
  const auto done = [&] { return GetField(e.creature(), "CreatureSequence", "done").AsBool(); };
  std::vector<int> lit;
  for (int success = 0; success < 4; ++success) {
    // The first loop waits for a success and the second for the reopening; both stop after 120
    // frames, so a stuck encounter fails the list below instead of hanging.
    for (int frame = 0; frame < 120 && !done(); ++frame) e.world.test.Frames(1);
    lit.push_back(GetField(e.creature(), "CreatureSequence", "markerIndex").AsInt());
    for (int frame = 0; frame < 120 && done(); ++frame) e.world.test.Frames(1);
  }
  e.world.HoldUse(false);
  // After the third marker the index starts over at 1, and the loop below finds all three still
  // lit.
  EXPECT_EQ(lit, std::vector<int>({1, 2, 3, 1}));
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(e.world.Find("Marker" + std::to_string(i))->GetComponent<Animator>()->GetBool("MarkerLit"));
  EXPECT_EQ(e.world.store()->GetInt("DenDone"), 0) << "the counting variant keeps no progress";
  e.world.test.Seconds(1.2);
  EXPECT_TRUE(e.creature()->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(e.world.test.errors().empty()) << e.world.test.errors().front();
}

TEST(CreatureSequence, ARemoveKeySetBeforeTheVisitTakesTheCreaturesDenAway) {
  Encounters e("{removeKey: DenGone}");
  // The constructor has already loaded the scene with the key unset, so the reload makes the visit
  // that starts with it.
  e.world.store()->SetInt("DenGone", 1);
  e.world.Reload();
  e.world.test.Frames(2);
  EXPECT_FALSE(e.world.Find("Den"));
}

}  // namespace

namespace {

constexpr const char* kPair = R"(
  - {name: FollowerVisualObject, components: [{Animator: {}}, {AudioSource: {}}]}
  - name: FollowerObject
    position: [-3, 1, 9]
    components:
      - CharacterController: {height: 1, radius: 0.3, center: [0, 0.5, 0]}
      - AudioSource: {}
      - PlayerControllerA: {active: false}
  # The lane's zone lies out of the player's way; the den's zone is the partner's own.
  - {name: Lane, position: [-30, 1, 9], components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - name: MateDen
    position: [12, 1, 9]
    components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]
    children:
      - name: Mate
        components:
          - SpriteRenderer: {color: [1, 1, 1, 1]}
          - AudioSource: {}
          - Animator: {controller: animation/creatures/encounter_partner.controller.yaml}
        children:
          - {name: MateWarning, active: false}
)";

TEST(CreatureSequence, WithAPartnerItSucceedsOnlyOnceTheFollowerHasBeenLuredToThePartner) {
  Encounters e(
      "{doneKey: PairDone, partner: MateDen/Mate, partnerFlashObject: MateDen/Mate/MateWarning, "
      "takeoverObject: Lane, hudTargetName: Mate}",
      kPair, true);
  const Ref<GameObject> follower = e.world.Find("FollowerObject");
  const auto target = [&] { return GetField(follower, "PlayerControllerA", "target").AsObject().Get(); };
  ASSERT_EQ(target(), e.world.player->gameObject().Get());

  e.WalkUpAndPress();  // the follower still walks after the player
  EXPECT_EQ(e.world.store()->GetInt("PairDoneFailKeySuffix"), 1);
  EXPECT_EQ(e.world.store()->GetInt("PairDone"), 0);
  // Waits out the failure's 0.6 seconds so the trigger is back for the next press.
  e.world.test.Seconds(0.8);

  // The conversation about the partner sends the follower to it.
  e.world.player->levelInputBlock = true;
  // The entry name is the hudTargetName from the settings, which ties this conversation to the
  // partner.
  e.world.player->linkedScript->entryName = "Mate";
  e.world.player->linkedScript->turnedBack = true;
  e.world.test.Frames(1);
  e.world.player->levelInputBlock = false;
  // No frame has run since the block was lifted, so the follower was redirected while the
  // conversation was still on.
  EXPECT_EQ(target(), e.world.Find("Mate").Get());
  EXPECT_FLOAT_EQ(GetField(follower, "PlayerControllerA", "brakeDistance").AsFloat(), 0.2f);
  EXPECT_TRUE(e.world.test.Logged("The follower goes to the partner creature."));

  // The follower has had no time to reach the partner at x 12; being sent there is enough,
  // arriving is not required.
  e.world.Use(3);
  EXPECT_EQ(e.world.store()->GetInt("PairDone"), 1);
  EXPECT_FALSE(e.world.Find("Lane")->GetComponent<player::CameraTakeover>()->enabled());
  e.world.test.Seconds(0.3);
  EXPECT_TRUE(e.world.Find("Mate")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
      "CreatureDoneState"));
  e.world.test.Seconds(0.6);
  EXPECT_EQ(target(), e.world.player->gameObject().Get()) << "called back to the player";
  EXPECT_FALSE(e.world.Find("MateDen")->GetComponent<player::CameraTakeover>()->enabled());
  EXPECT_TRUE(e.world.test.errors().empty()) << e.world.test.errors().front();
}

}  // namespace

namespace {

TEST(CreatureSequence, TheFollowersHopIsTheEncountersOwnAndRunsOnAHiddenFollower) {
  Encounters e(
      "{doneKey: PairDone, partner: MateDen/Mate, partnerFlashObject: MateDen/Mate/MateWarning, "
      "takeoverObject: Lane, hudTargetName: Mate}",
      kPair);
  const Ref<GameObject> follower = e.world.Find("FollowerObject");
  // Set by hand in place of the conversation that would send the follower to its partner.
  SetField(follower, "PlayerControllerA", "target", e.world.Find("Mate"));
  e.world.WalkTo(3.5f);
  e.world.test.Frames(2);
  // Hidden after the walk and before the press, so the hop has to begin on an inactive object. A
  // coroutine started on that object itself would be refused with the logged message checked
  // below.
  follower->SetActive(false);
  e.world.Use();
  EXPECT_EQ(e.world.store()->GetInt("PairDone"), 1);
  EXPECT_FLOAT_EQ(GetField(follower, "PlayerControllerA", "velocity").AsVector3().y, 6) << "the hop began";
  EXPECT_FALSE(e.world.test.Logged("couldn't be started"));
}

// The follow-up here is a hazard's reveal, a coroutine that shows its partner a second after it starts.
constexpr const char* kChorus = R"(
  - {name: Chorus, active: false, components: [{SpriteRenderer: {}}, {Animation: {}},
     {RandomAppearance: {prop: ChorusProp, partner: ChorusVoice, appearDelay: 4}}]}
  - {name: ChorusProp, active: false, components: [{Animation: {}}]}
  - {name: ChorusVoice, active: false}
)";

TEST(CreatureSequence, ItsFollowUpIsItsOwnCoroutineRunningOnAHiddenObjectAndEndingWithTheCreature) {
  const std::string settings =
      "{doneKey: DenDone, followUpObject: Chorus, followUpScript: RandomAppearance, followUpOperation: "
      "Appear}";
  {
    Encounters e(settings, kChorus);
    e.WalkUpAndPress();
    e.world.test.Seconds(1.5);
    EXPECT_TRUE(GameObject::FindIncludingInactive("ChorusVoice")->activeSelf()) << "the hidden follow-up ran";
    EXPECT_FALSE(e.world.test.Logged("couldn't be started"));
  }
  {
    Encounters e(settings, kChorus);
    // Shown this time, so the follow-up object stays active throughout and the creature's removal
    // is the one thing left to end the coroutine.
    GameObject::FindIncludingInactive("Chorus")->SetActive(true);
    e.WalkUpAndPress();
    e.world.test.Seconds(0.5);
    ASSERT_EQ(e.world.store()->GetInt("DenDone"), 1);
    // Halfway to the reveal the Den goes and takes the creature with it; the 1.2 seconds after
    // reach 1.7, well past the moment it was due.
    Destroy(e.world.Find("Den"));
    e.world.test.Seconds(1.2);
    EXPECT_FALSE(GameObject::FindIncludingInactive("ChorusVoice")->activeSelf())
        << "it ends with the creature";
  }
}

}  // namespace
