// The cut-out skeleton: tracks and queues, time scales, events, skins, attachments, colours and flips.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

using skeletal::AttachmentQuad;

/// Listens from Start, as the game's drivers do, and notes what the pose was when each event came.
class StepListener : public MonoBehaviour {
 public:
  List<std::string> heard;
  // One rotation is added for each entry in heard, in the same order. The two lists match only
  // until a test clears one of them.
  List<float> bodyAtEvent;
  bool skeletonAtAwake = false;
  // Awake runs before Start, so this records whether the skeleton is already there for the
  // earliest script call.
  void Awake() { skeletonAtAwake = bool(GetComponent<SkeletonAnimation>()->skeleton()); }
  void Start() { GetComponent<SkeletonAnimation>()->state()->AddEventListener(this, &StepListener::OnEvent); }
  void OnEvent(Ref<skeletal::TrackEntry> entry, const skeletal::Event& event) {
    // Name, integer and animation go into one string, such as StepEvent:1@walk, so a single list
    // comparison checks order, payload and source.
    heard.Add(event.data.name + ":" + std::to_string(event.intValue) + "@" + entry->animationName());
    // Read inside the callback and not after the frame, so it shows whether the bones were already
    // posed when the event was delivered.
    bodyAtEvent.Add(GetComponent<SkeletonAnimation>()->skeleton()->FindBone("body")->rotation);
  }
};

}  // namespace

COMPONENT(StepListener);

namespace {

using test_support::TestWorld;

// body stands 1 above the root; arm is 0.3 right and 0.4 up on it. walk swings the body 0 → 40 → 0 and
// the arm to −20 in a second, with a step at each quarter; wave turns only the arm; stop leans once.
constexpr const char* kHero = R"(
bones:
  - {name: root}
  - {name: body, parent: root, y: 1, length: 1}
  - {name: arm, parent: body, x: 0.3, y: 0.4, length: 0.5}
slots:
  - {name: torso, bone: body, attachment: shirt}
  - {name: item, bone: arm, attachment: stick, color: [1, 1, 1, 0.5]}
skins:
  default:
    torso: {shirt: {sprite: art/shirt.svg, width: 0.6, height: 1}}
    item: {stick: {sprite: art/stick.svg, width: 0.2, height: 0.2}, lamp: {sprite: art/lamp.svg}}
  red:
    torso: {shirt: {sprite: art/shirt_red.svg, width: 0.6, height: 1}}
events:
  StepEvent: {int: 0}
  SoundEventB: {}
animations:
  walk:
    bones:
      body: {rotate: [[0, 0], [0.5, 40], [1, 0]]}
      arm: {rotate: [[0, -20]]}
    events:
      - {time: 0.25, name: StepEvent, int: 1}
      - {time: 0.75, name: StepEvent, int: 2}
  wave:
    bones:
      arm: {rotate: [[0, 0], [1, 90]]}
  stop:
    bones:
      body: {rotate: [[0, 0], [1, 30, out]]}
    events: [{time: 1, name: SoundEventB}]
  idle:
    duration: 2
    slots:
      item: {color: [[0, [1, 1, 1, 1]], [2, [1, 0, 0, 1]]], attachment: [[1, lamp]]}
)";

// The animation loops and starts with the scene, so each test that loads it finds walk on track 0
// at time 0.
constexpr const char* kHeroScene = R"(
objects:
  - name: Hero
    position: [0, 0, 9]
    components:
      - SkeletonAnimation: {skeletonData: animation/hero.skeleton.yaml, animationName: walk, loop: true}
      - StepListener: {}
)";

/// A picture of `width` × `height` pixels, 100 to a unit.
std::string Picture(int width, int height) {
  // At 100 pixels to a unit, 60 × 100 pixels come to 0.6 × 1 units, the size the skins give the
  // shirt. The sizes of the stick agree in the same way, which is why the renderer test expects a
  // scale of 1.
  const std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " +
         w + " " + h + "\"><rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/></svg>";
}

// This must run before the scene is loaded, since a skin that names a picture which does not exist
// fails the load. The lamp is wider than the stick, 30 pixels against 20, so the two can be told
// apart by their texture.
void WritePictures(TestWorld& test) {
  test.Write("art/shirt.svg", Picture(60, 100));
  test.Write("art/shirt_red.svg", Picture(60, 100));
  test.Write("art/stick.svg", Picture(20, 20));
  test.Write("art/lamp.svg", Picture(30, 30));
}

