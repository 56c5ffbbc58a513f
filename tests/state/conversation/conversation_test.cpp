// A whole conversation as a player has it: the real player walks up by the arrow keys, the use key engages
// its zone and then reads the lines on the real viewer, panel, next-line button and option buttons, an
// answer is chosen, an item is given and shows in the item bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/platform/files.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_texture.h"
#include "engine/ui/utf8.h"
#include "input/control_prompts.h"
#include "input/touch_pages/gui_touch_buttons.h"
#include "names/keys.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/hud_overlay.h"
#include "screens/dialogue/text_advance_button.h"
#include "state/conversation/level_controller.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/test_world.h"
#include "text/localized_text_table.h"
#include "text/text_data.h"

namespace {

using test_support::TestWorld;

/// The player as the game has it, with what it keeps (the store, the input state, the viewer, the HUD
/// with its item bar), on a floor, beside `talkers`, the level controllers' objects. `playerAt` is
/// where the player starts; a player placed off the floor floats there.
std::string Scene(const std::string& talkers, const std::string& playerAt, bool floor) {
  std::string scene = "objects:\n" + test_support::PlayerHub("", "  ", false) +
                      test_support::Player("", ", position: " + playerAt);
  // The view as the scenes have it, over the player's path.
  scene += R"(  - name: MainCamera
    tag: MainCamera
    position: [8, 3, 0]
    components: [{Camera: {orthographic: true, orthographicSize: 5}}]
)";
  if (floor) {
    scene += R"(  - name: Floor
    position: [10, -0.5, 9]
    components: [{BoxCollider: {size: [80, 1, 4]}}]
)";
  }
  return scene + talkers;
}

struct Talk {
  TestWorld test;
  Ref<player::PlayerController> player;
  Ref<screens::GuiTextOverlay> viewer;

  explicit Talk(const std::string& talkers,
                std::initializer_list<std::pair<const std::string, List<std::string>>> entries,
                int width = 1024, int height = 768, const std::string& playerAt = "[0, 0, 9]",
                bool floor = true)
      : test({{"scenes/talk.yaml", Scene(talkers, playerAt, floor)}}) {
    Screen::SetResolution(width, height, false);
    EXPECT_TRUE(test.Load("talk")) << (test.errors().empty() ? "" : test.errors()[0]);
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    if (!floor) player->body->SetUseGravity(false);  // the height placed stays as placed
    viewer = test.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>();
    test.Seconds(2);  // the panel's first closing; the player settles on the floor
    // The test's own lines in place of the game's, and no options unless a test gives them.
    auto table = test.Find("PlayerObject")->GetComponent<text::LocalizedTextTable>();
    const TypeInfo* type = table->type();
    for (const auto& [name, lines] : entries) {
      type->FindField(name)->set(type->cast(&*table), Codec<List<std::string>>::ToValue(lines));
      if (Ref<GameObject> talker = test.Find(name)) {
        talker->GetComponent<state::LevelController>()->firstLines = {};
        talker->GetComponent<state::LevelController>()->secondLines = {};
      }
    }
  }

  state::ProgressStore& store() { return *player->store; }
  Ref<state::LevelController> controller(std::string_view name) {
    return test.Find(name)->GetComponent<state::LevelController>();
  }

  /// Taps a key: down for one frame, then up.
  void Tap(KeyCode key) {
    InputFeed::KeyDown(key);
    test.Frames(1);
    InputFeed::KeyUp(key);
  }

  /// Walks up to the talker by the arrow keys until the player stands in its zone, and presses the use
  /// key there for `heldFrames`, which engages the zone and opens the conversation: the panel opens and
  /// the first line fades in. The press that engages reads no line, however long it is held.
  void Engage(std::string_view name, int heldFrames = 1) {
    auto zone = test.Find(name)->GetComponent<player::CameraTakeover>();
    const bool right = zone->transform()->position().x > player->transform()->position().x;
    const KeyCode key = right ? KeyCode::RightArrow : KeyCode::LeftArrow;
    InputFeed::KeyDown(key);
    for (int frame = 0; frame < 600 && !zone->playerInside; ++frame) test.Frames(1);
    test.Frames(15);  // a step further in
    InputFeed::KeyUp(key);
    test.Frames(30);  // come to a stop
    ASSERT_TRUE(zone->playerInside) << name;
    InputFeed::KeyDown(KeyCode::Space);
    test.Frames(heldFrames);
    InputFeed::KeyUp(KeyCode::Space);
    test.Seconds(1);
  }

  /// One press of the use key, the submit, on a steady line.
  void Submit() {
    Tap(KeyCode::Space);
    test.Seconds(1.5);
  }

  /// Reads to the end; the count of presses it took.
  int ReadToEnd() {
    int presses = 0;
    while (player->levelInputBlock && presses < 20) {
      Submit();
      ++presses;
    }
    test.Seconds(2);
    return presses;
  }
};

