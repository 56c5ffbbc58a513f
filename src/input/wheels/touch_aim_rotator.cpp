/*
 * Turns a wheel each frame by one of five exclusive choices, tested in order: solved, right, left,
 * touch, idle. Actions and decay change spinSpeed, which is then added to the z angle, while a
 * touch sets the rotation directly and leaves spinSpeed as it is. StartTurning and StopTurning
 * only switch an animator bool. Solve sets the flag that makes Update ignore input and mute the
 * wheel.
 */
#include "input/wheels/touch_aim_rotator.h"

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "names/animation.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

constexpr std::string_view CameraSolvedState = "CameraSolvedState";
// A solved wheel's key: this prefix, its saveName, this suffix.
constexpr std::string_view SolvedKeyPrefix = "WheelSolved";
constexpr std::string_view SolvedKeySuffix = "Done";

}  // namespace

void TouchAimRotator::Start() {
  player = player::FindPlayer();
  animator = GetComponent<Animator>();
}

void TouchAimRotator::Update() {
  const InputState& input = *player->inputState;
  const bool controller = player->controlPrompts->controllerInUse;
  const float frame = Time::deltaTime();
  if (solved) {
    // With damping 2 and a 0.02 s frame, a spin of 10 loses 0.4 and becomes 9.6; with damping 0 it
    // does not slow.
    spinSpeed += (0 - spinSpeed) * frame * damping;
  } else if (input.right && (!controller || input.leftStick.x > 0.8f || input.stepRight)) {
    spinSpeed -= acceleration * frame;
  } else if (input.left && (!controller || input.leftStick.x < -0.8f || input.stepLeft)) {
    spinSpeed += acceleration * frame;
  } else if (Input::touchCount() >= 1) {
    AimAt(Input::GetTouch(0));
  } else {
    spinSpeed += (0 - spinSpeed) * frame * damping;
  }

  const Vector3 angles = wheel->transform()->eulerAngles();
  wheel->transform()->SetEulerAngles(Vector3(angles.x, angles.y, angles.z + spinSpeed * frame));

  Ref<AudioSource> sound = wheel->GetComponent<AudioSource>();
  if (player->isPaused || solved) {
    sound->SetVolume(0);
  } else {
    // At half of fullSpeed the pitch is 0.9 and the volume 0.5; at rest they are 0.4 and 0. Abs
    // makes both directions sound alike.
    sound->SetPitch(Mathf::Abs(spinSpeed / fullSpeed) + 0.4f);
    sound->SetVolume(Mathf::Abs(spinSpeed / fullSpeed));
  }
}

/// Turns the wheel's up axis toward the finger, by a weight that grows with the time played.
void TouchAimRotator::AimAt(const Touch& touch) {
  const Vector3 finger = Camera::main()->ScreenToWorldPoint(Vector3(touch.position));
  const Vector3 toFinger = (finger - wheel->transform()->position()).normalized();
  // Atan2 measures from the x axis, but the up axis is to point at the finger, hence the 90: a
  // finger straight above gives 90 - 90 = 0, one to the right gives -90.
  const float angle = Mathf::Atan2(toFinger.y, toFinger.x) * 57.29578f - 90;
  const float weight = Time::time() * Time::deltaTime() * 1.5f * damping;
  wheel->transform()->SetRotation(
      Quaternion::Lerp(wheel->transform()->rotation(), Quaternion::Euler(0, 0, angle), weight));
}

void TouchAimRotator::StartTurning() { animator->SetBool(names::TurnParam, true); }

void TouchAimRotator::StopTurning() { animator->SetBool(names::TurnParam, false); }

void TouchAimRotator::Solve() {
  animator->SetBool(names::SolvedParam, true);
  Camera::main()->GetComponent<Animator>()->Play(CameraSolvedState);
  solved = true;
  // A saveName of A gives the key WheelSolvedADone.
  player->store->SetInt(std::string(SolvedKeyPrefix) + saveName + std::string(SolvedKeySuffix), 1);
  GetComponent<AudioSource>()->PlayOneShot(solveClip);
}

}  // namespace input

COMPONENT(input::TouchAimRotator,
          FIELDS(wheel, acceleration, fullSpeed, damping, solveClip, saveName, count, needed, player,
                 animator, spinSpeed, solved),
          OPERATIONS(StartTurning, StopTurning, Solve));
