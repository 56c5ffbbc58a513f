// The round game: a runner travels out along x, and every arrival counts a round, speeds up four actors
// and sends the runner home for the next. The last round wins the game: the first win shows a reward,
// the second fires the scene's follow-up, and later visits find the game in its completed state.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "names/messages.h"
#include "player/camera/camera_takeover.h"
#include "story/creatures/animator_pace_variator.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

// Progress key for the wins: 0 before the first, 1 after it, and 2 from the second on, where Win
// stops counting.
constexpr std::string_view RoundGameWins = "RoundGameWins";
constexpr std::string_view FinishedFlag = "FinishedFlag";
constexpr std::string_view StepFlag = "StepFlag";
constexpr std::string_view AbortedFlag = "AbortedFlag";
// Shared step counter on the director's animator: the actors' steps raise it, and a round reset,
// an abort or the runner's return home sets it to 0.
constexpr std::string_view RoundPhase = "RoundPhase";
constexpr std::string_view ResetPhaseFlag = "ResetPhaseFlag";
constexpr std::string_view FirstWinFlag = "FirstWinFlag";
constexpr std::string_view CompletedFlag = "CompletedFlag";
constexpr std::string_view LabelPopFlag = "LabelPopFlag";
constexpr std::string_view CompletedCameraState = "CompletedCameraState";
constexpr std::string_view RunningFlag = "RunningFlag";
constexpr std::string_view GameTargetA = "GameTargetA";
constexpr std::string_view GameTargetB = "GameTargetB";
constexpr std::string_view GameTargetC = "GameTargetC";
constexpr std::string_view GameTargetD = "GameTargetD";

// Callers use the result unchecked, so cameraObject and altEntryObject must both carry a
// CameraTakeover.
Ref<player::CameraTakeover> TakeoverOf(const Ref<GameObject>& object) {
  return object->GetComponent<player::CameraTakeover>();
}

}  // namespace

// Declared ahead because the relay and the director refer to each other; MirrorDirector reads the
// director's fields and is therefore defined after both classes.
class CutsceneDirector;

/// The relay on each actor of the round game: mirrors the director into the actor's animator, reports
/// the actor's steps to the director's animator and sets the actor's pace.
class AnimatorStateSync : public MonoBehaviour {
 public:
  Ref<GameObject> directorObject;
  Ref<GameObject> gateObject;  ///< steps count only while it is active
  Ref<CutsceneDirector> director;
  /// The script on `gateObject` and its operation that ShowGate runs.
  std::string gateScript;
  std::string gateOperation;

  void MirrorDirector();
  // The running flag read here is the mirrored one on the actor's own animator, so it can trail
  // the director by a frame. All four actors add to the same RoundPhase.
  void Step() {
    if (!gateObject->activeSelf() || !GetComponent<Animator>()->GetBool(RunningFlag)) return;
    const Ref<Animator> target = directorObject->GetComponent<Animator>();
    target->SetBool(StepFlag, true);
    target->SetInteger(RoundPhase, target->GetInteger(RoundPhase) + 1);
  }
  // The gate is activated before its script is called, so the operation finds it active.
  void ShowGate() {
    gateObject->SetActive(true);
    CallScript(gateObject->GetComponent(gateScript), gateOperation);
  }
  // Adds up over the rounds: three arrivals leave an actor 0.6 above its starting pace until
  // ResetPace goes back to startBaseSpeed.
  void PaceUp() {
    const Ref<AnimatorPaceVariator> pace = GetComponent<AnimatorPaceVariator>();
    pace->baseSpeed += 0.2f;
    pace->Refresh();
  }
  void ResetPace() {
    const Ref<AnimatorPaceVariator> pace = GetComponent<AnimatorPaceVariator>();
    pace->baseSpeed = pace->startBaseSpeed;
    pace->Refresh();
  }
  // Runs every frame: the actor's animator shows what the director does.
  void Update() { MirrorDirector(); }
};

// Update alternates between two states. While running, the runner moves out until it arrives;
// otherwise it glides home and the director watches for a set piece that concerns the game.
// RoundReset leads from one state to the other: it stops the run, waits a second and calls
// StartRound, both between rounds and to begin the game. The director keeps the state, and the
// actors copy it every frame through their relays.
class CutsceneDirector : public MonoBehaviour {
 public:
  bool running = true;
  Ref<GameObject> runner;
  float runSpeed = 0;  ///< units per second
  float homeX = 0;     ///< the runner's local x at start
  float endX = 0;
  bool returning = true;
  Ref<AudioClip> startClip;
  bool finished = false;
  // Rises from 1 in whole steps, so the exact comparison with roundCount + 1 in Update is
  // reliable.
  float round = 1;
  Ref<Text> roundLabel;
  std::string roundLabelPrefix;
  Ref<AudioClip> roundClip;
  Ref<AnimatorStateSync> actorA;
  Ref<AnimatorStateSync> actorB;
  Ref<AnimatorStateSync> actorC;
  Ref<AnimatorStateSync> actorD;
  Ref<player::PlayerController> player;
  // Remembers that a matching set piece was seen, so that Update can act once when it ends.
  bool hudConfirmed = false;
  Ref<GameObject> entryObject;
  Ref<GameObject> cameraObject;
  Ref<GameObject> altEntryObject;
  Ref<GameObject> rewardObject;
  Ref<GameObject> introObject;
  Ref<GameObject> operatorObject;
  Ref<GameObject> completionObject;
  int roundCount = 3;

