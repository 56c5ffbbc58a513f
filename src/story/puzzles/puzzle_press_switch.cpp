// One switch of the three-piece press puzzle.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "story/story_links.h"

namespace story {

/// Pressed by the player's touch while its turning parent stands at rotation zero, released as soon as
/// the parent turns; its state is saved under its parent's name. When the three piece keys are all 1 the
/// pressing switch solves the puzzle and starts the scene's solution sequence, and from then on every
/// switch shows its solved state and stops.
class PuzzlePressSwitch : public MonoBehaviour {
 public:
  static constexpr std::string_view SwitchKeySuffix = "SwitchKeySuffix";
  static constexpr std::string_view PuzzleSolved = "PuzzleSolved";
  static constexpr std::string_view PuzzlePieceKeyA = "PuzzlePieceASwitchKeySuffix";
  static constexpr std::string_view PuzzlePieceKeyB = "PuzzlePieceBSwitchKeySuffix";
  static constexpr std::string_view PuzzlePieceKeyC = "PuzzlePieceCSwitchKeySuffix";
  static_assert(PuzzlePieceKeyA.ends_with(SwitchKeySuffix) && PuzzlePieceKeyB.ends_with(SwitchKeySuffix) &&
                PuzzlePieceKeyC.ends_with(SwitchKeySuffix));
  static constexpr std::string_view SwitchReleaseState = "SwitchReleaseState";
  static constexpr std::string_view SwitchPressState = "SwitchPressState";
  static constexpr std::string_view SwitchSolvedState = "SwitchSolvedState";

  bool pressed = false;
  Ref<player::PlayerController> player;
  Ref<Component> solutionSequence;
  std::string solutionOperation;  ///< a coroutine operation of solutionSequence, without arguments
  Ref<AudioClip> solvedClip;
  Ref<AudioClip> pressClip;
  Ref<AudioClip> pressClipB;

  void Start() { player = FindPlayer(); }

  void Update() {
    if (Stored(PuzzleSolved) != 0) {
      ShowSolved();
      return;
    }
    // An exact comparison: a parent resting at a thousandth of a degree neither presses nor holds.
    if (transform()->parent()->eulerAngles().z != 0) {
      if (!pressed) return;
      GetComponent<Animator>()->Play(SwitchReleaseState);
      player->store->SetInt(SwitchKey(), 0);
      pressed = false;
      return;
    }
    if (player->lastTriggerObject == gameObject() && !pressed && !player->isJumping) Press();
  }

  void Press() {
    player->store->SetInt(SwitchKey(), 1);
    pressed = true;
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->PlayOneShot(pressClip);
    source->PlayOneShot(pressClipB);
    GetComponent<Animator>()->Play(SwitchPressState);
    if (Stored(PuzzlePieceKeyA) != 1 || Stored(PuzzlePieceKeyB) != 1 || Stored(PuzzlePieceKeyC) != 1) return;
    player->store->SetInt(std::string(PuzzleSolved), 1);
    source->PlayOneShot(solvedClip);
    StartCoroutine(solutionSequence, solutionOperation);
  }

  void ShowSolved() {
    GetComponent<Animator>()->Play(SwitchSolvedState);
    transform()->parent()->GetComponent<Animator>()->SetEnabled(false);
    SetEnabled(false);
  }

 private:
  std::string SwitchKey() const {
    return transform()->parent()->gameObject()->name() + std::string(SwitchKeySuffix);
  }
  int Stored(std::string_view key) { return player->store->GetInt(std::string(key)); }

  friend Binding<PuzzlePressSwitch>;
};

}  // namespace story

COMPONENT(story::PuzzlePressSwitch,
          FIELDS(pressed, player, solutionSequence, solutionOperation, solvedClip, pressClip, pressClipB),
          OPERATIONS(Press, ShowSolved));
