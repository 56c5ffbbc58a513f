#include <array>
#include <optional>

#include "engine/animation.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "names/keys.h"
#include "names/objects.h"
#include "state/progress_store.h"

namespace state {

namespace {

// Preferences of the options.
constexpr std::string_view kDisplayPreset = "DisplayPreset";
/// The screen's own size, taken when the menu first runs; 0 until then.
constexpr std::string_view kNativeWidth = "NativeResolutionWidth";
constexpr std::string_view kNativeHeight = "NativeResolutionHeight";

constexpr std::string_view kGameFinished = "GameFinished";
/// Hidden by the panel refresh while a game is in progress.
constexpr std::string_view kInProgressHiddenObject = "InProgressHiddenObject";
/// The main camera's bool that starts its move into the game.
constexpr std::string_view kStartCameraFlag = "StartCameraFlag";
constexpr std::string_view kOptionTag = "OptionTag";
constexpr std::string_view kMenuWebAddress = "https://windlass.example.org/";

constexpr std::string_view kLanguageLog = "Language: ";
constexpr std::array<std::string_view, 5> kDisplayPresetLog = {
    "Display: the screen's own size.", "Display: 1920 x 1080.", "Display: 1600 x 900.",
    "Display: 1280 x 720.", "Display: 1024 x 576."};
constexpr std::string_view kOptionOnLog = "Option on.";
constexpr std::string_view kOptionChangeLog = " is now ";
constexpr std::string_view kOptionSelectedLog = "Option is the current one.";
constexpr std::string_view kOptionNotSelectedLog = "Option is not the current one.";

/// The store on StoreObject when the scene has one, else the one set in the inspector.
Ref<ProgressStore> FindStore(const Ref<ProgressStore>& fallback) {
  if (const Ref<GameObject> storeObject = GameObject::Find(names::StoreObject))
    return storeObject->GetComponent<ProgressStore>();
  return fallback;
}

}  // namespace

/// The main menu: the play panel that fits the saved progress, the display preset, the language, the
/// erase of progress that keeps the options, quitting, the web page, and the start of the game. Its
/// per-frame step starts the game, so the play button enables a second, disabled instance of it.
class MainMenuOptions : public MonoBehaviour {
 public:
  Ref<GameObject> shownWithProgress;
  Ref<GameObject> hiddenWithProgress;
  Ref<GameObject> freshPanel;
  Ref<GameObject> finishedPanel;
  Ref<GameObject> inProgressPanel;
  Ref<GameObject> hiddenWithProgressB;
  Ref<ProgressStore> store;
  float startDelay = 2;  ///< seconds from the first start step to the load
  float startTimer = 0;

  virtual void Start() {
    store = FindStore(store);
    if (PlayerPrefs::GetInt(kNativeWidth) == 0) {
      const Resolution native = Screen::currentResolution();
      PlayerPrefs::SetInt(kNativeWidth, native.width);
      PlayerPrefs::SetInt(kNativeHeight, native.height);
    }
    ApplyDisplayPreset();
  }

  virtual void RefreshPanels() {
    if (store->GetInt(std::string(kGameFinished)) == 1) {
      hiddenWithProgress->SetActive(false);
      shownWithProgress->SetActive(true);
      finishedPanel->SetActive(true);
      freshPanel->SetActive(false);
      inProgressPanel->SetActive(false);
      hiddenWithProgressB->SetActive(false);
    } else if (store->GetInt(std::string(names::GameStarted)) == 1) {
      hiddenWithProgress->SetActive(false);
      shownWithProgress->SetActive(true);
      hiddenWithProgressB->SetActive(false);
      freshPanel->SetActive(false);
      finishedPanel->SetActive(false);
      inProgressPanel->SetActive(true);
      if (const Ref<GameObject> hidden = GameObject::Find(kInProgressHiddenObject)) hidden->SetActive(false);
    }
  }

  virtual void Quit() { Application::Quit(); }

  virtual void SetLanguage(std::string language) {
    store->SetString(std::string(names::Language), language);
    Debug::Log(std::string(kLanguageLog) + language);
  }

  virtual void OpenPlayPanel() {
    if (store->GetInt(std::string(kGameFinished)) == 1) {
      finishedPanel->SetActive(true);
      finishedPanel->GetComponent<Selectable>()->Select();
      freshPanel->SetActive(false);
      inProgressPanel->SetActive(false);
    } else if (store->GetInt(std::string(names::GameStarted)) != 1) {
      freshPanel->SetActive(true);
      finishedPanel->SetActive(false);
      inProgressPanel->SetActive(false);
      freshPanel->GetComponent<Selectable>()->Select();
    } else {
      inProgressPanel->GetComponent<Selectable>()->Select();
      inProgressPanel->SetActive(true);
      freshPanel->SetActive(false);
      finishedPanel->SetActive(false);
    }
  }

