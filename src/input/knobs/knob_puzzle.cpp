// The knob puzzle: two knobs that a finger turns to its angle round their centre, or two controller
// buttons spin with inertia, each powered once its lamp's key is set; the main knob checks for two
// solution poses and arms the confirm button, a collider tapped like a button.

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "input/puzzles/puzzle_flag.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

constexpr std::string_view ConfirmButtonObject = "ConfirmButtonObject";
constexpr std::string_view MainKnobName = "MainKnob";
constexpr std::string_view SecondKnobName = "SecondKnob";
/// The knobs work only in this room (the CurrentScene text).
constexpr std::string_view PuzzleSceneName = "KnobRoom";
/// The solution a confirm button stored: 1 or 2, 0 for none.
constexpr std::string_view KnobSolutionKey = names::GameMode;
constexpr std::string_view FirstSolutionGateKey = "KnobFirstGate";
// The second solution counts once these three milestones are reached.
constexpr std::string_view SecondGateKeys[] = {names::MilestoneSetKey7, names::MilestoneSetKey8,
                                               names::MilestoneSetKey9};
constexpr std::string_view LampAKey = "KnobLampA";
constexpr std::string_view LampBKey = "KnobLampB";
constexpr std::string_view KnobStartKey = "KnobStart";
/// Asked of the master item slot once, when a knob starts.
constexpr std::string_view RefreshPanelsMessage = "UseAllSlots";
/// The button animator's integer: 1 pressed, 2 released with success, 3 released with failure.
constexpr std::string_view ButtonState = "ButtonState";

Vector3 WithEulerX(Vector3 angles, float x) { return Vector3(x, angles.y, angles.z); }

}  // namespace

class TouchRaycastHandler;

/// A collider pressed and released like a button by the first finger: the release inside it plays the
/// success or the failure reaction, as the puzzle that arms it has decided.
class ColliderTapButton : public MonoBehaviour {
 public:
  Ref<GameObject> animatorObject;  ///< its Animator gets ButtonState
  Ref<AudioClip> pressSound;
  Ref<AudioClip> successSound;
  Ref<AudioClip> failSound;
  bool solutionReady = false;  ///< set by the puzzle while a solution stands
  bool pressed = false;        ///< pressed inside and not yet released inside
  Ref<TouchRaycastHandler> puzzle;
  std::string progressKey;
  std::string cameraState;  ///< played on the main camera's Animator on success
  bool setFlagOnSuccess = false;
  Ref<PuzzleFlag> flagTarget;
  Ref<player::PlayerController> player;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
      Debug::Log("The confirm button's screen was touched.");
      if (Inside(touch)) {
        Debug::Log("The confirm button was pressed.");
        Press();
        pressed = true;
      }
    } else if (touch.phase == TouchPhase::Ended && pressed) {
      Debug::Log("The confirm button's finger was lifted.");
      if (Inside(touch)) {
        Debug::Log("The confirm button was released.");
        StartCoroutine(Release());
      }
    } else {
      print(pressed);
    }
  }

  void Press() {
    pressed = true;
    animatorObject->GetComponent<Animator>()->SetInteger(ButtonState, 1);
    GetComponent<AudioSource>()->PlayOneShot(pressSound);
  }

  Coroutine Release();

 private:
  bool Inside(const Touch& touch) const {
    const Vector3 at = Camera::main()->ScreenToWorldPoint(Vector3(touch.position));
    return GetComponent<Collider>()->bounds().Contains(Vector3(at.x, at.y, transform()->position().z));
  }
  void ShowButtonState(int state) {
    if (Ref<Animator> animator = animatorObject->GetComponent<Animator>())
      animator->SetInteger(ButtonState, state);
  }
};

/// One knob of the puzzle. Angles are degrees as the engine's Euler angles read back.
class TouchRaycastHandler : public MonoBehaviour {
 public:
  float firstTiltX = 20;           ///< the main knob's x angle for solution 1
  float secondTiltX = 270;         ///< the main knob's x angle for solution 2
  float partnerFirstTiltX = 70;    ///< the partner's x angle for solution 1
  float partnerSecondTiltX = 270;  ///< the partner's x angle for solution 2
  float tolerance = 15;            ///< the full width of every angle window
  float maxSpinSpeed = 10;         ///< above it, a held spin button stops accelerating
  float spinAcceleration = 100;    ///< a second
  float spinDamping = 0;           ///< a second; 0 keeps a knob spinning
  float spinSpeed = 0;             ///< 1 is 30 degrees a second, clockwise about the world z axis
  int solution = 0;                ///< 0 none, 1 or 2: what the confirm button stores
  bool solved = false;
  bool grabbed = false;  ///< a finger went down on this knob and has not been lifted
  bool skipKeyChecks = false;
  LayerMask rayMask;
  int startX = 0;
  Ref<GameObject> partnerKnob;
  Ref<GameObject> otherKnob;  ///< the knob whose speed the second button's knob yields to
  Ref<GameObject> lampA;      ///< the main knob's lamp: lit while its renderer is enabled
  Ref<GameObject> lampB;
  Ref<player::PlayerController> player;
  Ref<ColliderTapButton> confirmButton;

