#include "world/locks/notched_slider.h"

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/ui.h"
#include "input/control_prompts.h"
#include "names/input.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "world/locks/slider_lock.h"

namespace world {

namespace {

constexpr std::string_view SliderLockObject = "SliderLockObject";
constexpr std::string_view SliderLockScript = "SliderLock";
constexpr std::string_view SliderLogSeparator = " / ";

/// The notch heights: the travel from the lower bound split into steps of 0.139, so that the top of the
/// ninth interval is the upper bound and the tenth lies beyond it.
constexpr float kNotchBase = -0.2099f;
constexpr float kNotchStep = 0.139f;
constexpr int kNotchHeights = 12;

/// The notch of interval k (1 to 10): the lowest and the highest both give 9.
constexpr int kNotchOfInterval[10] = {9, 1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

void NotchedSlider::Start() {
  player = player::FindPlayer();
  currentChannel = channel1;
  notchTable = List<float>();
  for (int i = 0; i < kNotchHeights; ++i) notchTable.Add(kNotchBase + kNotchStep * float(i));
  pointerWorld = transform()->position();
  const float y = Height();
  grabOffset = y / float(travelDivisor) - y;  // the first target is the height it stands at
  GetComponent<AudioSource>()->SetVolume(0);  // settling into its first notch makes no sound
  if (Ref<GameObject> lockObject = GameObject::Find(SliderLockObject))
    lockScript = lockObject->GetComponent(SliderLockScript).As<SliderLock>();
  if (player->controlPrompts->controllerInUse && padControl)
    highlight1->GetComponent<GUITexture>()->SetEnabled(true);
}

void NotchedSlider::Update() {
  const bool locked = lockScript->locked;
  ChannelSelect();
  SpringBack();
  ClickNotches();
  SettleOnMark();
  targetY = pointerWorld.y / float(travelDivisor) - grabOffset;
  SetHeight(Height() + (targetY - Height()) / float(travelDivisor) * FrameUnit());
  if (locked) {
    dragging = false;
    return;
  }

  if (Input::GetMouseButtonDown(0) && GetComponent<GUITexture>()->HitTest(Input::mousePosition()) &&
      !dragging) {
    pointerWorld = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    print(FormatFloat(pointerWorld.x) + std::string(SliderLogSeparator) +
          FormatFloat(Camera::main()->ViewportToWorldPoint(transform()->position()).x));
    grabOffset = pointerWorld.y / float(travelDivisor) - Height();
    GetComponent<AudioSource>()->SetVolume(1);
    dragging = true;
  }
  if (dragging) pointerWorld = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
  if (Input::GetMouseButtonUp(0)) dragging = false;
}

/// On the selecting slider, with a controller in use: the vertical axis moves the selected channel's
/// slider, and the horizontal axis held fully to one side steps the selection, one step a tenth of a
/// second.
void NotchedSlider::ChannelSelect() {
  if (!padControl || !player->controlPrompts->controllerInUse) return;
  const float vertical = Input::GetAxis(names::VerticalAxisName);
  currentChannel->GetComponent<NotchedSlider>()->grabOffset += vertical / -1.3f * Time::deltaTime();
  const float horizontal = Input::GetAxis(names::HorizontalAxisName);
  if (horizontal != 0 || vertical != 0) GetComponent<AudioSource>()->SetVolume(1);

  if (horizontal == 1 || horizontal == -1) {
    if (!stepArmed) {
      stepArmed = true;
      return;
    }
  } else if (!stepArmed) {
    return;
  }
  if (stepTimer == 0) {
    selectedChannel += float(Mathf::RoundToInt(horizontal));
    if (selectedChannel > channelCount)
      selectedChannel = 1;
    else if (selectedChannel < 1)
      selectedChannel = channelCount;
    SelectChannel(Mathf::ToInt(selectedChannel));
  }
  if (stepTimer > 0.1f) {
    stepTimer = 0;
    stepArmed = false;
  } else {
    stepTimer += Time::deltaTime();
  }
}

float NotchedSlider::Height() const { return transform()->position().y; }

void NotchedSlider::SetHeight(float y) {
  const Vector3 at = transform()->position();
  transform()->SetPosition(Vector3(at.x, y, at.z));
}

/// One unit is one frame at the player's reference frame rate.
float NotchedSlider::FrameUnit() const { return Time::deltaTime() * float(player->normalSmoothing); }

/// Outside the travel the offset is pushed back by the spring term and the slider jumps to its new
/// target at once.
void NotchedSlider::SpringBack() {
  if (Height() < lowerBound) {
    const float offset = grabOffset - (springRate - (targetY - Height())) * FrameUnit();
    targetY = pointerWorld.y / float(travelDivisor) - offset;
    grabOffset = offset;
    SetHeight(targetY);
  }
  if (Height() > upperBound) {
    const float offset = grabOffset + (springRate + (targetY - Height())) * FrameUnit();
    targetY = pointerWorld.y / float(travelDivisor) - offset;
    grabOffset = offset;
    SetHeight(targetY);
  }
}

/// Neither held nor steered, and come to rest where it was let go, the slider's target moves on to the
/// middle of the notch interval it rests in.
void NotchedSlider::SettleOnMark() {
  const float y = Height();
  if (!restOnMarks || dragging || Input::GetAxis(names::VerticalAxisName) != 0 ||
      Mathf::Abs(targetY - y) > 0.01f)
    return;
  for (int k = 1; k <= 10; ++k) {
    if (!(notchTable[k] < y && y < notchTable[k + 1])) continue;
    grabOffset = pointerWorld.y / float(travelDivisor) - (notchTable[k] + notchTable[k + 1]) / 2;
    return;
  }
}

/// Entering an interval clicks once and publishes its notch; a height on a table value lies in none.
void NotchedSlider::ClickNotches() {
  const float y = Height();
  for (int k = 1; k <= 10; ++k) {
    if (!(notchTable[k] < y && y < notchTable[k + 1]) || notchFlags[k - 1]) continue;
    notch = kNotchOfInterval[k - 1];
    GetComponent<AudioSource>()->Play();
    for (int other = 0; other < 10; ++other) notchFlags[other] = other == k - 1;
  }
}

void NotchedSlider::SelectChannel(int channel) {
  const Ref<GameObject> channels[] = {channel1, channel2, channel3, channel4};
  const Ref<GameObject> highlights[] = {highlight1, highlight2, highlight3, highlight4};
  if (channel < 1 || channel > 4) return;
  currentChannel = channels[channel - 1];
  currentChannel->GetComponent<AudioSource>()->SetVolume(1);
  for (int n = 1; n <= 4; ++n) {
    if (n == 4 && channel != 4 && !highlight4) continue;
    highlights[n - 1]->GetComponent<GUITexture>()->SetEnabled(n == channel);
  }
}

}  // namespace world

COMPONENT(world::NotchedSlider,
          FIELDS(travelDivisor, upperBound, lowerBound, springRate, channelCount, padControl, restOnMarks,
                 selectedChannel, highlight1, highlight2, highlight3, highlight4, channel1, channel2,
                 channel3, channel4, currentChannel, notch, notchTable, notchFlags, targetY, grabOffset,
                 pointerWorld, dragging, stepArmed, stepTimer, lockScript, player),
          OPERATIONS(ChannelSelect));
