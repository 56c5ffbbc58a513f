// The main menu as the player meets it: the play panel that fits the saved game, the display presets,
// the option buttons and their saved state, erasing progress while the options stay, and the start.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "state/progress_store.h"
#include "support/script_access.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using state::ProgressStore;
using test_support::TestWorld;

// The flag is declared but no transition uses it, so the controller stays in Idle and the start
// test reads the flag itself rather than a state change.
constexpr const char* kCameraController = R"(
parameters: [{name: StartCameraFlag, type: Bool}]
states: [{name: Idle, clip: animation/still.clip.yaml}]
)";
using test_support::kStillClip;

// Builds one entry for the children list of Menu, so its indentation has to match that list. The
// name is also spliced into the paths, which makes each selector point at its own Button and its
// own On child. On serves as the marker and as both unlocked objects, so a single look at it
// covers them all. The text in fields lands inside a flow mapping: it must be comma-separated
// pairs with no trailing comma.
std::string Option(const std::string& name, const std::string& fields) {
  return "      - name: " + name + R"(
        tag: OptionTag
        components:
          - Image: {}
          - Button: {}
          - PersistedOptionSelector: {selectable: "Menu/)" +
         name + R"(:Button", onMarker: "Menu/)" + name + R"(/On", unlockedObjectA: "Menu/)" + name +
         R"(/On", unlockedObjectB: "Menu/)" + name + R"(/On", clickEffect: prefabs/spark.yaml,
                                      normalColour: [1, 1, 1, 1], selectedColour: [1, 0, 0, 1], menu: MenuOptions, )" +
         fields + R"(}
        children: [{name: On}]
)";
}

// The order of the pieces matters: Menu comes last in the first block so that the Option entries
// continue its children, and Gated, indented less, ends that list. The gate on MenuOptions asks
// for quality 1000, far above the 0 to 3 used here, and that is what switches the object off after
// its start-up.
std::string MenuScene() {
  return R"(objects:
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - name: Camera
    tag: MainCamera
    components: [{Camera: {}}, {Animator: {controller: animation/camera.controller.yaml}}]
  - {name: InProgressHiddenObject}
  - {name: EventSystem, components: [{EventSystem: {}}]}
  # The menu's own instance does its start-up and then rests, since its per-frame step starts the game;
  # the buttons reach it inactive. The play button enables the starter.
  - name: MenuOptions
    components:
      - MainMenuOptions: {shownWithProgress: Menu/Shown, hiddenWithProgress: Menu/Hidden, freshPanel: Menu/Fresh,
                          finishedPanel: Menu/Finished, inProgressPanel: Menu/InProgress, hiddenWithProgressB: Menu/HiddenB}
      - PrefsGatedDeactivator: {minimumQuality: 1000}
  - {name: Starter, components: [{MainMenuOptions: {enabled: false}}]}
  - name: Play
    components:
      - Image: {}
      - Button: {onClick: [{target: Starter, call: MainMenuOptions.SetEnabled, arg: true}]}
  - name: Menu
    children:
      - {name: Shown, active: false}
      - {name: Hidden}
      - {name: HiddenB}
      - {name: Fresh, active: false, components: [{Image: {}}, {Button: {}}]}
      - {name: Finished, active: false, components: [{Image: {}}, {Button: {}}]}
      - {name: InProgress, active: false, components: [{Image: {}}, {Button: {}}]}
)" + Option("Music", "optionKey: MusicOn, selectedValue: 1") +
         Option("Extra", "optionKey: ExtraOn, unlockKey: ExtraUnlocked, selectedValue: 1") +
         Option("High", "qualityValue: 2") + Option("Low", "qualityValue: 0") +
         Option("Preset3", "displayPresetOption: true, selectedValue: 3") +
         Option("English", "languageValue: English") + Option("Russian", "languageValue: Russian") + R"(
  - name: Gated
    components: [{PrefsGatedDeactivator: {minimumQuality: 2}}]
)";
}

