// The story moving on to the stage an earlier event prepared, when the next scene starts.

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "names/keys.h"
#include "story/story_links.h"

namespace story {

/// The main camera's stage transition: Begin and Finish are called half a second apart, and each runs
/// the calls the scene wires to it.
class CameraStageTransition : public MonoBehaviour {
 public:
  Event onBegin;
  Event onFinish;
  bool running = false;

  void Begin() {
    running = true;
    onBegin.Invoke();
  }

  void Finish() {
    running = false;
    onFinish.Invoke();
  }
};

/// When the stage prepared under PendingStoryStage differs from the story stage, it makes it current,
/// tells the player, switches on its stage behaviour and runs the camera's transition; otherwise its
/// animator only shows the stage's state at its end. The animator always gets the pending stage.
class StoryStageAdvancer : public MonoBehaviour {
 public:
  static constexpr std::string_view StageParam = "StageParam";
  static constexpr std::string_view StageStatePrefix = "Stage";  ///< followed by the stage number
  static constexpr std::string_view StageLogPrefix = "Story stage ";
  static constexpr std::string_view StageAdvancedLog = "The story has moved on to its next stage";

  Ref<Animator> animator;
  int pendingStage = 0;
  int currentStage = 0;
  Ref<player::PlayerController> player;
  Ref<Behaviour> stageBehaviour;

  void Start() {
    player = FindPlayer();
    animator = GetComponent<Animator>();
    currentStage = Stored(names::GameMode);
    pendingStage = Stored(names::PendingStoryStage);
    StartCoroutine(AdvanceStage());
  }

  Coroutine AdvanceStage() {
    animator->SetInteger(StageParam, pendingStage);
    if (pendingStage == currentStage) {
      animator->Play(std::string(StageStatePrefix) + std::to_string(pendingStage), -1, 1.0f);
      co_return;
    }
    Debug::Log(std::string(StageLogPrefix) + std::to_string(Stored(names::GameMode)));
    player->store->SetInt(std::string(names::GameMode), Stored(names::PendingStoryStage));
    player->knobSolution = Stored(names::GameMode);
    stageBehaviour->SetEnabled(true);
    Debug::Log(StageAdvancedLog);
    Camera::main()->GetComponent<CameraStageTransition>()->Begin();
    co_await WaitForSeconds(0.5f);
    Camera::main()->GetComponent<CameraStageTransition>()->Finish();
    Debug::Log(std::string(StageLogPrefix) + std::to_string(Stored(names::GameMode)));
  }

 private:
  int Stored(std::string_view key) { return player->store->GetInt(std::string(key)); }

  friend Binding<StoryStageAdvancer>;
};

}  // namespace story

COMPONENT(story::CameraStageTransition, FIELDS(onBegin, onFinish, running), OPERATIONS(Begin, Finish));
COMPONENT(story::StoryStageAdvancer, FIELDS(animator, pendingStage, currentStage, player, stageBehaviour),
          OPERATIONS(AdvanceStage));