/// A talker as the scenes place one: its zone before it, a trigger the player walks into.
std::string Talker(std::string_view name, float x, std::string_view extra = "") {
  return "  - name: " + std::string(name) + "\n    position: [" + std::to_string(x) +
         ", 1.5, 9]\n    components:\n      - BoxCollider: {size: [3, 3, 4], isTrigger: true}\n"
         "      - AudioSource: {playOnAwake: false}\n"
         "      - CameraTakeover: {lockShowsHudExtras: false}\n"
         "      - LevelController: {" +
         std::string(extra) + "}\n";
}

TEST(Conversation, TwoConversationsOfDifferentLengthsInARowEachEndOnTheirLastLine) {
  Talk t(
      Talker("Ferryman", 5, "doneKey: FerrymanDone") + Talker("Lamplighter", 20, "doneKey: LamplighterDone"),
      {{"Ferryman", {"Good morning.", "The wheel is stuck.", "Can you help?"}},
       {"Lamplighter", {"Hello.", "Bye."}}});
  t.Engage("Ferryman");
  ASSERT_TRUE(t.player->levelInputBlock) << (t.test.errors().empty() ? "" : t.test.errors()[0]);
  EXPECT_EQ(t.viewer->entryName, "Ferryman");
  EXPECT_EQ(t.viewer->lastLineIndex, 3);
  EXPECT_EQ(t.viewer->lineIndex, 0) << "the press that engaged read no line";
  EXPECT_EQ(t.ReadToEnd(), 3);
  EXPECT_EQ(t.store().GetInt("FerrymanDone"), 1);
  EXPECT_FALSE(t.player->levelInputBlock);
  EXPECT_TRUE(t.player->controlsEnabled);

  // The use key held for a second, past the panel's opening, still reads no line.
  t.Engage("Lamplighter", 60);
  ASSERT_TRUE(t.player->levelInputBlock);
  EXPECT_EQ(t.viewer->lineIndex, 0);
  EXPECT_EQ(t.viewer->entryName, "Lamplighter");
  EXPECT_EQ(t.viewer->lastLineIndex, 2);  // not the first conversation's end
  EXPECT_EQ(t.ReadToEnd(), 2);
  EXPECT_EQ(t.store().GetInt("LamplighterDone"), 1);
  EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
}

TEST(Conversation, EndsOnItsLastLineWithTextAndShowsNoBlankPageAfterIt) {
  // The first answer reads on past the split, to the last line with text; the second stops at the split.
  Talk t(Talker("Ferryman", 5, "choicePage: 1, splitPage: 2, continueKey: Helps, stopKey: Refuses") +
             Talker("Lamplighter", 20),
         {{"Ferryman", {"Will you help?", "Ready?", "Thank you.", "Off we go.", "", ""}},
          {"Lamplighter", {"Hello.", "Bye.", ""}}});
  t.controller("Ferryman")->firstLines = {"", "Yes", "", "", "", ""};
  t.controller("Ferryman")->secondLines = {"", "No", "", "", "", ""};
  t.Engage("Ferryman");
  EXPECT_EQ(t.viewer->continueEndPage, 4);
  EXPECT_EQ(t.viewer->stopEndPage, 2);
  t.Submit();
  t.Submit();  // the first answer
  EXPECT_EQ(t.viewer->lastLineIndex, 4);
  EXPECT_EQ(t.ReadToEnd(), 2);
  EXPECT_EQ(t.store().GetInt("Helps"), 1);

  t.Engage("Lamplighter");
  EXPECT_EQ(t.viewer->lastLineIndex, 2);
  EXPECT_EQ(t.ReadToEnd(), 2);
  EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
}

TEST(Conversation, AnAnswerIsTakenOnceForOneSubmitAndSetsTheOwnersKey) {
  Talk t(Talker("Ferryman", 5, "choicePage: 1, continueKey: Helps, stopKey: Refuses"),
         {{"Ferryman", {"Good morning.", "Will you help?", "Thank you.", "Pity."}}});
  t.controller("Ferryman")->firstLines = {"", "Yes", "", ""};
  t.controller("Ferryman")->secondLines = {"", "No", "", ""};
  t.Engage("Ferryman");
  t.Submit();  // to the choice line
  ASSERT_EQ(t.viewer->lineIndex, 1);
  EXPECT_TRUE(t.viewer->optionsShown);
  EXPECT_EQ(t.viewer->optionSelection, 2);  // the first option: the back button
  auto back = t.test.Find("BackButton")->GetComponent<GUITexture>();
  EXPECT_TRUE(back->enabled());
  EXPECT_GT(back->color.a, 0.8f);
  EXPECT_GT(t.viewer->firstOptionStyle.normal.textColor.a, 0.8f);  // the label shows with its button
  t.Submit();
  // One submit moves the counter by one, as a touch does.
  EXPECT_EQ(t.store().GetInt("ButtonCounter"), -1);
  EXPECT_EQ(t.store().GetInt("Helps"), 1);
  EXPECT_EQ(t.store().GetInt("Refuses"), 0);
  EXPECT_EQ(t.viewer->lineIndex, 2);  // and the conversation went on
  EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
}