struct Hero {
  // Declared first, so the world is built before the references below and destroyed after them.
  TestWorld test{{"animation/hero.skeleton.yaml", kHero}, {"scenes/hero.yaml", kHeroScene}};
  Ref<SkeletonAnimation> animation;
  Ref<skeletal::AnimationState> state;
  Ref<skeletal::Skeleton> skeleton;
  Ref<StepListener> listener;
  Hero() {
    WritePictures(test);
    // This is an EXPECT because gtest's fatal assertions return from the function they stand in,
    // which a constructor does not allow. After a failed load the lines below still run.
    EXPECT_TRUE(test.Load("hero")) << test.errors()[0];
    animation = test.Find("Hero")->GetComponent<SkeletonAnimation>();
    state = animation->state();
    skeleton = animation->skeleton();
    listener = test.Find("Hero")->GetComponent<StepListener>();
  }
  // This is the bone's turn relative to its parent: the arm reads 45 under wave even while walk
  // has the body at 40.
  float Rotation(const char* bone) { return skeleton->FindBone(bone)->rotation; }
  // An empty track has no current entry, so ask only for a track that plays something.
  float Time(int track) { return state->GetCurrent(track)->trackTime(); }
};

TEST(Skeleton, ExistsBeforeScriptsAndSetAnimationRestartsAndDropsTheQueue) {
  Hero hero;
  EXPECT_TRUE(hero.listener->skeletonAtAwake);
  EXPECT_EQ(hero.animation->animationName(), "walk");
  hero.test.Frames(30);
  // Half a second into walk is the top of the body's swing, the key of 40.
  EXPECT_NEAR(hero.Time(0), 0.5f, 1e-4);
  EXPECT_NEAR(hero.Rotation("body"), 40.0f, 1e-3);
  hero.animation->SetAnimationName("walk");  // the name that plays: nothing changes
  EXPECT_NEAR(hero.Time(0), 0.5f, 1e-4);
  hero.state->SetAnimation(0, "walk", true);  // always from the start
  EXPECT_EQ(hero.Time(0), 0.0f);
  // This entry is queued only to be dropped. If the next line left it there, stop would be the
  // current animation after the two seconds below.
  hero.state->AddAnimation(0, "stop", false, 0.5f);
  hero.state->SetAnimation(0, "wave", false);
  hero.test.Seconds(2);
  EXPECT_EQ(hero.animation->animationName(), "wave") << "the queue was dropped; a finished entry stays";
  EXPECT_NEAR(hero.Rotation("arm"), 90.0f, 1e-3) << "and holds its last pose";
  EXPECT_THROW(hero.state->SetAnimation(0, "fly", true), ArgumentException);
  EXPECT_THROW(hero.state->SetAnimation(-1, "walk", true), ArgumentException);
}

TEST(Skeleton, AddAnimationWaitsItsDelayFromTheStartOfTheEntryBefore) {
  Hero hero;
  hero.state->SetAnimation(0, "stop", false);
  hero.state->AddAnimation(0, "idle", true, 0.5f);
  // The delay runs from the start of idle and not from now, so walk is due at 0.5 + 0.25 = 0.75 s.
  hero.state->AddAnimation(0, "walk", true, 0.25f);
  hero.test.Frames(27);  // 0.45 s
  EXPECT_EQ(hero.animation->animationName(), "stop");
  hero.test.Frames(6);  // 0.55 s: idle for 0.05 s
  EXPECT_EQ(hero.animation->animationName(), "idle");
  EXPECT_NEAR(hero.Time(0), 0.05f, 1e-4);
  // 48 frames in all make 0.8 s, which is 0.05 s past the time when walk was due.
  hero.test.Frames(15);  // idle's 0.3 s: walk for 0.05 s
  EXPECT_EQ(hero.animation->animationName(), "walk");
  EXPECT_NEAR(hero.Time(0), 0.05f, 1e-4);
  // With no delay, what follows waits for the end of the entry before.
  hero.state->SetAnimation(1, "stop", false);
  // A delay of 0 does not mean at once: stop lasts a second, so after 54 frames (0.9 s) it is
  // still the current entry.
  hero.state->AddAnimation(1, "wave", false, 0);
  hero.test.Frames(54);
  EXPECT_EQ(hero.state->GetCurrent(1)->animationName(), "stop");
  hero.test.Frames(12);
  EXPECT_EQ(hero.state->GetCurrent(1)->animationName(), "wave");
  // After 66 frames, or 1.1 s, wave has the 0.1 s left over from the end of stop. The excess is
  // carried into the new entry.
  EXPECT_NEAR(hero.Time(1), 0.1f, 1e-4);
  // On an empty track, the delay counts from now.
  hero.state->AddAnimation(2, "wave", false, 0.2f);
  // 11 frames are 0.183 s, short of the 0.2 s delay. The two further ones make 0.217 s.
  hero.test.Frames(11);
  EXPECT_FALSE(hero.state->GetCurrent(2));
  hero.test.Frames(2);
  EXPECT_TRUE(hero.state->GetCurrent(2));
}

