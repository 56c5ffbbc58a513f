// A whole conversation on the real viewer, panel, next-line button and option buttons: the player walks
// up, the zone engages, the lines are read to the end, an answer is chosen, an item is given.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/source_tree.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/gui_texture.h"
#include "input/touch_pages/gui_touch_buttons.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/hud_overlay.h"
#include "state/conversation/level_controller.h"
#include "state/conversation/talk_scene.h"
#include "state/progress_store.h"
#include "support/test_world.h"
#include "text/localized_text_table.h"

namespace {

using test_support::TestWorld;

/// The viewer wired as scenes wire it; `talkers` are the level controllers' objects.
std::string Scene(const std::string& talkers) {
  return R"(
objects:
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: InputObject
    components: [{InputState: {}}]
  - name: PromptsObject
    components: [{TalkPrompts: {}}]
  - name: ItemBar
    components: [{TalkItemBar: {}}]
  - name: Voice
    components: [{AudioSource: {}}]
  - name: CompanionVisual
    components: [{Animator: {}}]
  - name: HealthIcon1
    components: [{Animator: {}}]
  - name: NegativeReaction
    components: [{Animator: {}}]
  - name: PositiveReaction
    components: [{Animator: {}}]
  - name: PlayerObject
    position: [0, 1, 0]
    components:
      - TalkPlayer: {store: StoreObject, linkedScript: ViewerObject, voiceObject: Voice, hudBar: ViewerObject/Pointer, startObject: CompanionVisual, healthIcon1: HealthIcon1,
                     normalSmoothing: 60}
      - LocalizedTextTable: {}
  - name: ViewerObject
    prefab: prefabs/conversation_viewer.yaml
)" + talkers;
}

/// The game's own viewer prefab.
std::string ViewerPrefab() {
  std::ifstream in(engine::SourceTree() / "data/prefabs/conversation_viewer.yaml");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Talk {
  TestWorld test;
  Ref<talk_test::TalkPlayer> player;
  Ref<input::InputState> input;
  Ref<screens::GuiTextOverlay> viewer;

  explicit Talk(const std::string& talkers,
                std::initializer_list<std::pair<const std::string, List<std::string>>> entries,
                int width = 1024, int height = 768)
      : test({{"scenes/talk.yaml", Scene(talkers)}, {"prefabs/conversation_viewer.yaml", ViewerPrefab()}}) {
    Screen::SetResolution(width, height, false);
    EXPECT_TRUE(test.Load("talk"));
    player = test.Find("PlayerObject")->GetComponent<talk_test::TalkPlayer>();
    input = test.Find("InputObject")->GetComponent<input::InputState>();
    player->inputState = input;
    player->controlPrompts = test.Find("PromptsObject")->GetComponent<talk_test::TalkPrompts>();
    player->inventoryPanel = test.Find("ItemBar")->GetComponent<talk_test::TalkItemBar>();
    test.Find("PlayerObject")->GetComponent<text::LocalizedTextTable>()->player = player;
    // The reaction figures lie outside the viewer's prefab: the scene wires them.
    for (std::string_view button : {"BackButton", "ForwardButtonName"}) {
      auto buttons = test.Find(button)->GetComponent<input::GuiTouchButtons>();
      buttons->backAnimObject = test.Find("NegativeReaction");
      buttons->forwardAnimObject = test.Find("PositiveReaction");
    }
    viewer = test.Find("ViewerObject")->GetComponent<screens::GuiTextOverlay>();
    test.Seconds(2);  // the panel's first closing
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

  /// Walks up to the talker and lets its zone engage.
  void Engage(std::string_view name) {
    Ref<GameObject> talker = test.Find(name);
    player->transform()->SetPosition(talker->transform()->position() + Vector3(-1, 0, 0));
    test.Frames(1);
    talker->GetComponent<talk_test::TalkTakeover>()->engagedThisFrame = true;
    test.Seconds(1);
  }

  /// One press of submit on a steady line.
  void Submit() {
    input->submit = true;
    test.Frames(1);
    input->submit = false;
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

std::string Talker(std::string_view name, float x, std::string_view extra = "") {
  return "  - name: " + std::string(name) + "\n    position: [" + std::to_string(x) +
         ", 1, 0]\n    components:\n      - AudioSource: {}\n      - TalkTakeover: {}\n"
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
  EXPECT_EQ(t.ReadToEnd(), 3);
  EXPECT_EQ(t.store().GetInt("FerrymanDone"), 1);
  EXPECT_FALSE(t.player->levelInputBlock);

  t.Engage("Lamplighter");
  ASSERT_TRUE(t.player->levelInputBlock);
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

TEST(Conversation, ACountedGrantOfNoItemOnlyRaisesTheCounterAndAHandOverCompletesOnce) {
  Talk t(Talker("Ferryman", 5,
                "itemId: 0, countKey: Sacks, rewardKey: Paid, handOver: true, handOverValue: 7, "
                "finishAfterEnd: true") +
             "  - name: GrantHiddenObjectB\n",
         {{"Ferryman", {"Here you are.", "Bye."}}});
  t.Engage("Ferryman");
  t.ReadToEnd();
  t.test.Seconds(1);
  EXPECT_EQ(t.store().GetInt("Sacks"), 1);
  EXPECT_GT(t.test.Find("ItemBar")->GetComponent<talk_test::TalkItemBar>()->refreshes, 0);
  EXPECT_FALSE(t.player->controlPrompts->savedItems.Contains(0));
  EXPECT_EQ(t.store().GetInt("HandOverValueKey"), 7);
  EXPECT_EQ(t.store().GetInt("HandOverCountKey"), 1);  // once, not once a frame
  EXPECT_EQ(t.controller("Ferryman")->state, "FinishedStateText");
}

TEST(DialoguePanel, GoesToTheTopWhenThePlayerStandsAtMinusTwoOrLowerAndOpensIn0_4Seconds) {
  struct Case {
    float playerY;
    bool forceTop;
    float panelY, flip;
  };
  // 1024 wide: the authored 800 x 160 panel stays 800 x 160, the margin 60.
  for (Case c : {Case{-2, false, 768 - 60 - 160, 1}, Case{-1.99f, false, 60, -1}, Case{3, true, 548, 1}}) {
    Talk t("", {});
    auto panel = t.test.Find("ViewerObject")->GetComponent<screens::HudOverlay>();
    panel->forceTop = c.forceTop;
    t.player->transform()->SetPosition(Vector3(0, c.playerY, 0));
    t.test.Frames(1);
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
  t.input->leftStick = Vector2(0.9f, 0);
  t.test.Frames(10);
  EXPECT_EQ(t.viewer->optionSelection, 1);
  t.input->leftStick = Vector2(-0.9f, 0);
  t.test.Frames(1);
  EXPECT_EQ(t.viewer->optionSelection, 2);
  t.input->leftStick = Vector2(0, 0);
  t.test.Frames(1);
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
      if (quad.glyphPage >= 0 && quad.color.b < 0.9f)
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

}  // namespace