TEST(Conversation, ACountedGrantShowsOnlyARealItemInTheBarAndAHandOverCompletesOnce) {
  struct Case {
    int item;
    const char* icon;  ///< what the bar's first slot shows; none for no item
  };
  for (const Case c : {Case{0, nullptr}, Case{3, "crank"}}) {
    Talk t(Talker("Ferryman", 5,
                  "itemId: " + std::to_string(c.item) +
                      ", countKey: Sacks, rewardKey: Paid, handOver: true, handOverValue: 7, "
                      "finishAfterEnd: true") +
               "  - name: GrantHiddenObjectB\n",
           {{"Ferryman", {"Here you are.", "Bye."}}});
    t.Engage("Ferryman");
    // The companion comes out for the hand-over, its animator's companion flag set.
    auto companion = t.test.Find("PersistentRoot/Hud/StartButton");
    EXPECT_TRUE(companion->activeSelf());
    EXPECT_TRUE(companion->GetComponent<Animator>()->GetBool("HudShowBool"));
    t.ReadToEnd();
    t.test.Seconds(1);
    EXPECT_EQ(t.store().GetInt("Sacks"), 1) << c.item;
    EXPECT_FALSE(t.player->controlPrompts->savedItems.Contains(0));
    // What the item bar shows: the item in its first slot, or no slot at all.
    auto slot = t.test.Find("ItemBar/ItemSlot1");
    EXPECT_EQ(slot->GetComponent<Image>()->enabled(), c.icon != nullptr) << c.item;
    if (c.icon) {
      EXPECT_EQ(slot->GetComponent<Image>()->sprite->name(), c.icon);
    }
    EXPECT_EQ(t.store().GetInt("SlotKeyPrefix1"), c.item);
    EXPECT_FALSE(t.test.Find("ItemBar/ItemSlot2")->GetComponent<Image>()->enabled());
    EXPECT_EQ(t.store().GetInt("HandOverValueKey"), 7);
    EXPECT_EQ(t.store().GetInt("HandOverCountKey"), 1) << "once, not once a frame";
    EXPECT_EQ(t.controller("Ferryman")->state, "FinishedStateText");
    EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
    EXPECT_FALSE(t.test.Logged("does not exist")) << "every name the hand-over sets is the animator's";
  }
}

// A disk that refuses every write from the talk's start: the talk still reads to its end, gives its item,
// tells the player that progress is not being saved and gives the controls back.
TEST(Conversation, OnADiskThatRefusesWritesATalkEndsGivesItsItemAndLetsThePlayerWalkOn) {
  for (const int refusal : {ENOSPC, EACCES}) {
    Talk t(Talker("Ferryman", 5, "itemId: 3, rewardKey: Paid, doneKey: FerrymanDone"),
           {{"Ferryman", {"Take the handle.", "Bye."}}});
    struct Refusing {
      explicit Refusing(int error) { engine::RefuseWrites(error); }
      ~Refusing() { engine::RefuseWrites(0); }
    } refusing(refusal);
    t.Engage("Ferryman");
    ASSERT_TRUE(t.player->levelInputBlock) << refusal;
    EXPECT_EQ(t.ReadToEnd(), 2) << refusal;
    EXPECT_FALSE(t.player->levelInputBlock) << refusal;
    EXPECT_EQ(t.store().GetInt("Paid"), 1);
    EXPECT_EQ(t.store().GetInt("FerrymanDone"), 1);
    EXPECT_EQ(t.test.Find("ItemBar/ItemSlot1")->GetComponent<Image>()->sprite->name(), "crank") << refusal;
    EXPECT_TRUE(t.test.Find("SaveNotice/SaveNoticePanel")->activeSelf()) << refusal;
    const float x = t.player->transform()->position().x;
    InputFeed::KeyDown(KeyCode::RightArrow);
    t.test.Seconds(1);
    InputFeed::KeyUp(KeyCode::RightArrow);
    EXPECT_GT(t.player->transform()->position().x, x + 1) << "the player walks on";
    EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
  }
}