TEST(Skeleton, AHigherTrackOverridesOnlyWhatItKeysAndClearingGivesItBack) {
  Hero hero;
  hero.state->SetAnimation(1, "wave", false);
  hero.test.Frames(30);
  // Half a second in, both tracks are midway. Walk keys the body at 40 and the arm at −20, while
  // wave, on the higher track, keys only the arm and has it at 45.
  EXPECT_NEAR(hero.Rotation("body"), 40.0f, 1e-3) << "track 0's";
  EXPECT_NEAR(hero.Rotation("arm"), 45.0f, 1e-3) << "track 1's";
  hero.state->ClearTrack(1);
  // One frame is run before looking, so that the bones are posed again without the cleared track.
  hero.test.Frames(1);
  EXPECT_NEAR(hero.Rotation("arm"), -20.0f, 1e-3);
  hero.state->ClearTrack(0);
  hero.test.Frames(1);
  EXPECT_EQ(hero.Rotation("body"), 0.0f) << "the setup pose";
  EXPECT_EQ(hero.animation->animationName(), "");
}

TEST(Skeleton, BothTimeScalesMultiply) {
  struct Case {
    float component, state, entry, seconds;
  };
  // A quarter second of play, times each scale.
  for (const Case& c :
       {Case{2, 0.5f, 1, 0.25f}, Case{2, 2, 1, 1}, Case{1, 3, 0.5f, 0.375f}, Case{0, 4, 1, 0}}) {
    Hero hero;
    // The three scales sit on the component, the state and the entry. In the third case 1 × 3 ×
    // 0.5 turns 0.25 s into 0.375 s.
    hero.animation->timeScale = c.component;
    hero.state->timeScale = c.state;
    hero.state->GetCurrent(0)->timeScale = c.entry;
    hero.test.Frames(15);
    // The second case comes to a full second of a looping one-second animation and still expects
    // 1, so the track time counts on and is not folded back to 0.
    EXPECT_NEAR(hero.Time(0), c.seconds, 1e-4) << c.component << " " << c.state << " " << c.entry;
  }
}

TEST(Skeleton, EventsFireOncePerCrossingAfterTheTracksHaveAdvanced) {
  Hero hero;
  hero.test.Frames(60);
  EXPECT_EQ(hero.listener->heard, (List<std::string>{"StepEvent:1@walk", "StepEvent:2@walk"}));
  // The pose a listener sees is the one of the frame that passed the event: 15/60 s and 45/60 s in.
  EXPECT_NEAR(hero.listener->bodyAtEvent[0], 40.0f * 15 / 30, 1e-3);
  // At 0.75 s the body is halfway back from 40 to 0, so it reads 20 here as it did on the way up
  // at 0.25 s.
  EXPECT_NEAR(hero.listener->bodyAtEvent[1], 40.0f * 15 / 30, 1e-3);
  hero.listener->heard.Clear();
  // A frame that jumps two rounds and a quarter hears each step of each round.
  hero.state->timeScale = 6.75f;
  // 6.75 / 3 = 2.25 rounds, starting at the end of the first one: two steps in each full round and
  // the one at 0.25 in the last, five in all.
  hero.test.world().RunFrame(1.0 / 3.0);
  EXPECT_EQ(hero.listener->heard,
            (List<std::string>{"StepEvent:1@walk", "StepEvent:2@walk", "StepEvent:1@walk", "StepEvent:2@walk",
                               "StepEvent:1@walk"}));
  // An entry replaced in the frame it fires still delivers; a finished one fires its end once.
  hero.listener->heard.Clear();
  hero.state->timeScale = 1;
  hero.state->SetAnimation(0, "stop", false);
  // The animation lasts one second, so the second one is spent held at its end, where the event
  // must not come again.
  hero.test.Seconds(2);
  EXPECT_EQ(hero.listener->heard, (List<std::string>{"SoundEventB:0@stop"}));
  EXPECT_TRUE(hero.test.errors().empty());
}

