// A place from which the player leaves for another scene, and the new-game start.

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/platform/debug.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"

namespace state {

/// Fires when the player walks in, when the player uses its prompt, or by itself; once the overlay is
/// clear enough and its delay has passed it sets the door up for the exit, keeps the player across the
/// load, switches the music, writes its progress flags and starts the door's fade-out. A trigger that
/// starts the game first runs the new-game start.
class ExitTrigger : public MonoBehaviour {
 public:
  static constexpr std::string_view BlankText = "";
  static constexpr std::string_view DefaultTargetScene = "DefaultTargetScene";
  static constexpr std::string_view ResumeHiddenObject = "ResumeHiddenObject";
  static constexpr std::string_view PromptIconName = "PromptIconName";
  static constexpr std::string_view FinishRemovedObject = "FinishRemovedObject";
  static constexpr std::string_view DelayedExitName = "DelayedExitName";
  static constexpr std::string_view ResumeLog = "Resuming a held exit.";
  /// The two flags an exit can set are the roaming creatures' keys: they let them roam, and one loose.
  static constexpr std::string_view ExitFlagA = names::RoamersActive;
  static constexpr std::string_view ExitFlagB = names::RoamerLoose;
  static constexpr std::string_view PositionCounter = "PositionCounter";
  static constexpr std::string_view PositionSeparator = "_";

  bool startsGame = false;
  bool wipeOnStart = false;
  bool playerFirstStart = false;
  Vector3 entryPosition{-0.22637f, 2.286f, 9.0f};
  std::string targetScene{DefaultTargetScene};
  bool singleSceneLoad = false;
  bool automatic = false;
  bool setEntryPosition = true;
  Ref<SceneExitDoor> door;
  Ref<player::PlayerController> player;
  Ref<GameObject> playerObject;
  Ref<GameObject> overlayObject;
  float width = 0, height = 0, left = 0, right = 0, top = 0, bottom = 0;
  bool activated = false;
  bool setupDone = false;
  bool playMusicB = false;
  Ref<AudioClip> musicClipB;
  Ref<GameObject> musicObjectB;
  Ref<presentation::MusicCrossfader> musicB;
  bool resumed = false;
  bool faceLeft = false;
  bool removeFinishObject = false;
  bool musicHandover = false;
  std::string handoverGateKey{BlankText};
  int handoverGateValue = 1;
  Ref<GameObject> musicObjectA;
  Ref<presentation::MusicCrossfader> musicA;
  bool playMusicA = false;
  bool musicAImmediate = false;
  std::string musicGateKey{BlankText};
  int musicGateValue = 0;
  bool ignoreModeTwo = false;
  float musicAVolume = 0;
  bool playMusicAOnce = false;
  std::string onceKey;
  Ref<AudioClip> musicClipA;
  bool showPrompt = false;
  bool doorRemoveCompanion = false;
  bool doorBringCompanion = false;
  bool doorLeaveCompanion = false;
  Ref<GameObject> promptHolder;
  Ref<GameObject> promptIcon;
  bool promptShown = false;
  bool setExitFlagA = false;
  bool setExitFlagB = false;
  float exitFadeSpeed = 0;
  float exitDelay = 0;
  float timer = 0;
  float fireDelay = 0;
  Vector3 screenCorner;
  bool doorRemoveNamedObject = false;
  float clickRadius = 1.0f;
  Ref<GameObject> resumeHiddenObject;
  bool pushOutward = true;
  bool attachmentOff = false;
  bool attachmentOn = false;
  bool standing = false;
  bool holdRequested = false;
  bool hold = false;
  float pushDistance = 0;
  bool keepOwnClip = false;
  int modeAtStart = 0;
  Ref<AudioClip> arrivalClip;
  bool once = false;
  bool showCompanionVisual = false;
  bool introFade = false;
  bool visitOnce = false;
  bool resetPlayer = false;
  bool skinOn = false;
  bool skinOff = false;
  int side = 0;
  bool startMusicB = false;
  bool doorPlayArrivalSound = false;
  Ref<AudioClip> doorArrivalSound;
  /// The set-up has run and its finish step is still owed: it runs in the first frame whose overlay
  /// alpha is above 0.3, even when a fade jumps past 0.4 or the player has left the trigger.
  bool finishOwed = false;