// A world with the menu and the small files it refers to. The game scene holds nothing but
// GameMarker, so finding that object means the game was loaded.
struct MenuWorld {
  TestWorld test{{"scenes/menu.yaml", MenuScene()},
                 {"scenes/FaderRepeatScene.yaml", "objects:\n  - {name: GameMarker}\n"},
                 {"prefabs/spark.yaml", "objects:\n  - {name: Spark}\n"},
                 {"animation/camera.controller.yaml", kCameraController},
                 {"animation/still.clip.yaml", kStillClip}};

  /// Loads the menu with `progress` and `prefs` saved before it; false when the load failed.
  bool Open(std::initializer_list<std::pair<const char*, int>> progress = {},
            std::initializer_list<std::pair<const char*, int>> prefs = {}) {
    // This store belongs to no object and exists before the scene does. It writes to the save
    // straight away, so the menu's start-up already finds the values; written after Load they
    // would come too late for it.
    ProgressStore store;
    for (const auto& [key, value] : progress) store.SetInt(key, value);
    for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
    const bool loaded = test.Load("menu");
    test.Frames(1);
    return loaded;
  }
  Ref<Component> Menu() const { return test.Find("MenuOptions")->GetComponent("MainMenuOptions"); }
  Ref<Component> Selector(const char* name) const {
    return test.Find(std::string("Menu/") + name)->GetComponent("PersistedOptionSelector");
  }
  Ref<ProgressStore> Store() const { return test.Find("StoreObject")->GetComponent<ProgressStore>(); }
  // Reads the object's own flag, not whether its parents are active, so a panel that starts hidden
  // can be asked about as well.
  bool Active(const char* path) const { return test.Find(path)->activeSelf(); }
  // The colour tells whether an option is marked: the selectors in this scene use red (1, 0, 0)
  // for the current choice and white for the others.
  Color Normal(const char* name) const {
    return test.Find(std::string("Menu/") + name)->GetComponent<Button>()->colors.normalColor;
  }
};

TEST(MainMenuOptions, TheDisplayPresetSetsTheScreenFullScreenAndTheFirstStartKeepsTheNativeSize) {
  struct Case {
    int preset;
    int width, height;
    const char* log;
  };
  // A null log stands for a preset that changes nothing: 7 leaves the window at 800 x 600 and not
  // full screen. Presets 0 and 3 end at the same size here, so only the message tells them apart.
  const Case cases[] = {{0, 1280, 720, "Display: the screen's own size."},
                        {1, 1920, 1080, "Display: 1920 x 1080."},
                        {3, 1280, 720, "Display: 1280 x 720."},
                        {4, 1024, 576, "Display: 1024 x 576."},
                        {7, 800, 600, nullptr}};
  for (const Case& c : cases) {
    MenuWorld w;
    // The window gets a size different from the desktop's, so a screen left alone (800 wide)
    // cannot be mistaken for one set to the native size (1280 wide). Both must be set before Open,
    // because the menu applies the preset while it starts.
    Screen::Reset(800, 600);
    Screen::SetDesktopResolution({1280, 720, 60});
    ASSERT_TRUE(w.Open({}, {{"DisplayPreset", c.preset}})) << w.test.errors().front();
    EXPECT_EQ(PlayerPrefs::GetInt("NativeResolutionWidth"), 1280) << c.preset;
    EXPECT_EQ(PlayerPrefs::GetInt("NativeResolutionHeight"), 720) << c.preset;
    EXPECT_EQ(Screen::width(), c.width) << c.preset;
    EXPECT_EQ(Screen::height(), c.height) << c.preset;
    EXPECT_EQ(Screen::fullScreen(), c.log != nullptr) << c.preset;
    // Without an expected message the search falls back to the prefix that all the messages in the
    // table share, so the check becomes that no display message was logged.
    EXPECT_EQ(w.test.Logged(c.log ? c.log : "Display:"), c.log != nullptr) << c.preset;
    // The desktop size is set through a static call and is not part of w, so it is put back before
    // the next world.
    Screen::SetDesktopResolution({});
  }
}