TEST(Skeleton, SkinsAttachmentsColoursAndFlipsShowInTheQuads) {
  Hero hero;
  hero.state->ClearTrack(0);
  hero.test.Frames(1);
  std::vector<AttachmentQuad> quads;
  // With track 0 cleared the skeleton stands in its setup pose, so the corners can be worked out
  // from the bone offsets alone: the arm is at x 0.3 and y 1 + 0.4.
  hero.animation->GetQuads(quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].attachment->sprite, "art/shirt.svg");
  // The stick's centre is the arm: (0.3, 1.4) in the skeleton, 9 deep in the scene.
  const Vector3 centre = (quads[1].corners[0] + quads[1].corners[2]) / 2;
  EXPECT_TRUE(centre == Vector3(0.3f, 1.4f, 9)) << centre.x << " " << centre.y;
  // The stick is 0.2 wide and high, so its first corner lies 0.1 left of and below the centre.
  // Corners 0 and 2 are opposite, which is why their mean gives the centre.
  EXPECT_TRUE(quads[1].corners[0] == Vector3(0.2f, 1.3f, 9));
  EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);

  Ref<skeletal::Slot> item = hero.skeleton->FindSlot("item");
  item->color = Color::clear;
  // The red skin holds only a shirt, so the lamp has to come from the default skin even after the
  // switch below.
  hero.skeleton->SetAttachment("item", "lamp");
  for (int i = 0; i < 2; ++i) hero.skeleton->SetSkin("red");  // may be repeated; resets nothing
  EXPECT_EQ(hero.skeleton->skinName(), "red");
  EXPECT_EQ(item->attachmentName(), "lamp") << "from the default skin";
  EXPECT_TRUE(item->color == Color::clear);
  hero.skeleton->flipX = true;
  hero.test.Frames(1);
  // Emptied before each further call, so that the sizes and indices checked are those of that call
  // alone.
  quads.clear();
  hero.animation->GetQuads(quads);
  EXPECT_EQ(quads[0].attachment->sprite, "art/shirt_red.svg");
  EXPECT_EQ(quads[1].attachment->sprite, "art/lamp.svg");
  EXPECT_NEAR((quads[1].corners[0].x + quads[1].corners[2].x) / 2, -0.3f, 1e-5) << "mirrored";

  // A null name empties the slot, and its quad is gone without another frame.
  hero.skeleton->SetAttachment("item", nullptr);
  quads.clear();
  hero.animation->GetQuads(quads);
  EXPECT_EQ(quads.size(), 1u);
  EXPECT_THROW(hero.skeleton->SetAttachment("item", "sword"), ArgumentException);
  EXPECT_THROW(hero.skeleton->SetAttachment("hand", "lamp"), ArgumentException);
  EXPECT_THROW(hero.skeleton->SetSkin("blue"), ArgumentException);
  // Finding an unknown slot gives a null reference, and the error comes only on using it. The
  // setters above throw at once for a name they do not know.
  EXPECT_FALSE(hero.skeleton->FindSlot("hand"));
  EXPECT_THROW(hero.skeleton->FindSlot("hand")->color = Color::white, NullReferenceException);
}

