// One creature of a note group: thrown props must strike the group's creatures in the order of a note
// list. The next note is a hit (a sound, a pulse or a growth); any other is a miss that sends the whole
// group back to the start. The last note plays the leader's finale, which is kept in progress.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view SequenceFieldPrefix = "letterTable";
constexpr std::string_view NoteHitState = "NoteHitState";
constexpr std::string_view NoteMissState = "NoteMissState";
constexpr std::string_view NoteFinaleState = "NoteFinaleState";
constexpr std::string_view NoteCameraState = "NoteCameraState";
constexpr std::string_view SequenceSolvedCameraState = "SequenceSolvedCameraState";
constexpr std::string_view SequenceSolvedFlag = "SequenceSolvedFlag";

void PlayOnMainCamera(std::string_view state) {
  if (const Ref<Animator> camera = Camera::main()->GetComponent<Animator>()) camera->Play(state);
}

}  // namespace

class AnimatorCreature : public MonoBehaviour {
 public:
  float scaleTarget = 0;
  /// The visible note: its renderer takes `colour`, its sound plays at hits, its scale follows the target.
  Ref<GameObject> visual;
  Color colour{0, 0, 0, 0};
  Ref<GameObject> particleObject;
  bool isLeader = false;
  int noteIndex = 0;  ///< the group's place in the list; the leader's counts, the others copy it
  std::string sequenceName;
  List<std::string> sequence;
  Ref<GameObject> leaderObject;
  std::string noteName;
  int growthSteps = 0;
  float pulseScale = 1.2f;
  Ref<AnimatorCreature> leader;
  bool locked = false;
  Ref<AudioClip> solvedClip;
  Ref<AudioClip> missClip;
  bool animateScale = true;
  Ref<player::PlayerController> player;
  Ref<GameObject> body;  ///< an Animator and an AudioSource
  Ref<GameObject> revealObject;
  float scaleEaseDivisor = 10;
  Ref<AudioClip> finaleClip;
  Ref<GameObject> growthHideObject;
  std::string conditionKey;
  std::string rewardKey;
  bool pulseMode = false;
  std::string activationKey;
  std::string advanceKey;
  Ref<GameObject> solvedAnimObject;
  float sinceContact = 0;  ///< seconds since this creature's last hit

  void Start() {
    player = FindPlayer();
    if (!activationKey.empty() && !IsDone(player, activationKey)) {
      GetComponent<Collider>()->SetEnabled(false);
      SetEnabled(false);
    }
    leader = leaderObject->GetComponent<AnimatorCreature>();
    sequence = player->controlPrompts->TextTableNamed(std::string(SequenceFieldPrefix) + sequenceName);
    visual->GetComponent<Renderer>()->material()->SetColor(colour);
    if (IsDone(player, SolvedKey())) {
      StartCoroutine(Finale());
      LockGroup();
    }
  }

  void Update() {
    sinceContact += Time::deltaTime();
    if (!animateScale) return;
    if (!isLeader) noteIndex = leader->noteIndex;
    const Ref<Transform> shown = visual->transform();
    Vector3 scale = shown->localScale();
    scale.x +=
        (scaleTarget - scale.x) / scaleEaseDivisor * (Time::deltaTime() * float(player->normalSmoothing));
    scale.y = scale.x;
    scale.z = scale.y;
    shown->SetLocalScale(scale);
  }

  void OnCollisionEnter(Collision collision) {
    if (!IsNamed(collision, names::PropContactName)) return;
    if (!(sinceContact > 0.2f)) return;
    const int at = Position();
    if (at >= sequence.Count()) return;  // solved in this visit: nothing more happens
    if (sequence[at] == noteName && !locked) {
      Hit();
      if (Position() == sequence.Count()) StartCoroutine(Owner()->Finale());
    } else {
      Miss();
    }
    if (const Ref<ParticleSystem> particles = particleObject->GetComponent<ParticleSystem>())
      particles->Emit(25);
  }

