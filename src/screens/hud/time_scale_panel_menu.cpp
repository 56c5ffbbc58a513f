#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace screens {

namespace {

constexpr std::string_view kEventSystemObject = "EventSystem";
/// Where the quit button leaves to: the title and menu.
constexpr std::string_view kQuitTargetScene = "Title";
constexpr std::string_view kResumeLog = "Resume pressed.";
/// The view button's own state on its animator, beside the HUD-hidden bool.
constexpr std::string_view kButtonStateBool = "ButtonStateBool";
/// 1 once the full-screen view has been seen; its leftover object is then cleared away.
constexpr std::string_view kViewDoneKey = "ViewDoneKey";
constexpr std::string_view kViewLeftoverObject = "ViewLeftoverObject";
constexpr std::string_view kLeftoverLog = "The view's leftover was cleared away.";

constexpr float kPausedTimeScale = 1e-17f;  ///< not 0: Update still runs, and nothing divides by zero

}  // namespace

/// One button of the in-game HUD or of the pause panel; the scene wires the button's events to the
/// operation it runs (pause, resume, quit, a full-screen view, a message). A controller presses it: each
/// frame the InputState flag named by inputFlagName clicks it while held and releases it when let go.
/// Its icon shows a controller variant while a controller is in use, and it can stay hidden until a
/// progress flag is set.
class TimeScalePanelMenu : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool pressedByInput = false;
  Ref<GameObject> viewPrefab;
  Ref<GameObject> pausePanel;
  Ref<GameObject> restorableObject;  ///< hidden by a pause, given its old state back on resume
  Ref<GameObject> hudObjectA;
  Ref<GameObject> hudObjectB;
  Ref<GameObject> viewButton;
  Ref<GameObject> closeTargetA;
  Ref<GameObject> closeTargetB;
  bool held = false;          ///< the flag held the button on the last frame, or the pause is open
  std::string inputFlagName;  ///< empty: no controller binding
  Ref<AudioClip> clickClip;
  Ref<Sprite> controllerSprite;
  Ref<Sprite> originalSprite;
  std::string requiredKey;  ///< when set and not 1, the button hides itself at start
  Ref<EventSystem> eventSystem;
  bool restorableWasActive = false;
  /// The message buttons reach the script receiverScript on the object named messageTargetName with one
  /// of two messages. Scenes set them; unset, the buttons send nothing.
  std::string messageTargetName;
  std::string receiverScript;
  std::string receiverMessageA;
  std::string receiverMessageB;
  Ref<GameObject> messageTarget;
  Ref<Component> messageReceiver;
  Ref<AudioSource> clickSource;
  float leaveElapsed = 0;  ///< seconds since the leave was armed
  bool leaveArmed = false;
  float leaveDelay = 0.5f;  ///< seconds
  /// Presses also while the player shows the held item: the walk and pause buttons must not go dead
  /// for the seconds after a throw.
  bool pressWhileItemShown = false;

  virtual void Awake() { RememberSprite(); }

  virtual void Start() {
    if (const Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject))
      player = playerObject->GetComponent<player::PlayerController>();
    if (!requiredKey.empty() && player->store->GetInt(requiredKey) != 1) gameObject()->SetActive(false);
    eventSystem = GameObject::Find(kEventSystemObject)->GetComponent<EventSystem>();
    RefreshSprite();
  }

  virtual void SendReceiverMessageA() { SendReceiverMessage(receiverMessageA); }
  virtual void SendReceiverMessageB() { SendReceiverMessage(receiverMessageB); }

  virtual void Update() {
    if (!inputFlagName.empty()) {
      if (player->inputState->FlagNamed(inputFlagName)) {
        PressFromInput();
        held = true;
      } else if (!player->inputState->FlagNamed(inputFlagName) && held) {
        ReleaseFromInput();
      }
    }
    UpdateLeave();
  }

  /// A controller's click, sent in every frame the flag is held.
  virtual void PressFromInput() {
    if (player->overlayObject->GetComponent<Image>()->enabled()) return;
    if (player->idleMode && !pressWhileItemShown) return;
    if (!player->controlsEnabled && !player->scriptedControl && !player->isPaused) return;
    if (player->levelInputBlock) return;
    pressedByInput = true;
    if (!GetComponent<Button>()) return;
    ExecuteEvents::Execute(gameObject(), PointerEventData(EventSystem::current()),
                           ExecuteEvents::pointerClickHandler);
    const ColorBlock colors = GetComponent<Button>()->colors;
    if (const Ref<Image> image = GetComponent<Image>())
      image->color = colors.pressedColor;
    else if (const Ref<Text> text = GetComponent<Text>())
      text->color = colors.pressedColor;
  }

  virtual void PlayClickSound() { clickSource->PlayOneShot(clickClip); }

  virtual void ReleaseFromInput() {
    if (GetComponent<Button>()) {
      ExecuteEvents::Execute(gameObject(), PointerEventData(EventSystem::current()),
                             ExecuteEvents::pointerUpHandler);
      const ColorBlock colors = GetComponent<Button>()->colors;
      if (const Ref<Image> image = GetComponent<Image>())
        image->color = colors.normalColor;
      else if (const Ref<Text> text = GetComponent<Text>())
        text->color = colors.highlightedColor;
    }
    held = false;
    pressedByInput = false;
  }

  /// Opens the full-screen view built from viewPrefab, under the scene's root, with the HUD hidden.
  virtual void OpenSpawnedView() {
    if (player->levelInputBlock) return;
    if (!player->scriptedControl && !(player->controlsEnabled && player->isGrounded)) return;
    player->hudExtraObject->SetActive(false);
    GetComponent<Animator>()->SetBool(kButtonStateBool, false);
    const Ref<state::ProgressStore> store = player->store;
    const std::string scene = state::CurrentSceneName(store);
    store->SetString(std::string(names::ResumeScene), scene);
    store->SetInt(std::string(names::ResumeHeld), player->scriptedControl ? 1 : 0);
    if (store->GetInt(std::string(kViewDoneKey)) == 1) {
      if (const Ref<GameObject> leftover = GameObject::Find(kViewLeftoverObject)) {
        Destroy(leftover);
        Debug::Log(kLeftoverLog);
      }
    }
    const Ref<GameObject> view = Instantiate(viewPrefab, Vector3::zero, Quaternion::identity);
    view->transform()->SetParent(state::SceneRoot(store)->transform());
    viewButton->GetComponent<TimeScalePanelMenu>()->RefreshSprite();
    player->SetControlsLocked(true);
    player->transform()->SetParent(Ref<Transform>());
    pressedByInput = false;
    pausePanel->SetActive(false);
    player->SetPanelFlag(true);
    player->SetHealthIconsFlag(true);
    player->SetInventoryParentFlag(true);
    player->SetStartObjectFlag(true);
    viewButton->SetActive(true);
    SetHudHidden(true);
    restorableObject->SetActive(false);
  }

  virtual void RememberSprite() {
    const Ref<Image> image = GetComponent<Image>();
    if (image && image->sprite) originalSprite = image->sprite;
  }

  /// The controller icon while a controller is in use and one is set, the remembered icon otherwise.
  virtual void RefreshSprite() {
    const Ref<Image> image = GetComponent<Image>();
    if (!image) return;
    if (!originalSprite) RememberSprite();
    const Ref<input::ControlPrompts> prompts = player->gameObject()->GetComponent<input::ControlPrompts>();
    image->sprite = prompts->controllerInUse && controllerSprite ? controllerSprite : originalSprite;
  }

  virtual void Pause() {
    if (player->isPaused || player->levelInputBlock || !player->controlsEnabled || player->scriptedControl)
      return;
    if (player->overlayObject->GetComponent<Image>()->enabled()) return;
    held = true;
    restorableWasActive = restorableObject->activeSelf();
    pausePanel->SetActive(true);
    hudObjectB->SetActive(false);
    hudObjectA->SetActive(false);
    player->SetControlsLockedKeepRaycasts(true);
    player->isPaused = true;
    Time::SetTimeScale(kPausedTimeScale);
    restorableObject->SetActive(false);
    player->SetInventoryParentFlag(true);
    gameObject()->SetActive(false);
  }

  virtual void Resume() {
    Debug::Log(kResumeLog);
    if (Time::timeScale() == 1.0f) return;
    Time::SetTimeScale(1);
    player->isPaused = false;
    player->UnlockControls();
    restorableObject->SetActive(restorableWasActive);
    held = false;
    hudObjectB->SetActive(true);
    hudObjectA->SetActive(true);
    gameObject()->SetActive(true);
  }

  virtual void ClearSelection() { eventSystem->SetSelectedGameObject({}); }

  virtual void ArmLeave() { leaveArmed = true; }

  /// Once armed, runs the game at full speed and leaves for the menu after leaveDelay seconds.
  virtual void UpdateLeave() {
    if (!leaveArmed) return;
    Time::SetTimeScale(1);
    leaveElapsed += Time::deltaTime();
    if (leaveElapsed >= leaveDelay) player->LoadSceneAndLeave(std::string(kQuitTargetScene));
  }

  virtual void SendPointerUp() {
    ExecuteEvents::Execute(gameObject(), PointerEventData(EventSystem::current()),
                           ExecuteEvents::pointerUpHandler);
  }

  virtual void SetHudHidden(bool hidden) {
    GetComponent<Animator>()->SetBool(names::HudShowBool, hidden);
    if (closeTargetA->activeSelf() || closeTargetB->activeSelf()) {
      closeTargetA->SetActive(false);
      closeTargetB->SetActive(false);
    }
  }

  virtual Ref<GameObject> SpawnAtPlayer(Ref<GameObject> prefab) {
    return Instantiate(prefab, player->transform()->position(), Quaternion::identity);
  }

  virtual ~TimeScalePanelMenu() = default;

 private:
  void SendReceiverMessage(std::string_view message) {
    if (receiverScript.empty()) return;
    messageTarget = GameObject::Find(messageTargetName);
    messageReceiver = messageTarget->GetComponent(receiverScript);
    messageReceiver->SendMessage(message);
  }
};

}  // namespace screens

COMPONENT(screens::TimeScalePanelMenu,
          FIELDS(player, pressedByInput, viewPrefab, pausePanel, restorableObject, hudObjectA, hudObjectB,
                 viewButton, closeTargetA, closeTargetB, held, inputFlagName, clickClip, controllerSprite,
                 originalSprite, requiredKey, eventSystem, restorableWasActive, messageTargetName,
                 receiverScript, receiverMessageA, receiverMessageB, messageTarget, messageReceiver,
                 clickSource, leaveElapsed, leaveArmed, leaveDelay, pressWhileItemShown),
          OPERATIONS(SendReceiverMessageA, SendReceiverMessageB, PressFromInput, PlayClickSound,
                     ReleaseFromInput, OpenSpawnedView, RememberSprite, RefreshSprite, Pause, Resume,
                     ClearSelection, ArmLeave, UpdateLeave, SendPointerUp, SetHudHidden, SpawnAtPlayer));