TEST(Skeleton, SpriteRenderersOnChildObjectsDrawTheAttachmentsInSlotOrder) {
  Hero hero;
  hero.state->ClearTrack(0);
  hero.test.Frames(1);
  // The drawing objects live under a child named Attachments, with one child for each slot, named
  // after it.
  Ref<Transform> parts = hero.test.Find("Hero")->transform()->Find("Attachments");
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->childCount(), 2);
  Ref<Transform> torso = parts->Find("torso"), item = parts->Find("item");
  Ref<SpriteRenderer> stick = item->GetComponent<SpriteRenderer>();
  EXPECT_EQ(stick->sprite()->texture()->width(), 20);
  EXPECT_TRUE(item->localPosition() == Vector3(0.3f, 1.4f, -0.001f)) << "later slots stand nearer the camera";
  EXPECT_TRUE(torso->localPosition() == Vector3(0, 1, 0));
  EXPECT_TRUE(item->localScale() == Vector3(1, 1, 1)) << "0.2 units of a 20-pixel picture";
  EXPECT_FLOAT_EQ(stick->color().a, 0.5f);
  // Turned, mirrored, swapped and hidden as the skeleton is.
  hero.state->SetAnimation(1, "wave", false);
  // Wave lasts one second, so after 1.1 s the arm holds its final 90.
  hero.test.Seconds(1.1);
  EXPECT_NEAR(item->localEulerAngles().z, 90.0f, 1e-3);
  hero.skeleton->flipX = true;
  hero.skeleton->SetAttachment("item", "lamp");
  hero.test.Frames(1);
  EXPECT_NEAR(item->localPosition().x, -0.3f, 1e-5);
  EXPECT_NEAR(item->localEulerAngles().z, 90.0f, 1e-3) << "a turn of 90 mirrored is a turn of 90 on its back";
  // Mirroring in x a turn of θ equals a turn of 180 − θ with y negated, so 90 stays 90 and only
  // the y scale changes sign. The lamp has no size in the skin, and a scale of 1 means that it
  // takes the size of its own picture.
  EXPECT_TRUE(item->localScale() == Vector3(1, -1, 1)) << "a mirror is a negative scale";
  EXPECT_EQ(stick->sprite()->texture()->width(), 30);
  hero.skeleton->SetAttachment("item", nullptr);
  hero.test.Frames(1);
  // An empty slot keeps its child object and only switches the renderer off, so references held to
  // it stay usable.
  EXPECT_FALSE(stick->enabled());
  EXPECT_TRUE(torso->GetComponent<SpriteRenderer>()->enabled());
}

TEST(Skeleton, SlotKeysWriteColourAndAttachmentAndKeepThemAfterwards) {
  Hero hero;
  hero.state->SetAnimation(0, "idle", false);
  // One second is halfway from white to red, so green is down to 0.5, and it is also just the time
  // of the lamp key.
  hero.test.Frames(60);
  Ref<skeletal::Slot> item = hero.skeleton->FindSlot("item");
  EXPECT_NEAR(item->color.g, 0.5f, 1e-4);
  EXPECT_EQ(item->attachmentName(), "lamp");
  hero.state->ClearTrack(0);
  hero.test.Frames(1);
  // Bones go back to the setup pose once nothing keys them, but slots do not. Code that needs the
  // old colour must set it itself.
  EXPECT_NEAR(item->color.g, 0.5f, 1e-4) << "a slot keeps what it was given";
}

TEST(Skeleton, ABadSkeletonFileIsOneErrorNamingIt) {
  struct Case {
    const char* file;
    // Part of the expected message. The first case also checks the line: the arm with the unknown
    // parent stands on the third.
    const char* fragment;
  };
  for (const Case& c :
       {Case{"bones:\n  - {name: root}\n  - {name: arm, parent: hand}\n", "hero.skeleton.yaml:3"},
        Case{"bones: [{name: root}]\nslots: [{name: s, bone: root, attachment: nothing}]\n",
             "which no skin has"},
        Case{"bones: [{name: root}]\nanimations: {a: {events: [{time: 0, name: Boom}]}}\n", "no event Boom"},
        Case{"bones: [{name: root}]\nanimations: {a: {bones: {root: {rotate: [[0]]}}}}\n", "a key is"},
        Case{"bones: [{name: root}]\nslots: [{name: s, bone: root}]\nskins: {default: {s: {a: {sprite: "
             "art/none.png}}}}\n",
             "unknown asset art/none.png"}}) {
    // The scene asks for walk, which none of these files defines, yet just one error is expected,
    // and it must be about the skeleton file itself.
    TestWorld test({{"animation/hero.skeleton.yaml", c.file}, {"scenes/hero.yaml", kHeroScene}});
    // The pictures are all there, so in the last case none.png is the only asset that cannot be
    // found.
    WritePictures(test);
    EXPECT_FALSE(test.Load("hero"));
    ASSERT_EQ(test.errors().size(), 1u) << c.fragment;
    EXPECT_NE(test.errors()[0].find(c.fragment), std::string::npos) << test.errors()[0];
  }
}

}  // namespace