// In the lamp tower the oil flask that one talk gives is handed over in another, for its price: the item
// bar shows it taken, or kept where the player cannot pay.
TEST(Conversation, AHandOverThePlayerCannotPayTakesNothing) {
  struct Case {
    int coins;
    int left;
    bool paid;
  };
  for (const Case c : {Case{2, 2, false}, Case{3, 0, true}, Case{5, 2, true}}) {
    Talk t(
        Talker("Lamplighter", 5, "itemId: 6") +
            Talker("Ferryman", 12, R"(costKey: Coins, cost: 3, handOverPage: 0, secondLines: ["", "No"])"),
        {{"Lamplighter", {"Take the oil.", "Bye."}}, {"Ferryman", {"Three coins, then.", "Here.", "Bye."}}});
    t.store().SetString("CurrentScene", "LampTower");
    t.store().SetInt("Coins", c.coins);
    auto slot = t.test.Find("ItemBar/ItemSlot1");
    t.Engage("Lamplighter");
    t.ReadToEnd();
    ASSERT_TRUE(slot->GetComponent<Image>()->enabled()) << c.coins;
    EXPECT_EQ(slot->GetComponent<Image>()->sprite->name(), "oil");

    t.Engage("Ferryman");
    t.ReadToEnd();
    EXPECT_EQ(t.store().GetInt("Coins"), c.left) << c.coins;
    EXPECT_EQ(t.controller("Ferryman")->finishAfterEnd, c.paid) << c.coins;
    EXPECT_TRUE(t.controller("Ferryman")->handedOver) << c.coins;
    // The flask is used up in the hand-over that was paid for, and its use is saved.
    EXPECT_EQ(slot->GetComponent<Image>()->enabled(), !c.paid) << c.coins;
    EXPECT_EQ(t.player->controlPrompts->savedItems.Contains(6), !c.paid) << c.coins;
    EXPECT_EQ(t.store().GetInt("Item6KeyA"), c.paid ? 1 : 0) << c.coins;
    EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
  }
}

TEST(DialoguePanel, GoesToTheTopWhenThePlayerStandsAtMinusTwoOrLowerAndOpensIn0_4Seconds) {
  struct Case {
    float playerY;
    bool forceTop;
    float panelY, flip;
  };
  // 1024 wide: the authored 800 x 160 panel stays 800 x 160, the margin 60.
  for (Case c : {Case{-2, false, 768 - 60 - 160, 1}, Case{-1.99f, false, 60, -1}, Case{3, true, 548, 1}}) {
    // The player floats where it is placed, off any floor.
    Talk t("", {}, 1024, 768, "[0, " + std::to_string(c.playerY) + ", 9]", false);
    auto panel = t.test.Find("ViewerObject")->GetComponent<screens::HudOverlay>();
    panel->forceTop = c.forceTop;
    t.test.Frames(1);
    ASSERT_FLOAT_EQ(t.player->transform()->position().y, c.playerY);
    EXPECT_FLOAT_EQ(panel->GetComponent<GUITexture>()->pixelInset.y, c.panelY) << c.playerY;
    EXPECT_FLOAT_EQ(t.test.Find("Pointer")->GetComponent<screens::GuiTextureScaler>()->flip, c.flip);

    panel->opening = true;
    t.test.Frames(1);  // the first frame only sets up
    EXPECT_FLOAT_EQ(panel->GetComponent<GUITexture>()->pixelInset.width, 0);
    EXPECT_FLOAT_EQ(panel->targetWidth, 1600);
    t.test.Frames(23);  // 23 × 1/60 s < 0.4 s
    EXPECT_TRUE(panel->opening);
    t.test.Frames(1);
    EXPECT_FALSE(panel->opening);
    EXPECT_TRUE(panel->shown);
  }
}

TEST(TextAdvanceButton, AButtonMovedOffItsPlaceTakesNoPress) {
  Talk t(Talker("Ferryman", 5), {{"Ferryman", {"One.", "Two."}}});
  t.test.Find("ButtonPanelObject")->transform()->SetLocalPosition(Vector3(0.5f, 0, 0));
  t.Engage("Ferryman");
  t.Submit();
  EXPECT_EQ(t.viewer->requestedLineIndex, 0);
  t.test.Find("ButtonPanelObject")->transform()->SetLocalPosition(Vector3(0, 0, 0));
  t.Submit();
  EXPECT_EQ(t.viewer->lineIndex, 1);
}

TEST(GuiTextOverlay, AHeldStickMovesTheSelectionOnceAndAHiddenOptionCannotStaySelected) {
  Talk t(Talker("Ferryman", 5), {{"Ferryman", {"Yes or no?"}}});
  t.controller("Ferryman")->firstLines = {"Yes"};
  t.controller("Ferryman")->secondLines = {"No"};
  t.Engage("Ferryman");
  ASSERT_TRUE(t.viewer->optionsShown);
  ASSERT_EQ(t.viewer->optionSelection, 2);
  // A controller plugged in, its stick held right for ten frames, then left.
  VirtualController pad;
  t.test.Frames(2);
  pad.SetAxis(ControllerAxis::LeftStickX, 0.9f);
  t.test.Frames(10);
  EXPECT_EQ(t.viewer->optionSelection, 1);
  pad.SetAxis(ControllerAxis::LeftStickX, -0.9f);
  t.test.Frames(10);
  EXPECT_EQ(t.viewer->optionSelection, 2);
  pad.SetAxis(ControllerAxis::LeftStickX, 0);
  t.test.Frames(1);
  EXPECT_EQ(t.viewer->optionSelection, 2);
  t.test.Find("ForwardButtonName")->GetComponent<GUITexture>()->SetEnabled(false);
  t.viewer->optionSelection = 1;
  t.test.Frames(1);
  EXPECT_EQ(t.viewer->optionSelection, 2);
}

