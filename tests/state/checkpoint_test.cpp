// Arriving at a checkpoint: the scene to continue from, the arrival listener, the marker, the music, the
// player's place and the critters caught so far; the skin flag on every start.

#include <gtest/gtest.h>

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/fixtures.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::TestWorld;

/// The player as the game has it, with what it keeps, and a checkpoint up the path.
const std::string kCheckpoint = "objects:\n" + test_support::PlayerHub("Camp", "  ", false) +
                                test_support::Player("", ", position: [0, 1, 9]") + R"(
  - {name: Camera, tag: MainCamera, components: [{Camera: {}}]}
  - {name: ListenerTemplate, position: [50, 50, 50]}
  - {name: CheckpointMarkerObject, components: [{SpriteRenderer: {enabled: false}}]}
  - name: Checkpoint
    position: [6, 2, 9]
    components:
      - CheckpointMarker: {listenerPrefab: ListenerTemplate, markerShown: true, skinOn: true, skinOff: true,
                           musicPair: {clipB: sound/b.wav, clipA: sound/a.wav}}
)";

// One scene is played twice, as an arrival and as a plain start. The place, marker, listener and
// music must differ between the two, while the scene to continue from and the skin must come out
// the same.
TEST(CheckpointMarker, AnArrivalRebuildsThePlayersPlaceAndEveryStartRecordsTheSceneAndSkin) {
  for (const bool arrival : {true, false}) {
    TestWorld test({{"scenes/camp.yaml", kCheckpoint}});
    // The scene names these clips by path, so both files must exist in the test's data folder
    // before Load runs.
    audio_test::WriteSine(test.data() / "sound/a.wav", 440, 0.5, 0.5);
    audio_test::WriteSine(test.data() / "sound/b.wav", 660, 0.5, 0.5);
    ASSERT_TRUE(test.Load("camp"));
    const Ref<player::PlayerController> player =
        test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // Set after the load and before the first frame, because the single frame below is all the
    // checkpoint gets to act on it.
    player->checkpointArrival = arrival;
    player->store->SetString("CurrentScene", "Camp");
    player->store->SetInt("AttachmentKeyA", 1);  // the badge: the arrival puts it back on the figure
    test.Frames(1);

    const std::string label = arrival ? "arrival" : "plain start";
    EXPECT_EQ(player->store->GetString("ContinueScene"), "Camp") << label;
    // On an arrival this shows the flag was used up; on a plain start it was false already.
    EXPECT_FALSE(player->checkpointArrival) << label;
    const Ref<GameObject> listener = test.Find("ArrivalListener");
    EXPECT_EQ(bool(listener), arrival) << label;
    // EXPECT carries on after a failure, so this guard keeps a missing listener from being
    // dereferenced.
    if (listener) {
      // The checkpoint's own place moved 3 along z: (6, 2, 9) gives (6, 2, 12). The template's
      // (50, 50, 50) must not show through.
      EXPECT_EQ(listener->transform()->position(), Vector3(6, 2, 12));
    }
    EXPECT_EQ(player->transform()->position(), arrival ? Vector3(6, 2, 9) : Vector3(0, 1, 9)) << label;
    EXPECT_EQ(player->store->GetInt("CheckpointShown"), arrival ? 1 : 0) << label;
    // The scene starts this renderer disabled, so only an arrival can have turned it on.
    EXPECT_EQ(test.Find("CheckpointMarkerObject")->GetComponent<Renderer>()->enabled(), arrival) << label;
    const Ref<AudioSource> musicA = test.Find("MusicObjectA")->GetComponent<AudioSource>();
    EXPECT_EQ(musicA->isPlaying(), arrival) << label;
    if (arrival) {
      // The scene lists clipB before clipA, so this also shows the pair is matched by key and not
      // by order.
      EXPECT_EQ(musicA->clip()->name(), "a");
    }

    const Ref<skeletal::Skeleton> figure =
        test.Find("VisualObject")->GetComponent<SkeletonAnimation>()->skeleton();
    // Both skin settings given: on wins, on every start, and the figure wears the skin it chooses.
    EXPECT_EQ(player->store->GetInt("SkinFlag"), 1) << label;
    EXPECT_EQ(figure->skinName(), "SkinC") << label;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

TEST(CheckpointMarker, AnArrivalBringsBackOneCaughtCopyForEachCritterCounted) {
  // The order of the children matters: the checks below reach Body by its index, 1, after Glow.
  const std::string critter = R"(objects:
  - name: Critter
    children:
      - {name: Glow, active: false}
      - name: Body
        components:
          - SphereCollider: {radius: 0.4, isTrigger: true}
          - ParticleSystem: {emissionRate: 0}
          - WanderingCritter: {seekTarget: true, active: false, showOnCatch: Glow}
)";
  for (const int counted : {0, 2}) {
    TestWorld test({{"prefabs/critter.yaml", critter},
                    {"scenes/camp.yaml", "objects:\n" + test_support::PlayerHub("Camp", "  ", false) +
                                             test_support::Player("", ", position: [0, 1, 9]") + R"(
  - name: Checkpoint
    position: [3, 1, 9]
    components: [{CheckpointMarker: {critterPrefab: prefabs/critter.yaml}}]
)"}});
    ASSERT_TRUE(test.Load("camp"));
    test.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetInt("CritterCount", counted);
    test.Frames(2);

    int copies = 0;
    // Only direct children are walked, so a copy placed deeper or under another root would go
    // uncounted.
    for (const Transform* child : test.Find("PersistentRoot")->transform()->children()) {
      if (child->name() != "Critter(Clone)") continue;
      ++copies;
      const Ref<GameObject> body = child->GetChild(1)->gameObject();
      // The prefab sets neither this field nor keepWhenCaught.
      EXPECT_TRUE(GetField(body, "WanderingCritter", "caught").AsBool());
      EXPECT_TRUE(GetField(body, "WanderingCritter", "keepWhenCaught").AsBool());
      EXPECT_EQ(GetField(body, "WanderingCritter", "target").AsObject().Get(),
                test.Find("PlayerObject").Get());
    }
    // With no copies the checks inside the loop never run, so this count is what fails if 2 were
    // stored and none came back.
    EXPECT_EQ(copies, counted);
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

}  // namespace