  void Awake() {
    overlayObject = GameObject::Find(names::OverlayObject);
    door = overlayObject->GetComponent(names::OverlayScriptName).As<SceneExitDoor>();
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    player->applyDebugProgress = playerFirstStart;
    player->controlsEnabled = true;
    musicObjectB = GameObject::Find(names::MusicObjectB);
    musicB = musicObjectB->GetComponent<presentation::MusicCrossfader>();
    musicObjectA = GameObject::Find(names::MusicObjectA);
    musicA = musicObjectA->GetComponent<presentation::MusicCrossfader>();
    resumeHiddenObject = GameObject::Find(ResumeHiddenObject);
    modeAtStart = Store()->GetInt(std::string(names::GameMode));
    if (resumed) setEntryPosition = false;
    const float playerX = playerObject->transform()->position().x;
    if ((side == -1 && playerX > 0) || (side == 1 && playerX < 0)) Destroy(gameObject());
    if (modeAtStart == 1 && !keepOwnClip) musicClipA = player->altMusicClip;
    if (promptHolder) {
      if (!promptIcon) promptIcon = GameObject::Find(PromptIconName);
      promptHolder->SetActive(false);
    }
    if (entryPosition.y == 0) entryPosition.y = 0.05f;
    if (startsGame) StartNewGame();
    pushDistance = 4.0f;
  }

  void Start() {
    holdRequested = false;
    const Vector3 scale = transform()->localScale();
    const Vector3 p = transform()->position();
    width = scale.x;
    height = scale.y;
    left = p.x - width * 0.5f;
    right = p.x + width * 0.5f;
    top = p.y + height * 0.5f;
    bottom = p.y - height * 0.5f;
    if (name() == DelayedExitName) door->fadeOutDelay = exitDelay;
    if (activated) {
      SetUpExit();
      FinishExit();
    }
    if (pushOutward) PushOutward();
  }

  void Update() {
    const Ref<ProgressStore> store = Store();
    if (automatic) {
      activated = true;
      targetScene = store->GetString(std::string(names::ResumeScene));
      door->targetScene = targetScene;
      resumed = store->GetInt(std::string(names::ResumeHeld)) == 1;
      if (resumed) Debug::Log(ResumeLog);
    }

    if (player->lastTriggerObject == gameObject()) {
      if (showPrompt) {
        standing = true;
        if (promptHolder && !promptShown) {
          promptHolder->SetActive(true);
          promptIcon->GetComponent<Renderer>()->SetEnabled(true);
          promptIcon->GetComponent<Animation>()->Play();
          promptShown = true;
        }
      } else {
        activated = true;
      }
    } else if (!automatic) {
      activated = false;
      setupDone = false;
    }

    if (standing) {
      // The use button fires the trigger only: the set-up configures the door and then starts its fade.
      if (player->inputState->interact) {
        activated = true;
        PlayPromptSound();
      }
      const Vector3 pointer = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
      const Vector3 h = promptHolder->transform()->position();
      const float r = clickRadius;
      if (pointer.x <= h.x - r || pointer.x >= h.x + r || pointer.y >= h.y + r || pointer.y <= h.y - r) {
        ShowPromptNormal();
      } else {
        ShowPromptHighlight();
        if (Input::GetMouseButtonDown(0)) {
          PlayPromptSound();
          Activate();
        }
      }
    }

    if (activated) RunExitSequence();
    if (finishOwed && Alpha() > 0.3f) Finish();
  }

  void OnTriggerExit(Ref<Collider>) { Leave(); }

  void Activate() {
    if (!player->idleMode) activated = true;
  }

  void Leave() {
    standing = false;
    if (promptHolder) {
      ShowPromptNormal();
      promptIcon->GetComponent<Animation>()->Play(names::PromptHideClip);
      promptShown = false;
    }
  }

