// Game time: a scene's own time scale, and the frame-rate read-out of test builds.

#include <fmt/format.h>

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace state {

/// The resume side of the pause panel: once unblocked by the panel's resume control it waits until both
/// pause buttons are let go, then gives the controls back, lets time run and removes the panel.
class PauseController : public MonoBehaviour {
 public:
  static constexpr std::string_view PauseMenuObject = "PauseMenuObject";
  static constexpr std::string_view PauseExitScene = "PauseExitScene";

  Ref<player::PlayerController> player;
  bool blocked = true;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (blocked) return;
    if (player->inputState->interact || player->inputState->jump) return;
    player->isPaused = false;
    player->UnlockControls();
    Time::SetTimeScale(1.0f);
    Destroy(GameObject::Find(PauseMenuObject));
  }

  void Unblock() { blocked = false; }

  void QuitToScene() {
    Time::SetTimeScale(1.0f);
    player->LoadSceneAndLeave(std::string(PauseExitScene));
  }
};

class TimeScaleSetter : public MonoBehaviour {
 public:
  float timeScale = 0.3f;

  void Start() { Time::SetTimeScale(timeScale); }
};

/// The average frame rate over half-second intervals and the active controller's name, on a UI text.
/// It stays only in debug builds or while the player's debug preset is set, unless kept on purpose.
/// The rate follows the time scale, so a paused game reads nearly 0.
class FrameRateMeter : public MonoBehaviour {
 public:
  static constexpr std::string_view FrameRateFormat = "{:.0f}";
  static constexpr std::string_view FrameRateSeparator = " fps  ";
  static constexpr std::string_view DebugTag = "DebugTag";

  float interval = 0.5f;  ///< seconds
  float accumulatedRate = 0;
  int frames = 0;
  float timeLeft = 0;  ///< seconds
  float lastAverage = 0;
  float elapsed = 0;  ///< seconds
  Ref<player::PlayerController> player;
  bool keepInRelease = false;
  bool debugPreset = false;  ///< the player starts with the debug preset

  void Awake() {
    if (Ref<GameObject> object = GameObject::Find(names::PlayerObject))
      player = object->GetComponent<player::PlayerController>();
    // Read before any start-up: the player's own clears the flag once it has written the preset.
    debugPreset = player && player->applyDebugProgress;
  }

  void Start() {
    const Ref<Text> text = GetComponent<Text>();
    if (debugPreset || Debug::isDebugBuild) {
      timeLeft = interval;
      if (text) text->color.a = 0.3f;
      return;
    }
    if (keepInRelease) return;
    Destroy(gameObject());
    if (text) text->SetEnabled(false);
  }

  void Update() {
    timeLeft -= Time::deltaTime();
    accumulatedRate += Time::timeScale() / Time::deltaTime();
    ++frames;
    if (timeLeft <= 0) {
      lastAverage = accumulatedRate / float(frames);
      if (const Ref<Text> text = GetComponent<Text>())
        text->SetText(fmt::format(fmt::runtime(FrameRateFormat), lastAverage) +
                      std::string(FrameRateSeparator) + player->controlPrompts->lastDeviceName);
      timeLeft = interval;
      accumulatedRate = 0;
      frames = 0;
    }
    elapsed += Time::deltaTime();
  }

  /// Hides every object that carries the debug tag.
  void DeactivateTagged() {
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(DebugTag))
      object->SetActive(false);
  }
};

}  // namespace state

COMPONENT(state::PauseController, FIELDS(player, blocked), OPERATIONS(Unblock, QuitToScene));
COMPONENT(state::TimeScaleSetter, FIELDS(timeScale));
COMPONENT(state::FrameRateMeter,
          FIELDS(interval, accumulatedRate, frames, timeLeft, lastAverage, elapsed, player, keepInRelease),
          OPERATIONS(DeactivateTagged));
