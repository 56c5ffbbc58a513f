// The spinning prop: a thrown item's hit cracks an openable one open for good, an idle one only knocks,
// and a drifting one keeps to its bounds and is found open again on later visits wherever it was hit.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;
using test_support::SetField;

std::string Prop(const std::string& settings) {
  return "  - {name: Shell, prefab: prefabs/creatures/spinning_prop.yaml, position: [6, 1.5, 9],\n"
         "     set: {.: {TextureSwapInteractable: {" +
         settings + "}}}}\n";
}

struct Shell {
  explicit Shell(const std::string& settings) : world(Prop(settings)) {
    world.store()->SetString("ResumeScene", "Meadow");
    world.Reload();
    world.test.Frames(2);
  }
  Ref<GameObject> shell() const { return world.Find("Shell"); }
  std::string Look() const {
    return world.Find("PropVisual")->GetComponent<Renderer>()->material()->mainTexture()->name();
  }
  Ref<GameObject> Hit() {
    const Vector3 at = shell()->transform()->position();
    const Ref<GameObject> prop = world.Throw(Vector3(at.x - 2, at.y, 9), Vector3(20, 0, 0));
    // Until it strikes: it is used up or bounces back.
    for (int frame = 0; frame < 20 && prop && prop->GetComponent<Rigidbody>()->velocity().x > 0; ++frame)
      world.test.Frames(1);
    return prop;
  }
  CreatureWorld world;
};

TEST(TextureSwapInteractable, AThrownItemCracksAnOpenablePropOpenForGood) {
  Shell s("propState: 1, spinActive: true");
  EXPECT_EQ(s.Look(), "shell_closed");
  const Ref<GameObject> prop = s.Hit();
  EXPECT_FALSE(prop) << "the item that opens it is used up";
  EXPECT_EQ(GetField(s.shell(), "TextureSwapInteractable", "propState").AsInt(), 2);
  EXPECT_EQ(s.Look(), "shell_open");
  EXPECT_EQ(s.world.Find("PropVisual")->transform()->localScale(), Vector3(0.4f, 0.4f, 0.4f));
  EXPECT_TRUE(s.shell()->GetComponent<Collider>()->isTrigger());
  EXPECT_TRUE(s.world.Find("ItemCloneA(Clone)"));
  EXPECT_EQ(s.world.store()->GetInt("OpenedKeyPrefixMeadow6OpenedKeySuffix"), 1);
  EXPECT_TRUE(s.shell()->GetComponent<AudioSource>()->isPlaying())
      << "the opening sound, the screen being clear";
  s.world.test.Seconds(3);
  EXPECT_LT(GetField(s.shell(), "TextureSwapInteractable", "currentSpin").AsFloat(), 1)
      << "the spin runs down";

  // Open again on the next visit; a second item now passes through.
  s.world.Reload();
  s.world.test.Frames(2);
  EXPECT_EQ(s.Look(), "shell_open");
  EXPECT_TRUE(GetField(s.shell(), "TextureSwapInteractable", "opened").AsBool());
  EXPECT_TRUE(s.Hit()) << "an open prop takes no item";
  EXPECT_TRUE(s.world.test.errors().empty()) << s.world.test.errors().front();
}

TEST(TextureSwapInteractable, AnIdlePropOnlyKnocks) {
  Shell s("propState: 0");
  EXPECT_EQ(s.Look(), "shell_idle");
  EXPECT_TRUE(s.Hit());
  EXPECT_TRUE(s.world.Find("PropVisual")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(GetField(s.shell(), "TextureSwapInteractable", "opened").AsBool());
  EXPECT_EQ(s.Look(), "shell_idle");
}

TEST(TextureSwapInteractable, ADriftingPropIsKeptByWhereItStartedAndOpenOnTheNextVisit) {
  Shell s("propState: 1, bobHorizontal: true, horizontalStep: 0.05, leftX: 4, rightX: 8");
  s.world.test.Seconds(1);
  ASSERT_GT(std::fabs(s.shell()->transform()->position().x - 6), 0.5f) << "it has drifted";
  s.Hit();
  EXPECT_EQ(s.world.store()->GetInt("OpenedKeyPrefixMeadow6OpenedKeySuffix"), 1);
  s.world.Reload();
  s.world.test.Frames(2);
  EXPECT_EQ(s.Look(), "shell_open");
}

TEST(TextureSwapInteractable, ALongFrameCarriesItPastABoundAndItHeadsBackInsteadOfTremblingThere) {
  Shell s("bobVertical: true, verticalStep: 0.01, topY: 2, bottomY: 1");
  s.shell()->transform()->SetPosition(Vector3(6, 1.95f, 9));
  s.world.test.world().RunFrame(1.0 / 3);  // 20 frame units: 0.15 past the top
  ASSERT_NEAR(s.shell()->transform()->position().y, 2.15f, 1e-4f);
  s.world.test.Seconds(1);
  EXPECT_LT(s.shell()->transform()->position().y, 2);
  s.world.test.Seconds(2);  // and bobs on between its bounds
  const float y = s.shell()->transform()->position().y;
  EXPECT_GE(y, 1 - 0.02f);
  EXPECT_LE(y, 2 + 0.02f);
}

TEST(TextureSwapInteractable, APropPlacedOutsideItsBoundsOrGivenThemSwappedDriftsAsItsStepsSay) {
  struct Case {
    const char* what;
    const char* bounds;
    float y, step;
    float after1, after2;  ///< y after one and after two frames
  };
  const Case cases[] = {
      // Below its bounds heading down: turned back each frame, it trembles where it stands.
      {"below, heading out", "topY: 2, bottomY: 1", 0.5f, -0.01f, 0.49f, 0.5f},
      // With the bottom above the top it is past both at once: negated twice, it keeps its step.
      {"swapped", "topY: 1, bottomY: 2", 1.5f, 0.01f, 1.51f, 1.52f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell s(std::string("bobVertical: true, ") + c.bounds);
    SetField(s.shell(), "TextureSwapInteractable", "verticalStep", c.step);
    s.shell()->transform()->SetPosition(Vector3(6, c.y, 9));
    s.world.test.Frames(1);
    EXPECT_NEAR(s.shell()->transform()->position().y, c.after1, 1e-4f);
    s.world.test.Frames(1);
    EXPECT_NEAR(s.shell()->transform()->position().y, c.after2, 1e-4f);
  }
}

}  // namespace
