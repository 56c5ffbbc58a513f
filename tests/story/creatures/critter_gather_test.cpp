// The critter gathering: the scene's tagged critters fly to it and can be sent to the player, and the
// player walking in locks the controls, signals, and after a moment shows the ending the button counter
// chose as the scene started.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;

// Perch is a parent with the tagged critter as its child, so a copy of Perch brings a second
// critter along. Lantern starts inactive, and its turning on is how the tests notice that the
// player was let in.
constexpr const char* kGathering = R"(
  - {name: Bell, components: [{Animator: {controller: animation/creatures/gather_signal.controller.yaml}}]}
  - {name: Lantern, active: false}
  - {name: Gather, prefab: prefabs/creatures/critter_gather.yaml, position: [6, 1, 9],
     set: {.: {CritterGatherTrigger: {signalObject: Bell, showOnEnter: Lantern}}}}
  - name: Perch
    position: [20, 3, 9]
    children:
      - name: Firefly
        tag: GatherTag
        components:
          - SphereCollider: {radius: 0.3, isTrigger: true}
          - ParticleSystem: {emissionRate: 4}
          - WanderingCritter: {seekTarget: true, catchClips: [sound/creatures/catch.wav]}
)";

// Returns the bare pointer, so that the tests compare which object is targeted and not its name,
// which a copy may share.
const Object* TargetOf(const Ref<GameObject>& critter) {
  return GetField(critter, "WanderingCritter", "target").AsObject().Get();
}

TEST(CritterGatherTrigger, CrittersFlyToItAndWalkingInPlaysItsEnding) {
  struct Case {
    int counter;
    bool out;
  };
  // The two counters lie on either side of the choice: 0 sets the done parameter, -1 leads to the
  // out state instead.
  for (const Case c : {Case{0, false}, Case{-1, true}}) {
    CreatureWorld world(kGathering);
    world.store()->SetInt("ButtonCounter", c.counter);
    // The constructor has already started the scene once without this counter, so a second start
    // is needed for the gathering to read it.
    world.Reload();
    world.test.Frames(1);
    const Ref<GameObject> gather = world.Find("Gather");
    EXPECT_EQ(TargetOf(world.Find("Firefly")), gather.Get());
    // The -1 case carries the proof: a late read would find 4 and pick the other ending, while 0
    // becomes 5 and keeps the same one.
    world.store()->SetInt("ButtonCounter", c.counter + 5);  // read once, at start

    world.Throw(Vector3(3, 1, 9), Vector3(20, 0, 0));
    world.test.Seconds(0.5);
    EXPECT_FALSE(world.Find("Lantern")->activeSelf()) << "a prop is not the player";

    world.Steer(1);
    // Stops on the first frame that shows the lantern, after 300 at most, so the 0.72 seconds
    // below are counted from the player's entry.
    for (int frame = 0; frame < 60 * 5 && !world.Find("Lantern")->activeSelf(); ++frame) world.test.Frames(1);
    world.Steer(0);
    EXPECT_FALSE(world.player->controlsEnabled);
    EXPECT_TRUE(world.Find("Bell")->GetComponent<Animator>()->GetBool("GatherSignalParam"));
    EXPECT_TRUE(world.Find("Lantern")->activeSelf());
    const Ref<Animator> own = gather->GetComponent<Animator>();
    EXPECT_FALSE(own->GetBool("GatherDoneParam"));
    world.test.Seconds(0.72);
    EXPECT_EQ(own->GetBool("GatherDoneParam"), !c.out) << c.counter;
    EXPECT_EQ(own->GetCurrentAnimatorStateInfo(0).IsName("GatherOutState"), c.out) << c.counter;
    EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
  }
}

TEST(CritterGatherTrigger, SendingThemToThePlayerReachesCrittersThatCameLater) {
  CreatureWorld world(kGathering);
  world.test.Frames(1);
  // Copied after the gathering has run a frame, so a list of critters made only at its start would
  // miss this one. It is reached through its parent because both critters have the same name.
  const Ref<GameObject> late = Instantiate(world.Find("Perch"), Vector3(30, 3, 9), Quaternion::identity);
  world.test.Frames(1);
  world.Find("Gather")->SendMessage("GatherToPlayer");
  EXPECT_EQ(TargetOf(world.Find("Firefly")), world.player->gameObject().Get());
  EXPECT_EQ(TargetOf(late->transform()->GetChild(0)->gameObject()), world.player->gameObject().Get());
}

}  // namespace