TEST(GuiTextOverlay, TheAnswersOfAChoiceLineShowInsideTheirButtonsOnScreen) {
  struct Case {
    int width, height;
    const char* first;
    const char* second;
  };
  for (Case c : {Case{1024, 768, "Gladly.", "Not now."}, Case{1920, 1080, "Gladly.", "Not now."},
                 Case{1024, 768, "С радостью.", "Не сейчас."},
                 Case{1920, 1080, "Дай попробовать.", "Я только смотрю."},
                 Case{1024, 768, "Mit Vergnügen.", "Geht nicht, tut mir leid."}}) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.second;
    Talk t(Talker("Ferryman", 5), {{"Ferryman", {"Good morning.", "Will you help?", "Bye."}}}, c.width,
           c.height);
    t.controller("Ferryman")->firstLines = {"", c.first, ""};
    t.controller("Ferryman")->secondLines = {"", c.second, ""};
    t.Engage("Ferryman");
    t.Submit();
    ASSERT_TRUE(t.viewer->optionsShown) << what;
    // The answers are drawn in their own colour; the line's text is white.
    std::vector<engine::detail::UiQuad> left, right;
    for (const auto& quad : engine::detail::UiSystem::Current().frame())
      if (quad.glyphPage >= 0 && !quad.source && quad.color.b < 0.9f)
        (quad.pixels.center().x < c.width / 2 ? left : right).push_back(quad);
    for (auto [button, glyphs] : {std::pair{"BackButton", &left}, std::pair{"ForwardButtonName", &right}}) {
      ASSERT_FALSE(glyphs->empty()) << what << " " << button;
      Rect label = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
      for (const auto& glyph : *glyphs)
        label = Rect::MinMaxRect(
            std::min(label.xMin(), glyph.pixels.xMin()), std::min(label.yMin(), glyph.pixels.yMin()),
            std::max(label.xMax(), glyph.pixels.xMax()), std::max(label.yMax(), glyph.pixels.yMax()));
      auto texture = t.test.Find(button)->GetComponent<GUITexture>();
      const Rect face = texture->pixelInset;
      EXPECT_GT(texture->color.a, 0.8f) << what;
      EXPECT_GE(face.xMin(), 0) << what << " " << button;
      EXPECT_LE(face.xMax(), c.width) << what << " " << button;
      EXPECT_GE(face.yMin(), 0) << what << " " << button;
      EXPECT_LE(face.yMax(), c.height) << what << " " << button;
      EXPECT_GT(label.xMin(), face.xMin()) << what << " " << button;
      EXPECT_LT(label.xMax(), face.xMax()) << what << " " << button;
      EXPECT_GT(label.yMin(), face.yMin()) << what << " " << button;
      EXPECT_LT(label.yMax(), face.yMax()) << what << " " << button;
      EXPECT_GE(label.height, 12) << what << " " << button;  // letters a reader can make out
      // And the button stands over the panel, clear of the line's text.
      const Rect panel = t.test.Find("ViewerObject")->GetComponent<GUITexture>()->pixelInset;
      EXPECT_GE(face.yMin(), panel.yMax()) << what << " " << button;
    }
    EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
  }
}

// A talk with none of its clips set is a silent one: the end, the alternate end and the reward are each
// skipped, and nothing is asked to play a clip it was not given.
TEST(Conversation, ATalkWithNoClipsEndsAndRewardsInSilence) {
  Talk t(
      Talker(
          "Ferryman", 5,
          "rewardKey: Taken, persistState: true, state: AlternateStateText, rewardState: AlternateStateText"),
      {{"Ferryman", {"Pebbles on the shingle."}}});
  t.Engage("Ferryman");
  t.ReadToEnd();
  t.test.Seconds(1);
  EXPECT_EQ(t.store().GetInt("Taken"), 1);
  EXPECT_FALSE(t.player->levelInputBlock);  // the talk has ended
  EXPECT_TRUE(t.controller("Ferryman")->rewardSoundPlayed);
  EXPECT_FALSE(t.test.Logged("given no clip"));
}

// ---- the text on screen

/// The viewer's glyphs drawn in the last frame, not the HUD's: the line's in white, the answers' in their
/// own colour. The viewer draws in the GUI pass, which no object of a canvas draws for.
std::vector<engine::detail::UiQuad> Glyphs(bool answers) {
  std::vector<engine::detail::UiQuad> found;
  for (const auto& quad : engine::detail::UiSystem::Current().frame())
    if (quad.glyphPage >= 0 && !quad.source && (quad.color.b < 0.9f) == answers) found.push_back(quad);
  return found;
}

Rect Bounds(const std::vector<engine::detail::UiQuad>& glyphs) {
  Rect bounds = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
  for (const auto& glyph : glyphs)
    bounds = Rect::MinMaxRect(
        std::min(bounds.xMin(), glyph.pixels.xMin()), std::min(bounds.yMin(), glyph.pixels.yMin()),
        std::max(bounds.xMax(), glyph.pixels.xMax()), std::max(bounds.yMax(), glyph.pixels.yMax()));
  return bounds;
}