  void Hit() {
    sinceContact = 0;
    if (pulseMode && !locked) {
      visual->GetComponent<AudioSource>()->Play();
      SoundBody();
      StartCoroutine(Pulse());
    } else if (!pulseMode && scaleTarget < 1) {
      if (growthHideObject) growthHideObject->SetActive(false);
      visual->GetComponent<AudioSource>()->Play();
      SoundBody();
      scaleTarget += pulseScale / float(growthSteps);
    }
    if (advanceKey.empty() || IsDone(player, advanceKey)) Owner()->noteIndex += 1;
  }

  void Miss() {
    if (pulseMode) {
      if (!locked) {
        PlayOnMainCamera(NoteCameraState);
        StartCoroutine(Pulse());
        ResetGroup();
      }
      visual->GetComponent<AudioSource>()->Play();
      return;
    }
    if (!locked) {
      if (body) body->GetComponent<Animator>()->Play(NoteMissState);
      ResetGroup();
    }
    if (body) body->GetComponent<AudioSource>()->SetPitch(1);
    visual->GetComponent<AudioSource>()->PlayOneShot(missClip);
  }

  Coroutine Finale() {
    if (!isLeader) co_return;  // the others of a solved group start it at load and stop here
    if (body) {
      body->GetComponent<Animator>()->Play(NoteFinaleState);
      const Ref<AudioSource> source = body->GetComponent<AudioSource>();
      source->Stop();
      source->SetClip(finaleClip);
      source->Play();
      source->SetPitch(1);
    }
    if (revealObject) revealObject->SetActive(true);
    if (!IsDone(player, SolvedKey())) {
      visual->GetComponent<AudioSource>()->PlayOneShot(solvedClip);
      PlayOnMainCamera(SequenceSolvedCameraState);
    }
    if (solvedAnimObject) {
      const Ref<Animator> solved = solvedAnimObject->GetComponent<Animator>();
      solved->SetEnabled(true);
      solved->SetBool(SequenceSolvedFlag, true);
    }
    Store(player, SolvedKey(), 1);
    if (!conditionKey.empty() && IsDone(player, conditionKey)) Store(player, rewardKey, 1);
    co_await WaitForSeconds(0.5f);
    LockGroup();
  }

  void ResetGroup() {
    for (const Ref<AnimatorCreature>& member : Group()) member->ResetNote();
  }

  void ResetNote() {
    if (!pulseMode) scaleTarget = 0;
    noteIndex = 0;
  }

  void LockGroup() {
    for (const Ref<AnimatorCreature>& member : Group()) member->locked = true;
  }

  Coroutine Pulse() {
    scaleTarget = pulseScale;
    co_await WaitForSeconds(0.2f);
    scaleTarget = 0;
  }

 private:
  std::string SolvedKey() const {
    return std::string(names::LaunchKeyPrefix) + sequenceName + std::string(names::LaunchKeySuffix);
  }
  /// The creature that holds the group's place in the list.
  Ref<AnimatorCreature> Owner() { return isLeader ? Ref<AnimatorCreature>(this) : leader; }
  int Position() { return Owner()->noteIndex; }

  void SoundBody() {
    if (body) {
      body->GetComponent<Animator>()->Play(NoteHitState);
      body->GetComponent<AudioSource>()->SetPitch(1.6f);
    }
    PlayOnMainCamera(NoteCameraState);
  }

  /// The creatures of the group: the direct children of this creature's parent that carry the script.
  List<Ref<AnimatorCreature>> Group() const {
    List<Ref<AnimatorCreature>> members;
    const Ref<Transform> parent = transform()->parent();
    for (int i = 0; i < parent->childCount(); ++i)
      if (const Ref<AnimatorCreature> member = parent->GetChild(i)->GetComponent<AnimatorCreature>())
        members.Add(member);
    return members;
  }

  friend Binding<AnimatorCreature>;
};

}  // namespace story

COMPONENT(story::AnimatorCreature,
          FIELDS(scaleTarget, visual, colour, particleObject, isLeader, noteIndex, sequenceName, sequence,
                 leaderObject, noteName, growthSteps, pulseScale, leader, locked, solvedClip, missClip,
                 animateScale, player, body, revealObject, scaleEaseDivisor, finaleClip, growthHideObject,
                 conditionKey, rewardKey, pulseMode, activationKey, advanceKey, solvedAnimObject,
                 sinceContact),
          OPERATIONS(Hit, Miss, Finale, ResetGroup, ResetNote, LockGroup, Pulse));
