// A scene dressed for the second story stage, and its drifting scenery turning with the set piece.

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "state/conversation/level_controller.h"
#include "story/story_links.h"

namespace story {

namespace {
/// The scenery script that turns its object, and its rate in degrees a reference frame.
constexpr std::string_view DriftScript = "TumblingProp";
constexpr std::string_view DriftRate = "rate";
}  // namespace

/// Outside stage 2 it only removes the stage-2 object. In stage 2 it hides its own renderer and gives
/// the level object's conversation the stage-two set piece: lists emptied, the stage's clip in every cue,
/// its page action out of reach and the stage-two name, under which the controller finds its keys. Every
/// frame its drift turns one way during a set piece and the other way otherwise.
class SceneStateApplier : public MonoBehaviour {
 public:
  static constexpr std::string_view StageTwoObject = "StageTwoObject";
  static constexpr std::string_view StageTwoLevelName = "StageTwoLevelName";

  Ref<player::PlayerController> player;
  Ref<Component> drift;  ///< the TumblingProp on the own object (once called DriftMotion)
  int setPieceSpeed = -3;
  int normalSpeed = 3;
  Ref<GameObject> levelObject;  ///< optional
  Ref<AudioClip> stageClip;
  Ref<AudioClip> stageClipB;

  void Start() {
    player = FindPlayer();
    drift = GetComponent(DriftScript);
    if (player->store->GetInt(std::string(names::GameMode)) != 2) {
      if (const Ref<GameObject> stageTwo = GameObject::Find(StageTwoObject)) Destroy(stageTwo);
      return;
    }
    GetComponent<Renderer>()->SetEnabled(false);
    if (!levelObject) return;
    const Ref<state::LevelController> level = levelObject->GetComponent<state::LevelController>();
    level->finishAfterEnd = false;
    level->clipA = stageClip;
    level->splitPage = 0;
    level->handOverPage = 0;
    level->firstLines = {};
    level->secondLines = {};
    level->voiceClips = {stageClip};
    level->firstVoiceClips = {stageClip};
    level->pageAnimations = {};
    levelObject->SetName(StageTwoLevelName);
    level->openClip = stageClip;
    level->alternateEndClip = stageClip;
    level->firstPicturePage = 1000;
    level->endClip = stageClipB;
  }

  void Update() {
    SetScriptField(drift, DriftRate, float(player->levelInputBlock ? setPieceSpeed : normalSpeed));
  }
};

}  // namespace story

COMPONENT(story::SceneStateApplier,
          FIELDS(player, drift, setPieceSpeed, normalSpeed, levelObject, stageClip, stageClipB));
