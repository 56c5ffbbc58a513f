// A scene dressed for the story stage: the stage-two scenery, and the music of both players by stage.

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "presentation/music/music_crossfader.h"
#include "story/story_links.h"

namespace story {

/// At stage 2 it shows the stage-two objects and texture; at every stage it then tells the main camera's
/// stage script, which chooses the music. ApplyStageMusic sets the clips of both music players for the
/// stage and restarts them.
class StageSceneSetup : public MonoBehaviour {
 public:
  Ref<GameObject> texturedObject;  ///< may be unset
  Ref<Texture> stageTwoTexture;
  Ref<AudioClip> musicAStage0;
  Ref<AudioClip> musicAStage1;
  Ref<AudioClip> musicBStage0;
  Ref<AudioClip> musicBStage1;
  Ref<AudioClip> musicBStage2;
  Ref<GameObject> stageTwoObjectA;  ///< may be unset
  Ref<GameObject> stageTwoObjectB;  ///< shown only together with stageTwoObjectA
  Ref<player::PlayerController> player;

  void Awake() { player = FindPlayer(); }

  void Start() { StartCoroutine(StageIntro()); }

  Coroutine StageIntro() {
    if (Stage() == 2) {
      if (stageTwoObjectA) {
        stageTwoObjectA->SetActive(true);
        if (stageTwoObjectB) stageTwoObjectB->SetActive(true);
      }
      if (texturedObject)
        texturedObject->GetComponent<Renderer>()->material()->SetMainTexture(stageTwoTexture);
    }
    co_await WaitForSeconds(0.05f);
    Camera::main()->GetComponent(names::CameraScriptName)->SendMessage(names::CameraMusicMessage);
  }

  /// Any other stage keeps the clips the players hold, and restarts them all the same.
  void ApplyStageMusic() {
    if (Stage() == 0) {
      Music(names::MusicObjectA)->clip = musicAStage0;
      Music(names::MusicObjectB)->clip = musicBStage0;
    } else if (Stage() == 1) {
      Music(names::MusicObjectA)->clip = musicAStage1;
      Music(names::MusicObjectB)->clip = musicBStage1;
    } else if (Stage() == 2) {
      Music(names::MusicObjectA)->clip = nullptr;
      Music(names::MusicObjectB)->clip = musicBStage2;
    }
    RestartMusic();
  }

  void RestartMusic() {
    Music(names::MusicObjectA)->RestartClip();
    Music(names::MusicObjectB)->RestartClip();
  }

 private:
  int Stage() { return player->store->GetInt(std::string(names::GameMode)); }
  static Ref<presentation::MusicCrossfader> Music(std::string_view object) {
    return GameObject::Find(object)->GetComponent<presentation::MusicCrossfader>();
  }

  friend Binding<StageSceneSetup>;
};

}  // namespace story

COMPONENT(story::StageSceneSetup,
          FIELDS(texturedObject, stageTwoTexture, musicAStage0, musicAStage1, musicBStage0, musicBStage1,
                 musicBStage2, stageTwoObjectA, stageTwoObjectB, player),
          OPERATIONS(StageIntro, ApplyStageMusic, RestartMusic));