  void Start() {
    player = player::FindPlayer();
    confirmButton = GameObject::Find(ConfirmButtonObject)->GetComponent<ColliderTapButton>();
    Store().GetInt(std::string(KnobStartKey));
    GameObject::Find(names::PanelObject)->SendMessage(RefreshPanelsMessage);
    startX = Mathf::ToInt(transform()->position().x);
    GetComponent<AudioSource>()->SetVolume(0);
    RestoreSolution();
  }

  void Update() {
    if (Store().GetString(std::string(names::CurrentScene)) != PuzzleSceneName) return;
    UpdateLamps();
    if (Input::touchCount() >= 1)
      for (const Touch& touch : Input::touches()) FollowTouch(touch);
    if (gameObject()->name() == MainKnobName) TestSolutions();
    GetComponent<AudioSource>()->SetVolume(spinSpeed);
    DriveSpin();
    transform()->RotateAround(transform()->position(), Vector3::forward, Time::deltaTime() * spinSpeed * -30);
  }

  /// A knob lights, with its lamp's sound, once its key is set, and its x snaps back to where it started.
  void UpdateLamps() {
    if (gameObject()->name() == MainKnobName) UpdateLamp(lampA, LampAKey);
    if (gameObject()->name() == SecondKnobName) UpdateLamp(lampB, LampBKey);
  }

 private:
  state::ProgressStore& Store() const { return *player->store; }
  static Ref<Renderer> LampOf(const Ref<GameObject>& lamp) { return lamp->GetComponent<Renderer>(); }
  static Ref<TouchRaycastHandler> KnobOf(const Ref<GameObject>& knob) {
    return knob->GetComponent<TouchRaycastHandler>();
  }

  /// The first solution is put back by the main knob alone: the partner's own turn would set its y to
  /// 270, a pose the first solution never has, and leave it pointing away from where it was solved.
  void RestoreSolution() {
    const int stored = Store().GetInt(std::string(KnobSolutionKey));
    if (stored == 1 && gameObject()->name() == MainKnobName) {
      transform()->SetEulerAngles(WithEulerX(transform()->eulerAngles(), firstTiltX));
      Ref<Transform> partner = partnerKnob->transform();
      partner->SetEulerAngles(WithEulerX(partner->eulerAngles(), partnerFirstTiltX));
      const Vector3 angles = transform()->eulerAngles();
      transform()->SetEulerAngles(Vector3(angles.x, 270, angles.z));
    }
    if (stored == 2) {
      transform()->SetRotation(Quaternion::Euler(secondTiltX, 90, 0));
      partnerKnob->transform()->SetRotation(Quaternion::Euler(partnerSecondTiltX, 90, 0));
    }
  }

  void UpdateLamp(const Ref<GameObject>& lamp, std::string_view key) {
    if (Store().GetInt(std::string(key)) == 1) {
      if (LampOf(lamp)->enabled()) return;
      lamp->GetComponent<AudioSource>()->Play();
      const Vector3 at = transform()->position();
      transform()->SetPosition(Vector3(float(startX), at.y, at.z));
      LampOf(lamp)->SetEnabled(true);
    } else {
      LampOf(lamp)->SetEnabled(false);
    }
  }

  /// A finger that lands on a knob grabs it; a grabbed knob points its x axis at the finger; any lifted
  /// finger lets go of every knob.
  void FollowTouch(const Touch& touch) {
    const Vector3 screenPoint(touch.position);
    if (touch.phase == TouchPhase::Began) {
      RaycastHit hit;
      if (Physics::Raycast(Camera::main()->ScreenPointToRay(screenPoint), hit, 100, rayMask)) {
        Debug::Log("Knob touched: " + hit.transform()->gameObject()->name());
        KnobOf(hit.transform()->gameObject())->grabbed = true;
      }
    } else if (touch.phase == TouchPhase::Moved && grabbed) {
      const Vector3 toFinger =
          (Camera::main()->ScreenToWorldPoint(screenPoint) - transform()->position()).normalized();
      const float angle = Mathf::Atan2(toFinger.y, toFinger.x) * 57.29578f - 180;
      transform()->SetRotation(Quaternion::Euler(angle, -90, -180));
    } else if (touch.phase == TouchPhase::Ended) {
      grabbed = false;
    }
  }

