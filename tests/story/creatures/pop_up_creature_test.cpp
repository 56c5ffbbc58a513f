// The pop-up creature: it rises a moment after the player comes near and sinks a moment after the player
// has gone, holds the companion back for three appearances, then lets it go once the player has passed
// and a set piece has come and gone, and the next screen cover ends it.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "player/followers/player_controller_b.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;

std::string Burrow(float companionX) {
  // The companion walks a unit behind the player's depth, as the game brings her.
  return R"(
  - {name: CompanionObject, prefab: prefabs/followers/companion.yaml, position: [)" +
         std::to_string(companionX) + R"(, 0.1, 10]}
  - {name: Gap, active: true}
  - {name: Ending, components: [{PopUpScript: {}}]}
  - {name: Mole, prefab: prefabs/creatures/pop_up_creature.yaml, position: [5, -2, 9],
     set: {.: {PopUpCreature: {raisedY: 1, zoneLeft: 3, zoneRight: 7, zoneTop: 5, passX: 9, passObject: Gap,
                               messageObject: Ending}}}}
)";
}

struct Mole {
  explicit Mole(float companionX) : world(Burrow(companionX)) {
    world.player->overlayGraphic->SetEnabled(false);
  }
  Ref<GameObject> mole() const { return world.Find("Mole"); }
  int Cycles() const { return GetField(mole(), "PopUpCreature", "cycles").AsInt(); }
  bool Raised() const { return GetField(mole(), "PopUpCreature", "raised").AsBool(); }
  void Appear() {
    world.WalkTo(5);
    world.test.Seconds(1);
    world.WalkTo(0);
    world.test.Seconds(1);
  }
  bool CompanionFree() const {
    return world.Find("CompanionObject")->GetComponent<player::PlayerControllerB>()->active;
  }
  CreatureWorld world;
};

TEST(PopUpCreature, ItRisesAMomentAfterThePlayerComesAndSinksAMomentAfterItLeaves) {
  Mole m(20);             // held back far right of it, out of its zone
  m.world.WalkTo(3.05f);  // just inside the zone
  m.world.test.Seconds(0.2);
  EXPECT_FALSE(m.Raised()) << "a short visit raises nothing";
  m.world.test.Seconds(0.3);
  EXPECT_TRUE(m.Raised());
  EXPECT_FALSE(m.world.Find("Grass")->activeSelf());
  m.world.test.Seconds(1);
  EXPECT_GT(m.mole()->transform()->position().y, 0.8f);
  m.world.WalkTo(2.95f);  // just outside it
  m.world.test.Seconds(0.15);
  EXPECT_EQ(m.Cycles(), 0) << "it waits before sinking";
  m.world.test.Seconds(0.5);
  EXPECT_EQ(m.Cycles(), 1);
  EXPECT_TRUE(m.world.Find("Grass")->activeSelf());
  m.world.test.Seconds(1);
  EXPECT_LT(m.mole()->transform()->position().y, -1.8f);
  EXPECT_TRUE(m.world.test.errors().empty()) << m.world.test.errors().front();
}

TEST(PopUpCreature, AfterThreeAppearancesAPassAndASetPieceLetTheCompanionGoAndTheNextCoverEndsIt) {
  Mole m(8);  // closer than 1.9 from the left, or right of it: held back, out of the zone
  m.world.test.Frames(1);
  EXPECT_FALSE(m.CompanionFree());
  for (int i = 0; i < 3; ++i) m.Appear();
  EXPECT_EQ(m.Cycles(), 3);
  EXPECT_FALSE(m.world.Find("Gap")->activeSelf()) << "hidden at start";

  // A set piece left of the pass point arms nothing.
  m.world.player->levelInputBlock = true;
  m.world.test.Frames(2);
  m.world.player->levelInputBlock = false;
  m.world.test.Frames(2);
  EXPECT_FALSE(GetField(m.mole(), "PopUpCreature", "armed").AsBool());

  m.world.WalkTo(10);
  m.world.test.Frames(1);
  EXPECT_TRUE(m.world.Find("Gap")->activeSelf());
  m.world.player->levelInputBlock = true;
  m.world.test.Frames(2);
  m.world.player->levelInputBlock = false;
  m.world.test.Frames(2);
  EXPECT_TRUE(GetField(m.mole(), "PopUpCreature", "armed").AsBool());
  EXPECT_TRUE(m.CompanionFree());

  m.world.player->overlayGraphic->SetEnabled(true);
  m.world.test.Frames(2);
  EXPECT_TRUE(GetField(m.mole(), "PopUpCreature", "done").AsBool());
  EXPECT_EQ(GetField(m.world.Find("Ending"), "PopUpScript", "doneCount").AsInt(), 1);
  EXPECT_TRUE(m.world.test.Logged("The pop-up creature has let the companion go."));
  const float y = m.mole()->transform()->position().y;
  m.world.player->overlayGraphic->SetEnabled(false);
  m.world.WalkTo(5);
  m.world.test.Seconds(1);
  EXPECT_EQ(m.mole()->transform()->position().y, y) << "frozen from then on";
  EXPECT_EQ(GetField(m.world.Find("Ending"), "PopUpScript", "doneCount").AsInt(), 1);
  EXPECT_TRUE(m.world.test.errors().empty()) << m.world.test.errors().front();
}

}  // namespace
