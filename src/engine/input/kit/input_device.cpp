#include "engine/input/kit/input_device.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view HandleOf(InputControlType control) {
  switch (control) {
    case InputControlType::LeftStickUp:
      return "Left Stick Up";
    case InputControlType::LeftStickDown:
      return "Left Stick Down";
    case InputControlType::LeftStickLeft:
      return "Left Stick Left";
    case InputControlType::LeftStickRight:
      return "Left Stick Right";
    case InputControlType::LeftStickButton:
      return "Left Stick Button";
    case InputControlType::RightStickUp:
      return "Right Stick Up";
    case InputControlType::RightStickDown:
      return "Right Stick Down";
    case InputControlType::RightStickLeft:
      return "Right Stick Left";
    case InputControlType::RightStickRight:
      return "Right Stick Right";
    case InputControlType::RightStickButton:
      return "Right Stick Button";
    case InputControlType::DPadUp:
      return "DPad Up";
    case InputControlType::DPadDown:
      return "DPad Down";
    case InputControlType::DPadLeft:
      return "DPad Left";
    case InputControlType::DPadRight:
      return "DPad Right";
    case InputControlType::LeftTrigger:
      return "Left Trigger";
    case InputControlType::RightTrigger:
      return "Right Trigger";
    case InputControlType::LeftBumper:
      return "Left Bumper";
    case InputControlType::RightBumper:
      return "Right Bumper";
    case InputControlType::Action1:
      return "A";
    case InputControlType::Action2:
      return "B";
    case InputControlType::Action3:
      return "X";
    case InputControlType::Action4:
      return "Y";
    case InputControlType::Back:
      return "Back";
    case InputControlType::Start:
      return "Start";
    case InputControlType::System:
      return "Guide";
    case InputControlType::Pause:
      return "Pause";
    case InputControlType::Share:
      return "Share";
    case InputControlType::Command:
      return "Command";
    case InputControlType::None:
      break;
  }
  return "None";
}

}  // namespace

InputDevice::InputDevice(std::string name, std::string meta, bool placeholder)
    : name_(std::move(name)), meta_(std::move(meta)), placeholder_(placeholder) {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    controls_[i].target_ = kControls[i];
    controls_[i].handle_ = HandleOf(kControls[i]);
  }
  auto wire = [&](TwoAxisInputControl& pair, InputControlType up, InputControlType down,
                  InputControlType left, InputControlType right) {
    pair.up_ = &Control(up), pair.down_ = &Control(down), pair.left_ = &Control(left);
    pair.right_ = &Control(right);
  };
  using enum InputControlType;
  wire(leftStick_, LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight);
  wire(rightStick_, RightStickUp, RightStickDown, RightStickLeft, RightStickRight);
  wire(dPad_, DPadUp, DPadDown, DPadLeft, DPadRight);
}

std::size_t InputDevice::IndexOf(InputControlType control) {
  return std::size_t(std::find(kControls.begin(), kControls.end(), control) - kControls.begin());
}

InputControl& InputDevice::Control(InputControlType control) { return controls_.at(IndexOf(control)); }

const InputControl& InputDevice::GetControl(InputControlType control) const {
  static const InputControl absent;
  const std::size_t index = IndexOf(control);
  return index < controls_.size() ? controls_[index] : absent;
}

bool InputDevice::AnyControlWasPressed() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](const InputControl& c) { return c.WasPressed(); });
}

}  // namespace engine