  void SetUpExit() {
    if (once && setupDone) return;
    const Ref<ProgressStore> store = Store();
    playerObject->transform()->SetParent(nullptr);
    DontDestroyOnLoad(playerObject);
    if (setEntryPosition)
      player->entryPosition = automatic ? playerObject->transform()->position() : entryPosition;
    door->fadeSpeed = exitFadeSpeed != 0 ? exitFadeSpeed * 1.5f : door->defaultExitSpeed;
    door->fadeInDelay = singleSceneLoad ? 2.0f : 0.0f;
    door->settleOnArrival = setEntryPosition;
    door->targetScene = targetScene;
    if (singleSceneLoad) {
      door->transform()->SetAsLastSibling();
      door->secondaryGraphic->transform()->SetAsLastSibling();
    } else {
      door->secondaryGraphic->transform()->SetAsFirstSibling();
      door->transform()->SetAsFirstSibling();
    }
    door->singleSceneLoad = singleSceneLoad;
    if (!visitOnce) {
      door->keepLockedOnArrival = introFade;
    } else if (store->GetInt(VisitedKey()) != 1) {
      door->keepLockedOnArrival = introFade;
      store->SetInt(VisitedKey(), 1);
    }
    overlayObject->GetComponent<Image>()->SetEnabled(true);
    if (startMusicB) {
      const Ref<AudioSource> source = musicObjectB->GetComponent<AudioSource>();
      if (!source->isPlaying()) source->Play();
    }
    if (promptHolder) {
      ShowPromptNormal();
      promptIcon->GetComponent<Animation>()->Play(names::PromptHideClip);
    }
    if (faceLeft) player->facing = -1.0f;
    if (GatePasses(handoverGateKey, handoverGateValue)) player->altMusicActive = musicHandover;
    door->removeNamedObject = doorRemoveNamedObject;
    door->holdPlayer = resumed;
    player->SwapLinkedStateFlags();
    player->SetHealthIconsFlag(resumed);
    player->SetPanelFlag(resumed);
    player->SetHudObjectHidden(resumed);
    player->SetInventoryParentFlag(resumed);
    if (resumed && resumeHiddenObject) resumeHiddenObject->SetActive(false);
    const bool musicAllowed = player->knobSolution != 2 || ignoreModeTwo;
    if (playMusicB && musicAllowed) musicB->PlayClip(musicClipB, false, false);
    if (playMusicA && GatePasses(musicGateKey, musicGateValue) && musicAllowed)
      musicA->PlayClip(musicClipA, false, musicAImmediate);
    if (playMusicAOnce && store->GetInt(onceKey) != 1) {
      musicA->PlayClip(musicClipA, false, false);
      store->SetInt(onceKey, 1);
    }
    player->lastTriggerObject = playerObject;
    door->fadingIn = false;
    if (setExitFlagA) store->SetInt(std::string(ExitFlagA), 1);
    if (setExitFlagB) store->SetInt(std::string(ExitFlagB), 1);
    if (musicAVolume != 0) musicA->targetVolume = musicAVolume;
    if (showCompanionVisual) player->startObject->SetActive(true);
    door->removeCompanion = doorRemoveCompanion;
    door->leaveCompanion = doorLeaveCompanion;
    door->bringCompanion = doorBringCompanion;
    ApplyAttachment();
    setupDone = true;
    finishOwed = true;
  }

  void FinishExit() {
    finishOwed = false;
    door->playArrivalSound = doorPlayArrivalSound;
    door->arrivalSound = doorArrivalSound;
    if (resetPlayer) ResetPlayer();
    if (skinOn || skinOff) {
      Store()->SetInt(std::string(names::SkinFlag), skinOn ? 1 : 0);
      SendToVisual(names::SkinRefreshMessage);
    }
    if (removeFinishObject) {
      if (Ref<GameObject> gone = GameObject::Find(FinishRemovedObject)) Destroy(gone);
    }
    if (arrivalClip) {
      const Ref<AudioSource> source = playerObject->GetComponent<AudioSource>();
      if (!source->isPlaying()) source->PlayOneShot(arrivalClip);
    }
  }

  void ApplyAttachment() {
    if (attachmentOff) {
      Store()->SetInt(std::string(names::AttachmentFlag), 0);
      SendToVisual(names::CheckpointMessage);
    }
    if (attachmentOn) {
      Store()->SetInt(std::string(names::AttachmentFlag), 1);
      SendToVisual(names::CheckpointMessage);
    }
  }

  void ShowPromptNormal() {
    SetPromptTexture(player->controlPrompts->controllerInUse ? player->promptNormalController
                                                             : player->promptNormalTouch);
  }

  void ShowPromptHighlight() {
    SetPromptTexture(player->controlPrompts->controllerInUse ? player->promptHighlightController
                                                             : player->promptHighlightTouch);
  }