/// Within half a pixel, what rounding on the way to the screen may give.
bool Inside(Rect inner, Rect outer) {
  constexpr float slack = 0.5f;
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

std::string Describe(Rect r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

/// Line `line` of entry `entry` in `language`, straight from the compiled table.
std::string_view TableLine(int language, size_t entry, int line) {
  return text::data::Lines(language)[size_t(text::data::LineStarts()[entry] + line)];
}

bool IsAnswerEntry(std::string_view name) {
  return name.ends_with("FirstLinesSuffix") || name.ends_with("SecondLinesSuffix");
}

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1024, 768}, {1280, 720}, {2340, 1080}};

/// The page of each language with the most characters, and its longest first and second answers.
struct Longest {
  std::string page, first, second;
};
Longest LongestOf(int language) {
  Longest longest;
  const auto entries = text::data::EntryNames();
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    const int count = text::data::LineStarts()[entry + 1] - text::data::LineStarts()[entry];
    std::string* kept = entries[entry].ends_with("FirstLinesSuffix")    ? &longest.first
                        : entries[entry].ends_with("SecondLinesSuffix") ? &longest.second
                                                                        : &longest.page;
    for (int line = 0; line < count; ++line) {
      const std::string_view text = TableLine(language, entry, line);
      if (Utf8::Length(text) > Utf8::Length(*kept)) *kept = std::string(text);
    }
  }
  return longest;
}

TEST(GuiTextOverlay, EveryPageAndAnswerOfTheTableFitsInsideThePanelAndTheButtonsAtEachShape) {
  for (Shape shape : kShapes) {
    const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Talk t(Talker("Ferryman", 5), {{"Ferryman", {"Good morning.", "Bye."}}}, shape.width, shape.height);
    t.controller("Ferryman")->firstLines = {"Yes", ""};
    t.controller("Ferryman")->secondLines = {"No", ""};
    t.Engage("Ferryman");
    ASSERT_TRUE(t.viewer->optionsShown) << at;
    t.viewer->ApplyMatrix();

    // The areas, back on the screen: inside the panel as it rests, clear of the picture and the
    // next-line button, and each answer's inside its own face.
    const Rect panel = t.test.Find("ViewerObject")->GetComponent<GUITexture>()->pixelInset;
    const Rect picture = t.test.Find("Icon")->GetComponent<GUITexture>()->pixelInset;
    const Rect next = t.test.Find("ButtonPanelObject")->GetComponent<GUITexture>()->pixelInset;
    auto toScreen = [&](Rect gui) {
      const float s = t.viewer->matrixScale;
      const float x = (gui.x + t.viewer->textOffsetX) * s;
      const float top = t.viewer->textOffsetY + gui.y * s;
      return Rect(x, float(shape.height) - top - gui.height * s, gui.width * s, gui.height * s);
    };
    const Rect lineArea = toScreen(t.viewer->LineArea());
    EXPECT_TRUE(Inside(lineArea, panel)) << at << " " << Describe(lineArea) << " in " << Describe(panel);
    EXPECT_LE(lineArea.xMax(), next.xMin()) << at;
    EXPECT_GE(lineArea.width, 0.7f * panel.width) << at;
    // A page with a picture keeps its text clear of it; the table is laid out so, its narrower case.
    t.test.Find("Icon")->GetComponent<GUITexture>()->texture =
        t.test.Find("BackButton")->GetComponent<GUITexture>()->texture;
    const Rect besidePicture = toScreen(t.viewer->LineArea());
    EXPECT_TRUE(Inside(besidePicture, panel)) << at;
    EXPECT_GE(besidePicture.xMin(), picture.xMax()) << at;
    EXPECT_GE(besidePicture.width, 0.5f * panel.width) << at;
    for (const char* button : {"BackButton", "ForwardButtonName"}) {
      const Rect face = t.test.Find(button)->GetComponent<GUITexture>()->pixelInset;
      EXPECT_TRUE(Inside(toScreen(t.viewer->AnswerArea(t.test.Find(button))), face)) << at << " " << button;
    }

    const auto entries = text::data::EntryNames();
    for (int language = 0; language < text::data::kLanguageCount; ++language) {
      t.viewer->ApplyMatrix();  // measured as the viewer draws
      for (size_t entry = 0; entry < entries.size(); ++entry) {
        const bool answer = IsAnswerEntry(entries[entry]);
        const bool second = entries[entry].ends_with("SecondLinesSuffix");
        const Ref<GameObject> button = t.test.Find(second ? "ForwardButtonName" : "BackButton");
        const GUIStyle& style = !answer  ? t.viewer->textStyle
                                : second ? t.viewer->secondOptionStyle
                                         : t.viewer->firstOptionStyle;
        const Rect area = answer ? t.viewer->AnswerArea(button) : t.viewer->LineArea();
        const int count = text::data::LineStarts()[entry + 1] - text::data::LineStarts()[entry];
        for (int line = 0; line < count; ++line) {
          const std::string_view text = TableLine(language, entry, line);
          if (text.empty()) continue;
          const auto placed = t.viewer->Fit(text, style, area);
          // Measured again as drawn, at the size chosen: the wrapped text takes no more than the area.
          const float height = placed.style.CalcHeight(text, placed.box.width);
          ASSERT_LE(height, area.height + 1e-3f)
              << at << " " << names::LanguageIds[size_t(language)] << " " << entries[entry] << " line "
              << line << ": \"" << text << "\" at size " << placed.style.fontSize;
          ASSERT_TRUE(Inside(placed.box, area)) << at << " " << entries[entry] << " line " << line;
          EXPECT_GE(placed.style.fontSize, style.fontSize * 3 / 5);
        }
      }
      t.test.Frames(2);  // lets the layouts measured for this language go
    }
  }
}