  void Start() {
    player = FindPlayer();
    homeX = runner->transform()->localPosition().x;
    // Taken before ShowRound writes to the label; later the text would already contain a number,
    // and each round would be appended to the last.
    roundLabelPrefix = roundLabel->text();
    ShowRound();
    if (StoredValue(player, RoundGameWins) >= 1) {
      entryObject->SetActive(false);
      // From here on entryObject means the alternative one, so HideEntry hides that one after a
      // win on an earlier visit.
      entryObject = altEntryObject;
      entryObject->SetActive(true);
      TakeoverOf(entryObject)->alreadyDone = false;
      TakeoverOf(entryObject)->autoEngage = false;
      introObject->SetActive(false);
      completionObject->GetComponent<Animator>()->SetBool(CompletedFlag, true);
    }
  }

  void Update() {
    if (running) {
      const Ref<Transform> at = runner->transform();
      if (at->localPosition().x < endX) {
        Vector3 position = at->position();
        position.x += Time::deltaTime() * runSpeed;
        at->SetPosition(position);
        return;
      }
      // RoundUp raises the round before its first wait, and the check below depends on that. With
      // roundCount 3 the arrivals make it 2, 3 and 4, and 4 wins.
      StartCoroutine(RoundUp());
      if (round != float(roundCount + 1)) {
        // This clears running before it waits, so the same arrival is not counted again in the
        // next frame.
        StartCoroutine(RoundReset());
        return;
      }
      Win();
      return;
    }
    if (returning && !finished) {
      const Ref<Transform> at = runner->transform();
      Vector3 local = at->localPosition();
      // Closes in by a share of the remaining distance, so it slows near home. After the
      // one-second pause about 13 percent is left, 1.4 units of a leg of 10, and the next round
      // starts from wherever the runner is then.
      local.x += 2 * Time::deltaTime() * (homeX - local.x);
      at->SetLocalPosition(local);
      if (local.x < homeX + 0.1f) {
        Own()->SetInteger(RoundPhase, 0);
        returning = false;
      }
    }
    // Rewritten every frame of the set piece; StartRound turns both flags on again.
    if (InSetPiece(player)) {
      TakeoverOf(cameraObject)->autoEngage = false;
      TakeoverOf(cameraObject)->alreadyDone = false;
    }
    // InSetPiece is asked first, so linkedScript is read only during a set piece.
    if (InSetPiece(player) && HudAddressesGame()) {
      hudConfirmed = true;
      return;
    }
    // The set piece has ended: a finished game goes to its completed state, any other begins its
    // first or next attempt. Clearing hudConfirmed keeps this to one frame.
    if (hudConfirmed && !InSetPiece(player)) {
      if (finished) {
        completionObject->GetComponent<Animator>()->SetBool(CompletedFlag, true);
        Camera::main()->GetComponent<Animator>()->Play(CompletedCameraState);
        hudConfirmed = false;
        Operator()->SetBool(FirstWinFlag, false);
      } else {
        StartCoroutine(RoundReset());
        StartCoroutine(HideEntry());
        introObject->SetActive(false);
        hudConfirmed = false;
      }
    }
  }

  void ClearStepFlag() { Own()->SetBool(StepFlag, false); }

  Coroutine RoundReset() {
    player->musicA->StopAndClear();
    Own()->SetInteger(RoundPhase, 0);
    returning = true;
    running = false;
    roundLabel->transform()->parent()->GetComponent<Animator>()->SetBool(LabelPopFlag, true);
    Operator()->SetBool(ResetPhaseFlag, true);
    co_await WaitForSeconds(1);
    StartRound();
  }

  // Stops the game but keeps the round number, the label and the actors' pace; ResetRounds takes
  // those back.
  void Abort() {
    Operator()->SetBool(ResetPhaseFlag, false);
    Operator()->SetBool(AbortedFlag, true);
    Own()->SetInteger(RoundPhase, 0);
    GetComponent<AudioSource>()->Stop();
    running = false;
    cameraObject->SetActive(true);
    if (StoredValue(player, RoundGameWins) != 1) introObject->SetActive(true);
    player->musicA->RestartClip();
  }

