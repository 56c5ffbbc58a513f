#pragma once
// VirtualController: a game controller made in software, which the kit finds like a plugged-in one. The
// replay tool's pad commands and the tests play through it.

#include <optional>
#include <string_view>

#include "engine/input/kit/controls.h"

namespace engine {

enum class ControllerAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger };

/// The axis of a name ("LeftStickX"), matched without regard to case.
std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name);

class VirtualController {
 public:
  /// Plugs a controller in; the kit sees it in the next frame. Throws std::runtime_error with the
  /// system's reason when none can be made.
  VirtualController();
  /// Unplugs it, if it still is.
  ~VirtualController();
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  /// Holds or lets go of a button: a face button, bumper, stick button, d-pad direction or command
  /// button. A stick direction or trigger raises ArgumentException: those are axes.
  void SetButton(InputControlType button, bool down);
  /// Sticks -1..1 with y up; triggers 0..1. Values outside are clamped.
  void SetAxis(ControllerAxis axis, float value);

  void Detach();
  bool attached() const { return attached_; }

 private:
  int DeviceIndex() const;

  void* joystick_ = nullptr;  // SDL_Joystick
  int instance_ = -1;
  bool attached_ = false;
};

}  // namespace engine