  float Low(float target) const { return target - tolerance / 2; }
  float High(float target) const { return target + tolerance / 2; }

  /// On the main knob: does the pair stand in one of the two solution poses?
  void TestSolutions() {
    const Vector3 own = transform()->eulerAngles();
    const Vector3 partner = partnerKnob->transform()->eulerAngles();
    const bool partnerLit = LampOf(lampB)->enabled();
    if (Low(firstTiltX) < own.x && own.x < High(firstTiltX) &&
        (Store().GetInt(std::string(FirstSolutionGateKey)) == 1 || skipKeyChecks)) {
      if (Mathf::Round(own.y) == 90) return;
      if (Low(partnerFirstTiltX) < partner.x && partner.x <= High(partnerFirstTiltX) && partnerLit &&
          Mathf::Round(partner.y) != 270) {
        Solve(1);
        return;
      }
      ResetSolution();
    } else if ((Low(secondTiltX) <= own.x && own.x <= High(secondTiltX) && SecondGateOpen()) ||
               skipKeyChecks) {
      if (Mathf::Abs(own.y) == 270) return;
      if (Low(partnerSecondTiltX) <= partner.x && partner.x <= High(partnerSecondTiltX) && partnerLit) {
        Debug::Log("The knobs stand in the second solution.");
        Solve(2);
        return;
      }
      ResetSolution();
    }
  }

  bool SecondGateOpen() const {
    for (std::string_view key : SecondGateKeys)
      if (Store().GetInt(std::string(key)) != 1) return false;
    return true;
  }

  void Solve(int reached) {
    KnobOf(partnerKnob)->solved = true;
    solved = true;
    confirmButton->solutionReady = true;
    solution = reached;
  }

  /// The partner's solved flag and the solution found keep their values.
  void ResetSolution() {
    confirmButton->solutionReady = false;
    solved = false;
  }

  void DriveSpin() {
    if (gameObject()->name() == MainKnobName && LampOf(lampA)->enabled()) {
      if (player->inputState->altRight)
        Accelerate(partnerKnob);
      else
        Decay();
    } else if (player->inputState->altLeft && LampOf(lampB)->enabled()) {
      Accelerate(otherKnob);
    } else {
      Decay();
    }
  }

  /// Spins up unless the other knob is already turning; the last step may overshoot the top speed.
  void Accelerate(const Ref<GameObject>& yieldTo) {
    if (Mathf::Abs(KnobOf(yieldTo)->spinSpeed) >= 1) return Decay();
    if (spinSpeed < maxSpinSpeed) spinSpeed += Time::deltaTime() * spinAcceleration;
  }

  void Decay() { spinSpeed += (0 - spinSpeed) * Time::deltaTime() * spinDamping; }
};

Coroutine ColliderTapButton::Release() {
  pressed = false;
  if (!solutionReady) {
    GetComponent<AudioSource>()->PlayOneShot(failSound);
    ShowButtonState(3);
    co_return;
  }
  GetComponent<AudioSource>()->PlayOneShot(successSound);
  if (setFlagOnSuccess && flagTarget) flagTarget->solved = true;
  ShowButtonState(2);
  Camera::main()->GetComponent<Animator>()->Play(cameraState);
  co_await WaitForSeconds(2);
  player->store->SetInt(progressKey, puzzle ? puzzle->solution : 1);
}

}  // namespace input

COMPONENT(input::ColliderTapButton,
          FIELDS(animatorObject, pressSound, successSound, failSound, solutionReady, pressed, puzzle,
                 progressKey, cameraState, setFlagOnSuccess, flagTarget, player),
          OPERATIONS(Press, Release));
COMPONENT(input::TouchRaycastHandler,
          FIELDS(firstTiltX, secondTiltX, partnerFirstTiltX, partnerSecondTiltX, tolerance, maxSpinSpeed,
                 spinAcceleration, spinDamping, spinSpeed, solution, solved, grabbed, skipKeyChecks, rayMask,
                 startX, partnerKnob, otherKnob, lampA, lampB, player, confirmButton),
          OPERATIONS(UpdateLamps));
