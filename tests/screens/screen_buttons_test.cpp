// Buttons of the screens as the player meets them: a texture button pressed by finger or mouse, the
// buttons of an animated menu that switch its pages, and the note panel that saves two texts.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/input/input_feed.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "engine/ui/gui_texture.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// ---- the texture button

struct TouchWorld {
  // The world is declared before the two references, because the constructor fills them from the
  // loaded scene.
  TestWorld test;
  Ref<player::PlayerController> player;
  Ref<GameObject> button;

  /// The button in a hall with the player as the game has it: prefabs/player.yaml and what it keeps.
  explicit TouchWorld(const std::string& fields = "", const std::string& device = "")
      : test({{"scenes/hall.yaml",
               "objects:\n" + test_support::PlayerHub("", "  ", false) +
                   "  - {name: PlayerObject, prefab: prefabs/player.yaml, set: {.: {PlayerController: {" +
                   test_support::PlayerHubLinks() + R"(}}}}
  - {name: MainCamera, tag: MainCamera, position: [0, 1, -1], components: [{Camera: {orthographic: true}}]}
  - {name: TouchButtonReveal}
  - {name: Explainer}
  - name: Button
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [100, 100, 200, 100], color: [1, 1, 1, 0.5]}
      - TouchButton: {pressedColor: [1, 0, 0, 1], releasedColor: [0, 1, 0, 0.2], defaultTexture: art/workshop/block.png,
                      deviceATexture: art/workshop/board.png, deviceBTexture: art/props/nut.svg, )" +
                   fields + "}\n"}}) {
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // The device name is set after the load but before the first frame. The button chooses its
    // texture when it starts, so a later change would not reach that choice.
    player->inputState->deviceName = device;
    button = test.Find("Button");
    test.Frames(1);
  }
  Color Colour() const { return button->GetComponent<GUITexture>()->color; }
  // Reads the script's own field by name, since the colour alone cannot tell a press once it has
  // begun to drift.
  bool Pressed() const {
    return test_support::GetField(button->GetComponent("TouchButton"), "pressed").AsBool();
  }
};

