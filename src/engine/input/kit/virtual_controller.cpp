/*
 * Drives a software game controller through SDL's virtual joystick calls. The constructor starts
 * SDL's controller subsystem, attaches a joystick and opens it; SetButton and SetAxis translate
 * the engine's controls and ranges into SDL's and write them to the open handle. Detach closes and
 * unplugs the joystick, after which writes change nothing. Each successful start of the subsystem
 * is matched by one quit, in the destructor or on the constructor's failure path.
 */
#include "engine/input/kit/virtual_controller.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/errors.h"

namespace engine {
namespace {

struct AxisName {
  ControllerAxis axis;
  std::string_view name;
  SDL_GameControllerAxis sdl;
};
// Read in two ways: ControllerAxisFromName searches it by name, and SetAxis searches it by axis to
// find SDL's number.
constexpr AxisName kAxes[] = {
    {ControllerAxis::LeftStickX, "LeftStickX", SDL_CONTROLLER_AXIS_LEFTX},
    {ControllerAxis::LeftStickY, "LeftStickY", SDL_CONTROLLER_AXIS_LEFTY},
    {ControllerAxis::RightStickX, "RightStickX", SDL_CONTROLLER_AXIS_RIGHTX},
    {ControllerAxis::RightStickY, "RightStickY", SDL_CONTROLLER_AXIS_RIGHTY},
    {ControllerAxis::LeftTrigger, "LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {ControllerAxis::RightTrigger, "RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Controls without a case here, such as stick directions and triggers, give the invalid value,
// which SetButton turns into an exception.
SDL_GameControllerButton ButtonOf(InputControlType control) {
  switch (control) {
    case InputControlType::Action1:
      return SDL_CONTROLLER_BUTTON_A;
    case InputControlType::Action2:
      return SDL_CONTROLLER_BUTTON_B;
    case InputControlType::Action3:
      return SDL_CONTROLLER_BUTTON_X;
    case InputControlType::Action4:
      return SDL_CONTROLLER_BUTTON_Y;
    case InputControlType::LeftBumper:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case InputControlType::RightBumper:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case InputControlType::LeftStickButton:
      return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case InputControlType::RightStickButton:
      return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case InputControlType::DPadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case InputControlType::DPadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case InputControlType::DPadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case InputControlType::DPadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case InputControlType::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case InputControlType::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case InputControlType::System:
      return SDL_CONTROLLER_BUTTON_GUIDE;
    case InputControlType::Share:
      return SDL_CONTROLLER_BUTTON_MISC1;
    default:
      return SDL_CONTROLLER_BUTTON_INVALID;
  }
}

// This form of std::equal also compares lengths, so "LeftStick" does not match "LeftStickX". The
// casts are needed because std::tolower is undefined for negative values other than EOF, which a
// plain char may hold.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<ControllerAxis> ControllerAxisFromName(std::string_view name) {
  for (const AxisName& entry : kAxes)
    if (SameLetters(entry.name, name)) return entry.axis;
  return std::nullopt;
}

VirtualController::VirtualController() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    throw std::runtime_error(std::string("cannot start controllers: ") + SDL_GetError());
  // Buttons and axes in SDL's own order, which SDL maps as a game controller as they stand.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (!joystick) {
    // The text is copied first because the SDL calls below may replace it. The destructor does not
    // run when a constructor throws, so the attached joystick and the subsystem start have to be
    // undone here.
    const std::string reason = SDL_GetError();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot make a virtual controller: " + reason);
  }
  joystick_ = joystick;
  // Device indices shift as joysticks come and go, while the instance id stays with this one;
  // DeviceIndex uses it to find the current index.
  instance_ = SDL_JoystickInstanceID(joystick);
  attached_ = true;
}

VirtualController::~VirtualController() {
  // Unplugging needs the subsystem running, so it comes before the quit.
  Detach();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualController::DeviceIndex() const {
  for (int index = 0; index < SDL_NumJoysticks(); ++index)
    if (SDL_JoystickGetDeviceInstanceID(index) == instance_) return index;
  return -1;
}

void VirtualController::SetButton(InputControlType button, bool down) {
  const SDL_GameControllerButton sdl = ButtonOf(button);
  // Tested before attached_, so a control that is not a button raises the error even after Detach.
  if (sdl == SDL_CONTROLLER_BUTTON_INVALID)
    throw ArgumentException(std::string(InputControlTypeName(button)) + " is not a button of a controller");
  if (attached_) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), sdl, down ? 1 : 0);
}

void VirtualController::SetAxis(ControllerAxis axis, float value) {
  if (!attached_) return;
  const bool trigger = axis == ControllerAxis::LeftTrigger || axis == ControllerAxis::RightTrigger;
  // std::clamp would let NaN through, and std::lround has no defined result for it, so NaN becomes
  // 0. With the scaling below, a trigger at 0 gives -32768, at 0.5 gives 0 and at 1 gives 32767; a
  // stick's y of 1 is negated and gives -32767.
  float v = std::isnan(value) ? 0 : std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  // SDL's sticks grow downward.
  if (axis == ControllerAxis::LeftStickY || axis == ControllerAxis::RightStickY) v = -v;
  // A controller's trigger axis spans SDL's whole range, -32768 released to 32767 fully pulled.
  const Sint16 raw = trigger ? Sint16(std::lround(v * 65535.0f) - 32768) : Sint16(std::lround(v * 32767.0f));
  for (const AxisName& entry : kAxes)
    if (entry.axis == axis) SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), entry.sdl, raw);
}

void VirtualController::Detach() {
  if (!attached_) return;
  // Cleared first, so a later call, including the destructor's, returns at once and does not close
  // the handle twice.
  attached_ = false;
  SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  joystick_ = nullptr;
  // The lookup goes by instance id and does not need the closed handle. An index of -1 means SDL
  // no longer lists the device, and there is nothing to unplug.
  if (const int index = DeviceIndex(); index >= 0) SDL_JoystickDetachVirtual(index);
}

}  // namespace engine
