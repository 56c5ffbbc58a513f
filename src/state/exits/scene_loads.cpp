// Loading, switching and fading scenes beside the exit door: the legacy screen fader, the end-of-fade
// entry points, a level's companion scenes, the hand-over between additive scenes and the fall reset.

#include "engine/audio/audio_source.h"
#include "engine/platform/debug.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "input/control_prompts.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"

namespace state {

namespace {

using player::FindPlayer;

}  // namespace

/// A full-screen texture that fades the scene in at start and, once fadingIn is cleared, fades out with
/// the music and loads its target, or the repeat scene once the target has been visited.
class ScreenFader : public MonoBehaviour {
 public:
  static constexpr std::string_view TargetVisitedKey = "FaderTargetVisited";

  bool fadingIn = false;
  Ref<GameObject> extraSoundObject;
  int rate = 40;
  std::string targetScene;
  Ref<player::PlayerController> player;

  void Start() {
    const Ref<GUITexture> texture = GetComponent<GUITexture>();
    Color c = texture->color;
    c.a = 1.0f;
    texture->color = c;
    player = FindPlayer();
    Camera::main()->GetComponent<AudioSource>()->SetVolume(0);
  }

  void Update() {
    const float dt = Time::deltaTime();
    const float k = float(rate) * 1.2f;
    const Ref<GUITexture> texture = GetComponent<GUITexture>();
    const Ref<AudioSource> music = Camera::main()->GetComponent<AudioSource>();
    Color c = texture->color;
    if (fadingIn) {
      music->SetVolume(music->volume() + (1 - music->volume()) / 50 * dt * k);
      if (c.a > 0) {
        c.a += dt * -k * 0.01f;
        texture->color = c;
      }
      return;
    }
    music->SetVolume(music->volume() + (0 - music->volume()) / 50 * dt * k);
    const Ref<AudioSource> extra = extraSoundObject->GetComponent<AudioSource>();
    extra->SetVolume(extra->volume() + (0 - extra->volume()) / 50 * dt * k);
    c.a += dt * k * 0.003f;
    texture->color = c;
    if (c.a > 0.9f) {
      if (player->store->GetInt(std::string(TargetVisitedKey)) == 1) {
        SceneManager::LoadScene(names::FaderRepeatScene);
      } else {
        SceneManager::LoadScene(targetScene);
        player->store->SetInt(std::string(TargetVisitedKey), 1);
      }
    }
  }
};

/// Entry points for the end of a fade sequence: the listener's volume, resumed time and a scene chosen by
/// a progress value.
class SceneExitFader : public MonoBehaviour {
 public:
  static constexpr std::string_view ResumedKey = "FaderResumed";

  std::string sceneIfMatched;
  std::string conditionKey;
  int conditionValue = 0;
  std::string sceneOtherwise;
  Ref<ProgressStore> store;

  void Start() {
    if (Ref<GameObject> storeObject = GameObject::Find(names::StoreObject))
      store = storeObject->GetComponent<ProgressStore>();
  }

  void RestoreListenerVolume() { AudioListener::SetVolume(1.0f); }

  void ResumeTime() {
    store->SetInt(std::string(ResumedKey), 1);
    Time::SetTimeScale(1.0f);
  }

  void LoadChosenScene() {
    if (conditionKey.empty() || store->GetInt(conditionKey) == conditionValue)
      SceneManager::LoadScene(sceneIfMatched);
    else
      SceneManager::LoadScene(sceneOtherwise);
  }
};

/// Loads the current level's companion scenes additively, once for each single-mode load.
class SceneLoadTrigger : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  int levelIndex = 0;  ///< 1 to 8
  List<std::string> sceneList;

  void Start() {
    player = FindPlayer();
    const Ref<SceneExitDoor> door = player->overlay;
    if (door->levelScenesLoaded) {
      SetEnabled(false);
      return;
    }
    door->levelScenesLoaded = true;
    const int k = levelIndex;
    if (k >= 1 && k <= 8) {
      sceneList = player->controlPrompts->sceneLists[k - 1];
      door->overlayColour = player->controlPrompts->sceneListColors[k - 1];
    }
    if (k != 0) {
      for (const std::string& name : sceneList)
        if (name != door->targetScene) SceneManager::LoadScene(name, LoadSceneMode::Additive);
    }
    SetEnabled(false);
  }
};

/// In an additively loaded scene: unloads the scene the player came from and makes this scene's content
/// live once the old scene is gone.
class AdditiveSceneSwitcher : public MonoBehaviour {
 public:
  static constexpr std::string_view SwitchLog = " switches scenes";
  static constexpr std::string_view UnloadLog = " unloads a scene";

  Ref<player::PlayerController> player;
  Ref<GameObject> contentRoot;

  void Start() {
    Debug::Log(SceneManager::GetActiveScene().name() + std::string(SwitchLog));
    player = FindPlayer();
    if (SceneManager::GetSceneByName(player->fallSceneName).IsValid()) {
      if (Ref<GameObject> old = GameObject::Find(player->fallSceneName)) old->SetActive(false);
      UnloadActiveScene();
    }
    if (transform()->childCount() > 0) contentRoot = transform()->GetChild(0)->gameObject();
    if (!contentRoot) return;
    if (contentRoot->name() == player->overlay->targetScene) {
      ActivateTargetScene();
    } else {
      Debug::Log(SceneManager::GetActiveScene().name() + std::string(UnloadLog));
      SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName(contentRoot->name()));
    }
  }

  void Update() {
    if (GameObject::Find(player->fallSceneName) || !contentRoot) return;
    if (contentRoot->name() == player->overlay->targetScene) {
      player->SetAnimatorFlag(true);
      contentRoot->SetActive(true);
      contentRoot->transform()->SetParent(nullptr);
      SetEnabled(false);
    }
  }

  void UnloadActiveScene() {
    Debug::Log(SceneManager::GetActiveScene().name() + std::string(UnloadLog));
    SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
  }

  void ActivateTargetScene() {
    SceneManager::SetActiveScene(SceneManager::GetSceneByName(player->overlay->targetScene));
  }
};

/// Pulls its object and the player back up while the object lies below the fall line, and switches off
/// once only the player is below it.
class FallReset : public MonoBehaviour {
 public:
  static constexpr float FallLine = -4.152663f;

  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    player->store->SetInt(std::string(names::GameMode), 0);
    GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>()->SetPitch(0);
  }

  void Update() {
    if (transform()->position().y < FallLine) {
      transform()->Translate(0, 0.01f, 0);
      player->transform()->Translate(0, 0.01f, 0);
      player->facing = -1.0f;
    } else if (player->transform()->position().y < FallLine) {
      gameObject()->SetActive(false);
    }
  }
};

}  // namespace state

COMPONENT(state::ScreenFader, FIELDS(fadingIn, extraSoundObject, rate, targetScene, player));
COMPONENT(state::SceneExitFader, FIELDS(sceneIfMatched, conditionKey, conditionValue, sceneOtherwise, store),
          OPERATIONS(RestoreListenerVolume, ResumeTime, LoadChosenScene));
COMPONENT(state::SceneLoadTrigger, FIELDS(player, levelIndex, sceneList));
COMPONENT(state::AdditiveSceneSwitcher, FIELDS(player, contentRoot),
          OPERATIONS(UnloadActiveScene, ActivateTargetScene));
COMPONENT(state::FallReset, FIELDS(player));