  void ResetRounds() {
    round = 1;
    GetComponent<AudioSource>()->SetPitch(1);
    Own()->SetBool(AbortedFlag, false);
    ShowRound();
    for (const Ref<AnimatorStateSync>& actor : Actors()) actor->ResetPace();
  }

  Coroutine SecondWinFollowUp() {
    // Win stores the new count before it starts this coroutine, otherwise the check would still
    // see 1 and end here.
    if (StoredValue(player, RoundGameWins) != 2) co_return;
    co_await WaitForSeconds(2);
    CallScript(GameObject::Find(names::HeightTargetObject)->GetComponent(names::HeightTargetScript),
               names::HeightMessage);
  }

  void StartRound() {
    TakeoverOf(cameraObject)->autoEngage = true;
    TakeoverOf(cameraObject)->alreadyDone = true;
    // Keeps the start clip from being laid over a source that is still sounding from the round
    // before.
    if (!GetComponent<AudioSource>()->isPlaying()) PlayOneShot(*this, startClip);
    running = true;
  }

  Coroutine RoundUp() {
    round += 1;
    ShowRound();
    for (const Ref<AnimatorStateSync>& actor : Actors()) actor->PaceUp();
    co_await WaitForSeconds(0.3f);
    // Played on the player's source because Win stops this object's own one in the frame of the
    // last arrival.
    GameObject::Find(names::PlayerObject)->GetComponent<AudioSource>()->PlayOneShot(roundClip);
  }

  // Half a second is shorter than the pause in RoundReset, so both objects are gone before the
  // first round starts.
  Coroutine HideEntry() {
    co_await WaitForSeconds(0.5f);
    entryObject->SetActive(false);
    cameraObject->SetActive(false);
  }

 private:
  Ref<Animator> Own() const { return GetComponent<Animator>(); }
  Ref<Animator> Operator() const { return operatorObject->GetComponent<Animator>(); }
  // The loops over this array do not check for null, so all four actors have to be assigned.
  std::array<Ref<AnimatorStateSync>, 4> Actors() const { return {actorA, actorB, actorC, actorD}; }
  void ShowRound() { roundLabel->SetText(roundLabelPrefix + FormatFloat(round)); }

  // Three of the targets count only at one particular line, while GameTargetD counts at any.
  bool HudAddressesGame() const {
    const std::string& target = player->linkedScript->entryName;
    const int mode = player->linkedScript->lastLineIndex;
    return (target == GameTargetA && mode == 7) || (target == GameTargetB && mode == 5) ||
           (target == GameTargetC && mode == 5) || target == GameTargetD;
  }

  void Win() {
    running = false;
    // Besides marking the win, this keeps Update from gliding the runner home, so it stays at the
    // end.
    finished = true;
    Operator()->SetBool(ResetPhaseFlag, false);
    Own()->SetBool(FinishedFlag, true);
    player->musicA->RestartClip();
    const int wins = StoredValue(player, RoundGameWins);
    // A third or later win neither stores nor shows anything new; the music restart and the
    // finished flag apply to every win.
    if (wins == 0) {
      rewardObject->SetActive(true);
      Operator()->SetBool(FirstWinFlag, true);
      Store(player, RoundGameWins, wins + 1);
    } else if (wins == 1) {
      Store(player, RoundGameWins, wins + 1);
      StartCoroutine(SecondWinFollowUp());
    }
    GetComponent<AudioSource>()->Stop();
  }

  friend Binding<CutsceneDirector>;
};

// Goes one way, from the director to the actor; changing these flags on the actor's animator lasts
// only until the next frame.
void AnimatorStateSync::MirrorDirector() {
  const Ref<Animator> own = GetComponent<Animator>();
  own->SetBool(RunningFlag, director->running);
  own->SetBool(FinishedFlag, director->finished);
}

}  // namespace story

COMPONENT(story::CutsceneDirector,
          FIELDS(running, runner, runSpeed, homeX, endX, returning, startClip, finished, round, roundLabel,
                 roundLabelPrefix, roundClip, actorA, actorB, actorC, actorD, player, hudConfirmed,
                 entryObject, cameraObject, altEntryObject, rewardObject, introObject, operatorObject,
                 completionObject, roundCount),
          OPERATIONS(ClearStepFlag, RoundReset, Abort, ResetRounds, SecondWinFollowUp, StartRound, RoundUp,
                     HideEntry));
COMPONENT(story::AnimatorStateSync, FIELDS(directorObject, gateObject, director, gateScript, gateOperation),
          OPERATIONS(MirrorDirector, Step, ShowGate, PaceUp, ResetPace));