TEST(MainMenuOptions, ThePlayPanelFitsTheSavedGameAndAFinishedGameWins) {
  struct Case {
    int started, finished;
    const char* openedPanel;
    bool refreshChanges;
  };
  // A finished game decides alone: {0, 1} opens the same panel as {1, 1}. refreshChanges is true
  // as soon as either flag is set, while InProgressHiddenObject goes away only for {1, 0}.
  const Case cases[] = {{0, 0, "Menu/Fresh", false},
                        {1, 0, "Menu/InProgress", true},
                        {1, 1, "Menu/Finished", true},
                        {0, 1, "Menu/Finished", true}};
  for (const Case& c : cases) {
    MenuWorld w;
    ASSERT_TRUE(w.Open({{"GameStarted", c.started}, {"GameFinished", c.finished}}));
    test_support::Call(w.Menu(), "RefreshPanels");
    EXPECT_EQ(w.Active("Menu/Shown"), c.refreshChanges) << c.openedPanel;
    EXPECT_EQ(w.Active("Menu/Hidden"), !c.refreshChanges) << c.openedPanel;
    EXPECT_EQ(w.Active("Menu/HiddenB"), !c.refreshChanges) << c.openedPanel;
    EXPECT_EQ(w.test.Find("InProgressHiddenObject")->activeSelf(), !(c.started == 1 && c.finished == 0))
        << c.openedPanel;

    test_support::Call(w.Menu(), "OpenPlayPanel");
    // All three panels are checked, so a second one left open would fail too.
    for (const char* panel : {"Menu/Fresh", "Menu/InProgress", "Menu/Finished"})
      EXPECT_EQ(w.Active(panel), std::string(panel) == c.openedPanel) << panel << " for " << c.openedPanel;
    // In this scene the Button sits on the panel object itself, so the focus is expected on the
    // panel and not on a child.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), w.test.Find(c.openedPanel));
  }
}

TEST(MainMenuOptions, OptionButtonsShowTheSavedChoiceAndKeepIt) {
  MenuWorld w;
  ASSERT_TRUE(w.Open({{"MusicOn", 1}}, {{"QualityLevel", 0}}));
  // A toggle kept in progress starts on after a restart, with or without an unlock key.
  EXPECT_EQ(test_support::GetField(w.Selector("Music"), "toggleState").AsInt(), 1);
  EXPECT_TRUE(w.Active("Menu/Music/On"));
  // The state goes from 1 to 0 and is stored within the call. The marker and the colour are looked
  // at one frame later.
  test_support::Call(w.Selector("Music"), "Choose");
  EXPECT_EQ(w.Store()->GetInt("MusicOn"), 0) << "the first click turns it off";
  EXPECT_TRUE(w.test.Logged("MusicOn is now 0"));
  w.test.Frames(1);
  EXPECT_FALSE(w.Active("Menu/Music/On"));
  EXPECT_EQ(w.Normal("Music"), Color(1, 1, 1, 1)) << "no longer the current value";
  EXPECT_TRUE(w.test.Find("Spark(Clone)"));

  // A locked option shows nothing and takes no click.
  EXPECT_FALSE(w.test.Find("Menu/Extra")->GetComponent<Button>()->interactable());
  EXPECT_FALSE(w.Active("Menu/Extra/On"));

  // A quality option writes the level and only the chosen one is coloured.
  test_support::Call(w.Selector("High"), "Choose");
  // Low was the current level, since the prefs began at 0. No frame runs between the click and the
  // colour checks, so Low must lose its mark during the click itself.
  EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 2);
  EXPECT_EQ(w.Normal("High"), Color(1, 0, 0, 1));
  EXPECT_EQ(w.Normal("Low"), Color(1, 1, 1, 1));

  // A display preset is stored, applied through the menu and marked.
  test_support::Call(w.Selector("Preset3"), "ChooseDisplayPreset", {Value(3)});
  EXPECT_EQ(PlayerPrefs::GetInt("DisplayPreset"), 3);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(w.Normal("Preset3"), Color(1, 0, 0, 1));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(MainMenuOptions, TheCurrentQualityPresetAndLanguageAreMarkedFromTheStart) {
  // With no language chosen the table shows English, and the menu marks it.
  for (const char* language : {"Russian", ""}) {
    MenuWorld w;
    {
      // The store ignores an empty text, so the second round really begins without a chosen
      // language instead of with an empty one.
      ProgressStore store;
      store.SetString("Language", language);
    }
    ASSERT_TRUE(w.Open({}, {{"QualityLevel", 2}, {"DisplayPreset", 3}}));
    const bool russian = *language != 0;
    for (auto [option, current] :
         {std::pair{"High", true}, std::pair{"Low", false}, std::pair{"Preset3", true},
          std::pair{"Russian", russian}, std::pair{"English", !russian}}) {
      EXPECT_EQ(w.Normal(option), current ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1)) << option;
      // The keys' focus brightens an option, and keeps the current one in its colour.
      const Color focused =
          w.test.Find(std::string("Menu/") + option)->GetComponent<Button>()->colors.highlightedColor;
      // Tells red from white without fixing the exact brightness: a highlight of (1, 0.4, 0.4) has
      // equal green and blue below red and counts as current, while (1, 1, 1) fails because red is
      // not greater.
      EXPECT_EQ(focused.g == focused.b && focused.r > focused.g, current) << option;
    }
  }
}