  virtual void Update() { StartStep(); }

  /// One frame of the start: the camera moves off, and after startDelay the game's first scene loads.
  virtual void StartStep() {
    Camera::main()->GetComponent<Animator>()->SetBool(kStartCameraFlag, true);
    startTimer += Time::deltaTime();
    if (startTimer >= startDelay) SceneManager::LoadScene(names::FaderRepeatScene);
  }

  /// Erases progress and the preferences but for the options and the language. A value that damaged
  /// progress cannot give is logged and left out, so that the erase still recovers the game.
  virtual void EraseProgress() {
    const int quality = PlayerPrefs::GetInt(names::QualityLevel);
    const std::optional<std::string> language =
        ReadProgress([this] { return store->GetString(std::string(names::Language)); });
    const int preset = PlayerPrefs::GetInt(kDisplayPreset);
    const int width = PlayerPrefs::GetInt(kNativeWidth);
    const int height = PlayerPrefs::GetInt(kNativeHeight);
    const int keptPreference = PlayerPrefs::GetInt(names::KeptOption);
    const std::optional<int> keptOption =
        ReadProgress([this] { return store->GetInt(std::string(names::KeptOption)); });

    PlayerPrefs::DeleteAll();
    store->Clear();
    if (language) store->SetString(std::string(names::Language), *language);
    PlayerPrefs::SetInt(names::QualityLevel, quality);
    PlayerPrefs::SetInt(kDisplayPreset, preset);
    PlayerPrefs::SetInt(kNativeWidth, width);
    PlayerPrefs::SetInt(kNativeHeight, height);
    PlayerPrefs::SetInt(names::KeptOption, keptPreference);
    if (keptOption) store->SetInt(std::string(names::KeptOption), *keptOption);
    ApplyDisplayPreset();
    // An open play panel would still offer to continue what is gone.
    if (inProgressPanel->activeSelf() || finishedPanel->activeSelf()) OpenPlayPanel();
  }

  virtual void ApplyDisplayPreset() {
    const int preset = PlayerPrefs::GetInt(kDisplayPreset);
    struct Size {
      int width, height;
    };
    Size size;
    switch (preset) {
      case 0:
        size = {PlayerPrefs::GetInt(kNativeWidth), PlayerPrefs::GetInt(kNativeHeight)};
        break;
      case 1:
        size = {1920, 1080};
        break;
      case 2:
        size = {1600, 900};
        break;
      case 3:
        size = {1280, 720};
        break;
      case 4:
        size = {1024, 576};
        break;
      default:
        return;
    }
    Screen::SetResolution(size.width, size.height, true);
    Debug::Log(kDisplayPresetLog[size_t(preset)]);
  }

  virtual void OpenWebPage() { Application::OpenURL(std::string(kMenuWebAddress)); }

  virtual ~MainMenuOptions() = default;

 private:
  template <class Read>
  static auto ReadProgress(Read read) -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const ScriptError& error) {
      Debug::LogError(std::string("The erase goes on without a value it cannot read: ") + error.what());
      return std::nullopt;
    }
  }
};

/// One option button of the menu: a toggle kept in progress, a quality level or a display preset. The
/// current option of its group gets the selected colour; a toggle can stay locked until a progress key
/// unlocks it. Selectors that refresh together carry OptionTag.
class PersistedOptionSelector : public MonoBehaviour {
 public:
  std::string optionKey;
  std::string unlockKey;  ///< empty: always unlocked
  int selectedValue = 0;  ///< the value that makes this option the current one
  int qualityValue = -1;  ///< -1: not a quality option
  Color normalColour = Color(0, 0, 0, 0);
  Color selectedColour = Color(0, 0, 0, 0);
  Ref<MainMenuOptions> menu;
  Ref<ProgressStore> store;
  bool displayPresetOption = false;
  int toggleState = 0;
  Ref<GameObject> onMarker;
  Ref<GameObject> unlockedObjectA;
  Ref<GameObject> unlockedObjectB;
  Ref<Selectable> selectable;
  Ref<GameObject> clickEffect;
  std::string languageValue;  ///< empty: not a language option

  virtual void Start() {
    store = FindStore(store);
    print(store->GetInt(optionKey));
    print(store->GetInt(unlockKey));
    // A saved toggle starts on, whether or not it has an unlock key.
    if (store->GetInt(optionKey) == 1) toggleState = 1;
    RefreshUnlock();
    authoredHighlight = GetComponent<Selectable>()->colors.highlightedColor;
    // The current choice is marked from the first frame, not only once something is chosen.
    RefreshHighlight();
  }