TEST(TouchButton, ATapPressesOnTheButtonAndFiresOnceWhereverItEnds) {
  TouchWorld w;
  EXPECT_FALSE(w.test.Find("TouchButtonReveal")->activeSelf()) << "the fallback is hidden at start";
  // The controls are locked on purpose, so that the check after the release shows the button
  // giving them back.
  w.player->SetControlsLocked(true);
  // The button covers x 100 to 300 and y 100 to 200, so this point lies inside it.
  InputFeed::TouchDown(0, 150, 150);
  w.test.Frames(1);
  EXPECT_TRUE(w.Pressed());
  EXPECT_EQ(w.Colour(), Color(1, 0, 0, 1));
  // The finger leaves the button without lifting. That must neither cancel the press nor fire it,
  // and the release out there still counts.
  InputFeed::TouchMove(0, 600, 500);
  w.test.Frames(1);
  // The alpha moves by a four-hundredth of the distance each frame: (0.34 - 1) / 400 is -0.00165,
  // so the first step from 1 gives 0.99835.
  EXPECT_NEAR(w.Colour().a, 1 + (0.34f - 1) / 400, 1e-6f) << "from the pressed alpha toward 0.34, per frame";
  InputFeed::TouchUp(0, 600, 500);
  w.test.Frames(1);
  EXPECT_FALSE(w.Pressed());
  EXPECT_TRUE(w.test.Find("TouchButtonReveal")->activeSelf());
  EXPECT_TRUE(w.player->controlsEnabled) << "control is given back";
  EXPECT_EQ(w.player->lastTriggerObject, w.test.Find("PlayerObject"));
  // Green is 0 in the pressed colour and 1 in the released one, so it shows the change while the
  // alpha keeps moving.
  EXPECT_EQ(w.Colour().g, 1);

  // A press that misses does nothing; a second finger's end releases what the first pressed.
  w.test.Find("TouchButtonReveal")->SetActive(false);
  InputFeed::TouchDown(0, 50, 50);
  w.test.Frames(1);
  EXPECT_FALSE(w.Pressed());
  InputFeed::TouchUp(0, 50, 50);
  w.test.Frames(1);
  InputFeed::TouchDown(0, 150, 150);
  // The second finger lands off the button, so the press belongs to finger 0 alone.
  InputFeed::TouchDown(1, 700, 600);
  w.test.Frames(1);
  InputFeed::TouchUp(1, 700, 600);
  w.test.Frames(1);
  // Finger 0 is still down here. The button goes by a touch ending and not by which finger it was,
  // and it fires as a normal release does.
  EXPECT_FALSE(w.Pressed());
  EXPECT_TRUE(w.test.Find("TouchButtonReveal")->activeSelf());
  // Lifting the first finger afterwards leaves no touch held and must raise no error.
  InputFeed::TouchUp(0, 150, 150);
  w.test.Frames(1);
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TouchButton, HiddenAndDeafDuringASequenceAndDestroysItsTargetWhenSet) {
  // With a target named, a release destroys that object instead of revealing the fallback, so the
  // fallback is not hidden at start either.
  TouchWorld w("destroyTarget: Explainer");
  EXPECT_TRUE(w.test.Find("TouchButtonReveal")->activeSelf()) << "a set target needs no fallback";
  w.player->levelInputBlock = true;
  InputFeed::MouseMove(150, 150);
  // The mouse is over the button and goes down while the input block is on, so only the block can
  // keep the press from counting.
  InputFeed::MouseButton(0, true);
  w.test.Frames(1);
  EXPECT_FLOAT_EQ(w.Colour().a, 0);
  EXPECT_FALSE(w.Pressed());
  // The mouse is let go before the block ends, so the next press is a fresh one and not the old
  // one carried over.
  InputFeed::MouseButton(0, false);
  w.test.Frames(1);
  w.player->levelInputBlock = false;
  w.test.Frames(1);
  // The sequence left the alpha at 0, and the first frame after it adds 0.34 / 400, which is
  // 0.00085.
  EXPECT_NEAR(w.Colour().a, 0.34f / 400, 1e-6f) << "climbs again from 0";
  InputFeed::MouseButton(0, true);
  w.test.Frames(1);
  EXPECT_TRUE(w.Pressed());
  InputFeed::MouseButton(0, false);
  w.test.Frames(1);
  EXPECT_FALSE(w.test.Find("Explainer"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TouchButton, ShowsThePromptOfTheControllerInUseAtStart) {
  // Pairs a device name with the name of the script field whose texture the button should show for
  // it.
  struct Case {
    const char* device;
    const char* chosen;
  };
  // The input kit's profile names, as its gamepad bridge copies them into the shared input state.
  for (const Case& c :
       {Case{"Xbox One Controller", "deviceATexture"}, Case{"PlayStation 4 Controller", "deviceBTexture"},
        Case{"Xbox 360 Controller", "defaultTexture"}, Case{"", "defaultTexture"}}) {
    // Each case needs a world of its own, because the choice is made only at start. The Xbox 360
    // name gets the default texture, so sharing the word "Xbox" with the first case is not enough.
    TouchWorld w("", c.device);
    Ref<Component> script = w.button->GetComponent("TouchButton");
    const ObjectRef chosen = test_support::GetField(script, c.chosen).AsObject();
    // Without this stop, an absent texture on both sides would compare as equal and the case would
    // pass.
    ASSERT_TRUE(chosen) << c.device;
    EXPECT_EQ(w.button->GetComponent<GUITexture>()->texture.Get(), chosen.Get()) << c.device;
  }
}

// ---- the animated menu's buttons

struct MenuWorld {
  TestWorld test;
  // The name given to the button's object is what selects its action, so the tests share one scene
  // and vary only the name. Entries that slide have different heights, -417 and -128, so a move
  // that changed y would be noticed.
  explicit MenuWorld(const std::string& name)
      : test({{"scenes/menu.yaml", R"(objects:
  - {name: Target, components: [{SceneEventTarget: {}}]}
  - {name: Entry0, active: false}
  - {name: Entry1}
  - {name: Entry2}
  - {name: Entry3, position: [0, -417, 0]}
  - {name: Entry4, position: [0, -128, 0]}
  - {name: Entry5, position: [0, -128, 0]}
  - {name: Entry6, position: [0, -128, 0]}
  - {name: Entry7, components: [{SceneEventTarget: {}}]}
  - {name: PanelA, active: false}
  - {name: PanelB, active: false}
  - name: )" + name + R"(
    components:
      - Animator: {controller: animation/pop.controller.yaml}
      - AnimatorMenuButton: {messageTarget: Target, firstMessage: Fire, secondMessage: Fire, panelA: PanelA, panelB: PanelB,
                             menuObjects: [Entry0, Entry1, Entry2, Entry3, Entry4, Entry5, Entry6, Entry7]}
)"},
              {"animation/pop.controller.yaml", R"(
states:
  - {name: IdleState, clip: animation/still.clip.yaml}
  - {name: PressedState, clip: animation/still.clip.yaml}
)"},
              {"animation/still.clip.yaml", test_support::kStillClip}}) {
    EXPECT_TRUE(test.Load("menu")) << test.errors().front();
    test.Frames(1);
  }
  // Plays the pressed state directly and keeps it for the given number of frames. The controller
  // has no transitions, so the animator stays there until a test plays another state.
  void Press(const std::string& name, int frames = 1) {
    test.Find(name)->GetComponent<Animator>()->Play("PressedState");
    test.Frames(frames);
  }
  bool Shown(const char* name) const { return test.Find(name)->activeSelf(); }
  float X(const char* name) const { return test.Find(name)->transform()->localPosition().x; }
  // Counts the messages that arrived at the named object, which tells a repeated send from a
  // single one.
  int Heard(const char* name) const {
    return test_support::GetField(test.Find(name)->GetComponent("SceneEventTarget"), "fireCount").AsInt();
  }
};

TEST(AnimatorMenuButton, EachButtonSwitchesTheMenuPagesItIsNamedFor) {
  {
    MenuWorld w("MenuButton3");
    w.Press("MenuButton3");
    EXPECT_TRUE(w.Shown("Entry0"));
    EXPECT_FALSE(w.Shown("Entry2"));
    // Pages are put aside by setting x to 2000 with y kept, not by switching their objects off.
    EXPECT_EQ(w.test.Find("Entry3")->transform()->localPosition(), Vector3(2000, -417, 0));
    for (const char* entry : {"Entry4", "Entry5", "Entry6"})
      EXPECT_EQ(w.test.Find(entry)->transform()->localPosition(), Vector3(2000, -128, 0)) << entry;
    EXPECT_TRUE(w.Shown("Entry1")) << "entry 1 is never touched";
  }
  {
    MenuWorld w("MenuButton4");
    // The entry starts at x 0, where this button is meant to bring it, so it is first moved aside
    // to make the check mean something.
    w.test.Find("Entry3")->transform()->SetLocalPosition(Vector3(2000, -417, 0));
    w.Press("MenuButton4");
    EXPECT_FALSE(w.Shown("Entry0"));
    EXPECT_TRUE(w.Shown("Entry2"));
    EXPECT_FLOAT_EQ(w.X("Entry3"), 0);
  }
  {
    MenuWorld w("MenuButton5");
    // The scene has Entry0 switched off already, so it is switched on here for the button to hide.
    w.test.Find("Entry0")->SetActive(true);
    w.Press("MenuButton5");
    EXPECT_FALSE(w.Shown("Entry0"));
    EXPECT_TRUE(w.Shown("PanelA"));
  }
  {
    MenuWorld w("MenuButton6");
    w.test.Find("PanelA")->SetActive(true);
    // Only Entry5 is moved aside, being the page this button brings back when it closes the first
    // panel.
    w.test.Find("Entry5")->transform()->SetLocalPosition(Vector3(2000, -128, 0));
    w.Press("MenuButton6");
    EXPECT_FALSE(w.Shown("PanelA"));
    EXPECT_FLOAT_EQ(w.X("Entry5"), 0);
  }
  {
    // Held in the pressed state, the seventh sends and logs in every frame.
    MenuWorld w("MenuButton7");
    w.test.Find("PanelA")->SetActive(true);
    w.Press("MenuButton7", 3);
    EXPECT_FALSE(w.Shown("PanelA"));
    EXPECT_TRUE(w.Shown("PanelB"));
    // Three frames in the pressed state give three messages, all to the last menu entry and none
    // to the message target.
    EXPECT_EQ(w.Heard("Entry7"), 3);
    EXPECT_EQ(w.Heard("Target"), 0);
  }
  {
    MenuWorld w("MenuButton8");
    w.test.Find("PanelB")->SetActive(true);
    w.Press("MenuButton8");
    EXPECT_FALSE(w.Shown("PanelB"));
    EXPECT_FLOAT_EQ(w.X("Entry6"), 0);
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
}

TEST(AnimatorMenuButton, TheFirstButtonsActOnceAndAnUnknownNameNever) {
  {
    MenuWorld w("MenuButton2");
    // Held for three frames, then left and entered again: five pressed frames and two entries
    // still give one message. The action is spent for good and does not return with the next
    // press.
    w.Press("MenuButton2", 3);
    w.test.Find("MenuButton2")->GetComponent<Animator>()->Play("IdleState");
    w.test.Frames(1);
    w.Press("MenuButton2", 2);
    EXPECT_EQ(w.Heard("Target"), 1);
  }
  // The panel is switched on first, so an unknown name that wrongly acted would show up by hiding
  // it as well as by sending a message or revealing Entry0.
  MenuWorld w("SomeButton");
  w.test.Find("PanelA")->SetActive(true);
  w.Press("SomeButton", 2);
  EXPECT_EQ(w.Heard("Target"), 0);
  EXPECT_TRUE(w.Shown("PanelA"));
  EXPECT_FALSE(w.Shown("Entry0"));
}

// ---- the note panel

struct NoteWorld {
  TestWorld test;
  // Extra fields go at the end of the writer's settings. With none given, the note goes to
  // notes.txt in the data folder, the file the first test reads back.
  explicit NoteWorld(const std::string& fields = "")
      : test({{"scenes/notes.yaml", R"(objects:
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - {name: First, components: [{RectTransform: {}}, {Text: {}}]}
      - {name: Second, components: [{RectTransform: {}}, {Text: {}}]}
      - {name: Entry, components: [{RectTransform: {}}]}
      - {name: Saved, active: false, components: [{RectTransform: {}}]}
  - name: Notes
    components:
      - Animator: {controller: animation/notes.controller.yaml}
      - TextNoteWriter: {firstText: "Canvas/First:Text", secondText: "Canvas/Second:Text",
                         confirmationObject: Canvas/Saved, entryPanel: Canvas/Entry, )" +
                                        fields + R"(}
)"},
              {"animation/notes.controller.yaml", R"(
states:
  - {name: IdleState, clip: animation/still.clip.yaml}
  - {name: NoteSavedState, clip: animation/still.clip.yaml}
)"},
              {"animation/still.clip.yaml", test_support::kStillClip}}) {
    EXPECT_TRUE(test.Load("notes")) << test.errors().front();
    test.Frames(1);
  }
  // Fills both texts and calls the script's method by name, then runs a frame so that the
  // animator's change of state can be seen.
  void Save(const std::string& first, const std::string& second) {
    test.Find("Canvas/First")->GetComponent<Text>()->SetText(first);
    test.Find("Canvas/Second")->GetComponent<Text>()->SetText(second);
    test_support::Call(test.Find("Notes")->GetComponent("TextNoteWriter"), "Append");
    test.Frames(1);
  }
  std::filesystem::path File() const { return Home::DataPath() / "notes.txt"; }
};

TEST(TextNoteWriter, EachSaveAppendsOneLineAfterWhatTheFileHeld) {
  NoteWorld w;
  // The old content has no line end, so the first note continues on the same line and the file
  // begins "kepta | b". This shows that saving adds nothing before its own line.
  ASSERT_TRUE(WriteFileAtomically(w.File(), "kept", nullptr));
  w.Save("a", "b");
  EXPECT_TRUE(w.test.Find("Canvas/Saved")->activeSelf());
  EXPECT_FALSE(w.test.Find("Canvas/Entry")->activeSelf());
  EXPECT_TRUE(w.test.Find("Notes")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
      "NoteSavedState"));
  w.Save("c", "d");
  // Two empty texts are not skipped: they leave a line that holds only the separator.
  w.Save("", "");
  EXPECT_EQ(ReadFile(w.File()).value_or(""), "kepta | b\nc | d\n | \n");
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TextNoteWriter, AFailedWriteIsLoggedAndThePanelStays) {
  // The folder in this path does not exist, so the write cannot succeed.
  NoteWorld w("noteFileName: /no-such-folder/notes.txt");
  w.Save("a", "b");
  // The next line reads the first error, so the test must stop here if none was logged.
  ASSERT_FALSE(w.test.errors().empty());
  EXPECT_NE(w.test.errors().front().find("The note was not saved"), std::string::npos);
  // The confirmation and the hiding of the entry panel depend on a good write, so after a failure
  // the player still has the texts in front of them.
  EXPECT_FALSE(w.test.Find("Canvas/Saved")->activeSelf());
  EXPECT_TRUE(w.test.Find("Canvas/Entry")->activeSelf());
}

}  // namespace