TEST(MainMenuOptions, AnOptionAlreadyOnUnlocksItselfForGood) {
  MenuWorld w;
  ASSERT_TRUE(w.Open({{"ExtraOn", 1}}));
  // Only ExtraOn was saved, so the menu must have written ExtraUnlocked during its start-up. With
  // neither key saved, the same option is locked in the test of the option buttons.
  EXPECT_EQ(w.Store()->GetInt("ExtraUnlocked"), 1);
  EXPECT_TRUE(w.test.Find("Menu/Extra")->GetComponent<Button>()->interactable());
  EXPECT_EQ(test_support::GetField(w.Selector("Extra"), "toggleState").AsInt(), 1);
  EXPECT_TRUE(w.Active("Menu/Extra/On"));

  // A state other than 0 or 1 survives a click and is written again.
  test_support::SetField(w.Selector("Extra"), "toggleState", Value(5));
  test_support::Call(w.Selector("Extra"), "Choose");
  EXPECT_EQ(w.Store()->GetInt("ExtraOn"), 5);
}

TEST(MainMenuOptions, EraseProgressKeepsTheOptionsAndTheLanguage) {
  MenuWorld w;
  ASSERT_TRUE(w.Open({{"GameStarted", 1}, {"KeptOption", 1}}, {{"QualityLevel", 1}, {"DisplayPreset", 2}}));
  w.Store()->SetString("Language", "Russian");
  w.Store()->SetString("ContinueScene", "Mill");
  // KeptOption exists in both places with different values, 1 in progress and 4 in the prefs, so
  // an erase that restored one from the other would show. CheckpointX is a pref that has to go,
  // which shows that the prefs are not simply left alone.
  PlayerPrefs::SetInt("KeptOption", 4);
  PlayerPrefs::SetInt("CheckpointX", 12);
  const int nativeWidth = PlayerPrefs::GetInt("NativeResolutionWidth");

  test_support::Call(w.Menu(), "EraseProgress");
  EXPECT_EQ(w.Store()->GetInt("GameStarted"), 0);
  EXPECT_EQ(w.Store()->GetString("ContinueScene"), "");
  EXPECT_EQ(w.Store()->GetString("Language"), "Russian");
  EXPECT_EQ(w.Store()->GetInt("KeptOption"), 1) << "the progress option that input reads";
  EXPECT_EQ(PlayerPrefs::GetInt("KeptOption"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DisplayPreset"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("NativeResolutionWidth"), nativeWidth);
  EXPECT_EQ(PlayerPrefs::GetInt("CheckpointX"), 0);
  // Preset 2 was kept, and the screen is 1600 wide after the erase. The preset test has no case
  // for 2.
  EXPECT_EQ(Screen::width(), 1600);
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(MainMenuOptions, AnOpenPlayPanelOffersANewGameOnceProgressIsErased) {
  MenuWorld open;
  ASSERT_TRUE(open.Open({{"GameStarted", 1}}));
  test_support::Call(open.Menu(), "OpenPlayPanel");
  // Without this the later check that the panel is closed would also pass if it had never opened.
  ASSERT_TRUE(open.Active("Menu/InProgress"));
  test_support::Call(open.Menu(), "EraseProgress");
  // No frame and no second OpenPlayPanel come in between: the erase itself has to swap the open
  // panel.
  EXPECT_FALSE(open.Active("Menu/InProgress"));
  EXPECT_TRUE(open.Active("Menu/Fresh"));
}

TEST(MainMenuOptions, EraseProgressRecoversADamagedProgressFile) {
  MenuWorld w;
  {
    // Written only so that the file and its folder exist; the world has to be there first, because
    // the path lies in its home. The language is also something an intact save would have kept.
    ProgressStore store;
    store.SetString("Language", "German");
  }
  const std::filesystem::path file = Home::PersistentDataPath() / "progress.sav";
  ASSERT_TRUE(std::filesystem::exists(file));
  // It starts like a real entry, with the marker and a tag length of 5, so "garba" is taken as the
  // tag and the next four characters as a length far beyond the end of the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x7e\x05garbage that is no save at all";
  PlayerPrefs::SetInt("QualityLevel", 2);
  ASSERT_TRUE(w.test.Load("menu"));
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Menu")->activeInHierarchy()) << "the menu comes up";
  // Drops what loading the damaged file may have logged, so the errors checked below come from the
  // erase.
  w.test.ClearLog();

  test_support::Call(w.Menu(), "EraseProgress");
  EXPECT_FALSE(w.test.errors().empty()) << "what could not be read is logged";
  EXPECT_EQ(w.Store()->GetInt("GameStarted"), 0) << "the store reads again";
  // An erase normally keeps the language, but here it could not be read, so it is empty. The
  // quality level lives in the prefs and survives.
  EXPECT_EQ(w.Store()->GetString("Language"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 2);
}

TEST(MainMenuOptions, TheStartMovesTheCameraAndLoadsTheGameAfterItsDelay) {
  MenuWorld w;
  ASSERT_TRUE(w.Open());
  w.test.Seconds(1);
  EXPECT_FALSE(w.test.Find("Camera")->GetComponent<Animator>()->GetBool("StartCameraFlag"))
      << "the disabled instance waits for the play button";
  // Press runs the onClick entry from the scene, which enables the MainMenuOptions on Starter; its
  // per-frame step then begins.
  w.test.Find("Play")->GetComponent<Button>()->Press();
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Camera")->GetComponent<Animator>()->GetBool("StartCameraFlag"));
  // Together with the next wait this brackets the delay: nothing is loaded about 1.8 s after the
  // press, and the game is there by about 2.2 s.
  w.test.Seconds(1.8);
  EXPECT_FALSE(w.test.Find("GameMarker"));
  w.test.Seconds(0.4);
  EXPECT_TRUE(w.test.Find("GameMarker"));
  EXPECT_FALSE(w.test.Find("Menu"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(MainMenuOptions, AQualityGateHidesItsObjectBelowItsMinimum) {
  for (const int quality : {0, 1, 2, 3}) {
    MenuWorld w;
    ASSERT_TRUE(w.Open({}, {{"QualityLevel", quality}}));
    // The minimum is inclusive: at 0 and 1 the object is hidden, at exactly 2 it stays.
    EXPECT_EQ(w.test.Find("Gated")->activeSelf(), quality >= 2) << quality;
  }
}

}  // namespace
