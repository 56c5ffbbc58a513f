#pragma once
// InputDevice: one controller as the input kit sees it, its controls read once a frame. When no
// controller is attached, the active device is a placeholder whose controls are never pressed.

#include <array>
#include <string>

#include "engine/input/kit/controls.h"
#include "engine/math/vector.h"

namespace engine {

namespace detail {
class ControllerSystem;
}

/// One button, trigger or stick direction: a value in 0..1 after the dead zone, pressed above 0.
class InputControl {
 public:
  InputControlType Target() const { return target_; }
  /// The label on the controller ("A", "Left Bumper").
  const std::string& Handle() const { return handle_; }
  float Value() const { return value_; }
  float LastValue() const { return lastValue_; }
  bool IsPressed() const { return value_ > 0; }
  bool WasPressed() const { return value_ > 0 && !(lastValue_ > 0); }
  bool WasReleased() const { return !(value_ > 0) && lastValue_ > 0; }
  explicit operator bool() const { return IsPressed(); }

 private:
  friend class InputDevice;
  friend class detail::ControllerSystem;
  void Commit(float value) { lastValue_ = value_, value_ = value; }

  InputControlType target_ = InputControlType::None;
  std::string handle_;
  float value_ = 0, lastValue_ = 0;
};

/// A stick or the d-pad as one vector, x to the right and y up, each -1..1.
class TwoAxisInputControl {
 public:
  Vector2 Value() const { return {X(), Y()}; }
  operator Vector2() const { return Value(); }
  float X() const { return right_->Value() - left_->Value(); }
  float Y() const { return up_->Value() - down_->Value(); }
  const InputControl& Up() const { return *up_; }
  const InputControl& Down() const { return *down_; }
  const InputControl& Left() const { return *left_; }
  const InputControl& Right() const { return *right_; }
  bool IsPressed() const { return X() != 0 || Y() != 0; }

 private:
  friend class InputDevice;
  const InputControl *up_ = nullptr, *down_ = nullptr, *left_ = nullptr, *right_ = nullptr;
};

class InputDevice {
 public:
  /// The name a device goes by when it is the placeholder for none.
  static constexpr const char* kPlaceholderName = "No Device";

  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  /// The profile name prompts compare with ("Xbox One Controller"), or the placeholder's.
  const std::string& Name() const { return name_; }
  /// What the hardware calls itself.
  const std::string& Meta() const { return meta_; }
  /// False once unplugged; a detached device stays readable, with nothing pressed.
  bool IsAttached() const { return attached_; }
  bool IsPlaceholder() const { return placeholder_; }

  /// The control of that number; a number the device lacks gives a control that is never pressed.
  const InputControl& GetControl(InputControlType control) const;

  const TwoAxisInputControl& LeftStick() const { return leftStick_; }
  const TwoAxisInputControl& RightStick() const { return rightStick_; }
  const TwoAxisInputControl& DPad() const { return dPad_; }
  const InputControl& Action1() const { return GetControl(InputControlType::Action1); }
  const InputControl& Action2() const { return GetControl(InputControlType::Action2); }
  const InputControl& Action3() const { return GetControl(InputControlType::Action3); }
  const InputControl& Action4() const { return GetControl(InputControlType::Action4); }
  const InputControl& LeftBumper() const { return GetControl(InputControlType::LeftBumper); }
  const InputControl& RightBumper() const { return GetControl(InputControlType::RightBumper); }
  const InputControl& LeftTrigger() const { return GetControl(InputControlType::LeftTrigger); }
  const InputControl& RightTrigger() const { return GetControl(InputControlType::RightTrigger); }
  const InputControl& Command() const { return GetControl(InputControlType::Command); }
  /// True when any control was pressed this frame that was not in the last.
  bool AnyControlWasPressed() const;

  /// The controls a device has, in the order of their numbers.
  static constexpr std::array kControls = {
      InputControlType::LeftStickUp,
      InputControlType::LeftStickDown,
      InputControlType::LeftStickLeft,
      InputControlType::LeftStickRight,
      InputControlType::LeftStickButton,
      InputControlType::RightStickUp,
      InputControlType::RightStickDown,
      InputControlType::RightStickLeft,
      InputControlType::RightStickRight,
      InputControlType::RightStickButton,
      InputControlType::DPadUp,
      InputControlType::DPadDown,
      InputControlType::DPadLeft,
      InputControlType::DPadRight,
      InputControlType::LeftTrigger,
      InputControlType::RightTrigger,
      InputControlType::LeftBumper,
      InputControlType::RightBumper,
      InputControlType::Action1,
      InputControlType::Action2,
      InputControlType::Action3,
      InputControlType::Action4,
      InputControlType::Back,
      InputControlType::Start,
      InputControlType::System,
      InputControlType::Share,
      InputControlType::Command,
  };

 private:
  friend class detail::ControllerSystem;
  InputDevice(std::string name, std::string meta, bool placeholder);
  /// The control's place in kControls, or kControls.size() for one a device lacks.
  static std::size_t IndexOf(InputControlType control);
  InputControl& Control(InputControlType control);

  std::string name_, meta_;
  bool attached_ = false, placeholder_ = false;
  std::array<InputControl, kControls.size()> controls_;
  TwoAxisInputControl leftStick_, rightStick_, dPad_;
};

}  // namespace engine