  void StartNewGame() {
    const Ref<ProgressStore> store = Store();
    if (wipeOnStart) {
      store->Clear();
      PlayerPrefs::DeleteAll();
      PlayerPrefs::SetInt(names::QualityLevel, 2);
    }
    if (targetScene == names::FirstScene && store->GetInt(std::string(names::GameStarted)) != 1) {
      introFade = true;
      exitFadeSpeed = 0.02f;
    }
    store->SetInt(std::string(names::GameStarted), 1);
    const std::string saved = store->GetString(std::string(names::ContinueScene));
    if (saved.empty() || saved == BlankText) store->SetString(std::string(names::ContinueScene), targetScene);
    targetScene = store->GetString(std::string(names::ContinueScene));
  }

  void PushOutward() {
    screenCorner =
        Camera::main()->ScreenToWorldPoint(Vector3(float(Screen::width()), float(Screen::height()), 0));
    const Vector3 p = transform()->position();
    float x = p.x;
    if (x > 5)
      x += pushDistance;
    else if (x < -5)
      x -= pushDistance;
    transform()->SetPosition({x, p.y, p.z});
  }

  void ResetPlayer() { player->ResetForCheckpoint(); }

  void ResetTimer() {
    timer = 0;
    activated = false;
  }

  void ReleaseOnce() {
    if (once) activated = false;
  }

 private:
  Ref<ProgressStore> Store() const { return player->store; }
  float Alpha() const { return overlayObject->GetComponent<Image>()->color.a; }

  void RunExitSequence() {
    player->checkpointArrival = startsGame;
    if (Alpha() >= 0.4f) return;
    if (hold) {
      holdRequested = true;
      return;
    }
    timer += Time::deltaTime();
    if (timer < fireDelay) return;
    SetUpExit();
    if (Alpha() > 0.3f) Finish();
  }

  void Finish() {
    FinishExit();
    if (automatic) gameObject()->SetActive(false);
  }

  bool GatePasses(const std::string& key, int value) const {
    return key == BlankText || Store()->GetInt(key) == value;
  }

  std::string VisitedKey() const {
    return fmt::format("{}{}{}", Store()->GetInt(std::string(PositionCounter)), PositionSeparator,
                       Mathf::Round(transform()->position().x));
  }

  void PlayPromptSound() {
    if (!promptIcon) return;
    if (Ref<AudioSource> sound = promptIcon->GetComponent<AudioSource>()) sound->Play();
  }

  void SetPromptTexture(const Ref<Texture>& texture) {
    promptIcon->GetComponent<Renderer>()->material()->SetMainTexture(texture);
  }

  void SendToVisual(std::string_view message) {
    player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(message);
  }
};

}  // namespace state

COMPONENT(state::ExitTrigger,
          FIELDS(startsGame, wipeOnStart, playerFirstStart, entryPosition, targetScene, singleSceneLoad,
                 automatic, setEntryPosition, door, player, playerObject, overlayObject, width, height, left,
                 right, top, bottom, activated, setupDone, playMusicB, musicClipB, musicObjectB, musicB,
                 resumed, faceLeft, removeFinishObject, musicHandover, handoverGateKey, handoverGateValue,
                 musicObjectA, musicA, playMusicA, musicAImmediate, musicGateKey, musicGateValue,
                 ignoreModeTwo, musicAVolume, playMusicAOnce, onceKey, musicClipA, showPrompt,
                 doorRemoveCompanion, doorBringCompanion, doorLeaveCompanion, promptHolder, promptIcon,
                 promptShown, setExitFlagA, setExitFlagB, exitFadeSpeed, exitDelay, timer, fireDelay,
                 screenCorner, doorRemoveNamedObject, clickRadius, resumeHiddenObject, pushOutward,
                 attachmentOff, attachmentOn, standing, holdRequested, hold, pushDistance, keepOwnClip,
                 modeAtStart, arrivalClip, once, showCompanionVisual, introFade, visitOnce, resetPlayer,
                 skinOn, skinOff, side, startMusicB, doorPlayArrivalSound, doorArrivalSound, finishOwed),
          OPERATIONS(Leave, Activate, SetUpExit, FinishExit, ApplyAttachment, ShowPromptNormal,
                     ShowPromptHighlight, StartNewGame, PushOutward, ResetPlayer, ResetTimer, ReleaseOnce));