TEST(GuiTextOverlay, TheLongestPageAndAnswersOfEachLanguageAreDrawnInsideThePanelAndButtons) {
  for (Shape shape : kShapes) {
    std::vector<std::string> pages, firsts, seconds;
    for (int language = 0; language < text::data::kLanguageCount; ++language) {
      const Longest longest = LongestOf(language);
      pages.push_back(longest.page), firsts.push_back(longest.first), seconds.push_back(longest.second);
    }
    pages.push_back("Bye.");
    firsts.push_back(""), seconds.push_back("");
    const std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Talk t(Talker("Ferryman", 5), {{"Ferryman", List<std::string>(pages)}}, shape.width, shape.height);
    t.controller("Ferryman")->firstLines = List<std::string>(firsts);
    t.controller("Ferryman")->secondLines = List<std::string>(seconds);
    t.Engage("Ferryman");
    for (int language = 0; language < text::data::kLanguageCount; ++language) {
      const std::string what = at + " " + std::string(names::LanguageIds[size_t(language)]);
      ASSERT_EQ(t.viewer->lineIndex, language) << what;
      t.test.Seconds(2.5);  // typed out whole
      const Rect panel = t.test.Find("ViewerObject")->GetComponent<GUITexture>()->pixelInset;
      const Rect next = t.test.Find("ButtonPanelObject")->GetComponent<GUITexture>()->pixelInset;
      const Rect text = Bounds(Glyphs(false));
      ASSERT_FALSE(Glyphs(false).empty()) << what;
      EXPECT_TRUE(Inside(text, panel)) << what << " " << Describe(text) << " in " << Describe(panel);
      EXPECT_LE(text.xMax(), next.xMin()) << what;
      std::vector<engine::detail::UiQuad> left, right;
      for (const auto& glyph : Glyphs(true))
        (glyph.pixels.center().x < float(shape.width) / 2 ? left : right).push_back(glyph);
      for (auto [button, glyphs] : {std::pair{"BackButton", &left}, std::pair{"ForwardButtonName", &right}}) {
        ASSERT_FALSE(glyphs->empty()) << what << " " << button;
        const Rect face = t.test.Find(button)->GetComponent<GUITexture>()->pixelInset;
        EXPECT_TRUE(Inside(Bounds(*glyphs), face))
            << what << " " << button << " " << Describe(Bounds(*glyphs)) << " in " << Describe(face);
      }
      t.Submit();
    }
    EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
  }
}

TEST(GuiTextOverlay, TypingCountsCharactersSoNoLetterIsCutAndEveryLanguageTypesAtOneSpeed) {
  for (const char* language : {"Russian", "German", "French"}) {
    // The line with the most letters of more than one byte.
    const auto ids = names::LanguageIds;
    const int index = int(std::find(ids.begin(), ids.end(), std::string_view(language)) - ids.begin());
    std::string line;
    int best = -1;
    for (std::string_view text : text::data::Lines(index)) {
      const int wide = int(text.size()) - Utf8::Length(text);
      if (wide > best && Utf8::Length(text) <= 100) best = wide, line = std::string(text);
    }
    ASSERT_GT(best, 3) << language;
    const int length = Utf8::Length(line);
    int letters = 0;  // what draws a glyph
    for (char32_t c : Utf8::Decode(line)) letters += c != U' ';

    Talk t(Talker("Ferryman", 5), {{"Ferryman", {line, "Bye."}}}, 1280, 720);
    t.Engage("Ferryman");
    t.test.Seconds(3);
    const auto whole = Glyphs(false);
    ASSERT_EQ(int(whole.size()), letters) << language << ": " << line;
    EXPECT_GE(t.viewer->typedCount, float(length)) << language;
    EXPECT_LT(t.viewer->typedCount, float(length) + 0.81f) << language << ": it stops at the last character";

    // Typed again from the start: each frame shows the glyphs of the whole line's beginning, never a
    // half letter's mark, and at 96 characters a second.
    t.viewer->typedCount = 0;
    int frames = 0;
    while (t.viewer->typedCount < float(length) && frames < 600) {
      t.test.Frames(1);
      ++frames;
      const auto shown = Glyphs(false);
      ASSERT_LE(shown.size(), whole.size()) << language;
      for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].uv, whole[i].uv) << language << " frame " << frames << " glyph " << i;
        ASSERT_EQ(shown[i].glyphPage, whole[i].glyphPage) << language;
      }
    }
    EXPECT_LE(frames, length * 60 / 96 + 2) << language;
  }
}