  virtual void RefreshUnlock() {
    bool unlocked = true;
    if (!unlockKey.empty()) {
      if (store->GetInt(optionKey) == 1) {
        store->SetInt(unlockKey, 1);
        toggleState = 1;
      }
      unlocked = store->GetInt(unlockKey) == 1;
    }
    SetUnlocked(unlocked);
  }

  virtual void Update() { RefreshMarker(); }

  virtual void SetUnlocked(bool unlocked) {
    selectable->SetInteractable(unlocked);
    onMarker->SetActive(unlocked);
    unlockedObjectB->SetActive(unlocked);
    unlockedObjectA->SetActive(unlocked);
  }

  virtual void RefreshMarker() {
    if (!selectable->interactable()) return;
    const bool on = toggleState == 1;
    if (on) print(std::string(kOptionOnLog));
    onMarker->SetActive(on);
  }

  virtual void Choose() {
    Instantiate(clickEffect, transform()->position(), Quaternion::identity);
    if (toggleState == 0)
      toggleState = 1;
    else if (toggleState == 1)
      toggleState = 0;
    if (qualityValue != -1) {
      PlayerPrefs::SetInt(names::QualityLevel, qualityValue);
    } else {
      store->SetInt(optionKey, toggleState);
      Debug::Log(optionKey + std::string(kOptionChangeLog) + std::to_string(store->GetInt(optionKey)));
    }
    RefreshAll();
  }

  virtual void RefreshAll() {
    for (const Ref<GameObject>& option : GameObject::FindGameObjectsWithTag(kOptionTag))
      option->GetComponent<PersistedOptionSelector>()->RefreshHighlight();
  }

  virtual void RefreshHighlight() {
    bool current;
    if (displayPresetOption)
      current = PlayerPrefs::GetInt(kDisplayPreset) == selectedValue;
    else if (qualityValue != -1)
      current = PlayerPrefs::GetInt(names::QualityLevel) == qualityValue;
    else if (!languageValue.empty())
      current = CurrentLanguage() == languageValue;
    else
      current = store->GetInt(optionKey) == selectedValue;
    Debug::Log(current ? kOptionSelectedLog : kOptionNotSelectedLog);
    const Ref<Selectable> own = GetComponent<Selectable>();
    ColorBlock colors = own->colors;
    colors.normalColor = current ? selectedColour : normalColour;
    // The keys' focus brightens the option it rests on, and the current one stays golden under it.
    colors.highlightedColor = current ? Color::Lerp(selectedColour, Color::white, 0.4f) : authoredHighlight;
    own->colors = colors;
  }

  virtual void ChooseDisplayPreset(int preset) {
    PlayerPrefs::SetInt(kDisplayPreset, preset);
    menu->ApplyDisplayPreset();
    RefreshAll();
  }

  virtual ~PersistedOptionSelector() = default;

 private:
  /// The language the text table will show: the first, English, when none is chosen.
  std::string CurrentLanguage() const {
    const std::string chosen = store->GetString(std::string(names::Language));
    return chosen.empty() ? std::string(names::LanguageIds[0]) : chosen;
  }

  Color authoredHighlight = Color::white;
};

/// Hides its object below a quality level.
class PrefsGatedDeactivator : public MonoBehaviour {
 public:
  int minimumQuality = 0;

  virtual void Start() {
    if (PlayerPrefs::GetInt(names::QualityLevel) < minimumQuality) gameObject()->SetActive(false);
  }

  virtual ~PrefsGatedDeactivator() = default;
};

/// Writes one preference, by default the quality level 1.
class PreferenceIntWriter : public MonoBehaviour {
 public:
  std::string key = std::string(names::QualityLevel);
  int value = 1;

  virtual void Write() { PlayerPrefs::SetInt(key, value); }

  virtual ~PreferenceIntWriter() = default;
};

}  // namespace state

COMPONENT(state::MainMenuOptions,
          FIELDS(shownWithProgress, hiddenWithProgress, freshPanel, finishedPanel, inProgressPanel,
                 hiddenWithProgressB, store, startDelay, startTimer),
          OPERATIONS(RefreshPanels, Quit, SetLanguage, OpenPlayPanel, StartStep, EraseProgress,
                     ApplyDisplayPreset, OpenWebPage));
COMPONENT(state::PersistedOptionSelector,
          FIELDS(optionKey, unlockKey, selectedValue, qualityValue, normalColour, selectedColour, menu, store,
                 displayPresetOption, toggleState, onMarker, unlockedObjectA, unlockedObjectB, selectable,
                 clickEffect, languageValue),
          OPERATIONS(RefreshUnlock, SetUnlocked, RefreshMarker, Choose, RefreshAll, RefreshHighlight,
                     ChooseDisplayPreset));
COMPONENT(state::PrefsGatedDeactivator, FIELDS(minimumQuality));
COMPONENT(state::PreferenceIntWriter, FIELDS(key, value), OPERATIONS(Write));