TEST(Conversation, TheFirstOfARunKeepsTheHudBarHiddenUntilItEnds) {
  Talk t(Talker("Ferryman", 5), {{"Ferryman", {"Good morning.", "Bye."}}});
  t.Engage("Ferryman");
  EXPECT_TRUE(t.player->levelInputBlock);
  EXPECT_FALSE(t.test.Find("PersistentRoot/ViewerObject/Pointer")->activeSelf())
      << "the bar came back on the first frame";
  t.ReadToEnd();
  EXPECT_TRUE(t.test.Find("PersistentRoot/ViewerObject/Pointer")->activeSelf());
}

TEST(TextAdvanceButton, AClickAdvancesInItsOwnFrameAndAFingerOnceLifted) {
  Talk t(Talker("Ferryman", 5), {{"Ferryman", {"One.", "Two.", "Three."}}});
  t.Engage("Ferryman");
  InputFeed::MouseMove(640, 400);
  InputFeed::MouseButton(0, true);
  t.test.Frames(1);
  EXPECT_EQ(t.viewer->requestedLineIndex, 1) << "a click presses and advances in the same frame";
  InputFeed::MouseButton(0, false);
  t.test.Seconds(1.5);

  InputFeed::TouchDown(0, 640, 400);
  t.test.Frames(3);
  EXPECT_EQ(t.viewer->requestedLineIndex, 1) << "a finger advances once lifted";
  EXPECT_TRUE(t.test.Find("ButtonPanelObject")->GetComponent<screens::TextAdvanceButton>()->held);
  InputFeed::TouchUp(0, 640, 400);
  t.test.Frames(2);
  EXPECT_EQ(t.viewer->requestedLineIndex, 2);
}

TEST(GuiTouchButtons, AnAnswerKeepsAFaceUnderAFingerAndTheOneSubmitTakesIsShown) {
  Talk t(Talker("Ferryman", 5), {{"Ferryman", {"Yes or no?"}}});
  t.controller("Ferryman")->firstLines = {"Yes"};
  t.controller("Ferryman")->secondLines = {"No"};
  t.Engage("Ferryman");
  auto back = t.test.Find("BackButton")->GetComponent<GUITexture>();
  auto forward = t.test.Find("ForwardButtonName")->GetComponent<GUITexture>();
  ASSERT_TRUE(back->texture && forward->texture);
  // The selection is shown: submit takes the bright one.
  EXPECT_EQ(t.viewer->optionSelection, 2);
  EXPECT_GT(back->color.r, forward->color.r);
  InputFeed::KeyDown(KeyCode::RightArrow);
  t.test.Frames(1);
  InputFeed::KeyUp(KeyCode::RightArrow);
  t.test.Frames(1);
  EXPECT_EQ(t.viewer->optionSelection, 1);
  EXPECT_GT(forward->color.r, back->color.r);
  // A finger landing on an answer shows its pressed face, not none.
  const Vector2 centre = forward->pixelInset.center();
  InputFeed::TouchDown(1, centre.x, centre.y);
  t.test.Frames(1);
  const Ref<Texture> pressed =
      t.test.Find("ForwardButtonName")->GetComponent<input::GuiTouchButtons>()->pressedTexture;
  ASSERT_TRUE(pressed);
  EXPECT_EQ(forward->texture, pressed);
  InputFeed::TouchUp(1, centre.x, centre.y);
  t.test.Frames(1);

  // The next-line button keeps a face through a refresh of the prompts: on the keyboard the touch face,
  // and once a controller is plugged in, the controller's.
  auto next = t.test.Find("ButtonPanelObject")->GetComponent<screens::TextAdvanceButton>();
  EXPECT_FALSE(t.player->controlPrompts->controllerInUse);
  ASSERT_TRUE(next->touchNormalTexture && next->controllerNormalTexture);
  EXPECT_EQ(next->GetComponent<GUITexture>()->texture, next->touchNormalTexture);
  EXPECT_EQ(next->pressedTexture, next->touchPressedTexture);
  VirtualController pad;
  t.test.Seconds(1);
  EXPECT_TRUE(t.player->controlPrompts->controllerInUse);
  EXPECT_EQ(next->GetComponent<GUITexture>()->texture, next->controllerNormalTexture);
  EXPECT_EQ(next->pressedTexture, next->controllerPressedTexture);
  EXPECT_TRUE(t.test.errors().empty()) << t.test.errors()[0];
}

}  // namespace
