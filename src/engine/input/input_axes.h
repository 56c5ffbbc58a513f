#pragma once
// InputAxes: the named axes and buttons that Input::GetAxis and Input::GetButton read, from the `input:`
// section of data/settings.yaml:
//
//   input:
//     axes:
//       - {name: Horizontal, negative: left, positive: right, altNegative: a, altPositive: d,
//          gravity: 3, sensitivity: 3, snap: true}
//       - {name: Horizontal, type: joystick, axis: 0}
//       - {name: Jump, positive: space}
//       - {name: Mouse X, type: mouse, axis: 0}

#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/platform/document_fwd.h"

namespace engine {

/// Mouse axes: 0 is x, 1 is y, 2 the wheel. Controller axes are 0 to 27.
inline constexpr int kMouseAxisCount = 3;
inline constexpr int kJoystickAxisCount = 28;

/// One entry of the axis list. Several entries may share a name; the axis then reads the one farthest
/// from 0, and the button is held while any of them is.
struct InputAxis {
  enum class Type {
    Key,       ///< driven by its buttons
    Mouse,     ///< the mouse's movement this frame in pixels (axis 0 x, 1 y) or its wheel (axis 2)
    Joystick,  ///< a controller axis as InputFeed::JoystickAxis feeds it
  };

  std::string name;
  Type type = Type::Key;
  /// Buttons; Input::GetButton reads the positive ones. KeyCode::None for none.
  KeyCode negative = KeyCode::None, positive = KeyCode::None;
  KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
  /// Key axes: units a second toward 0 when no button is held.
  float gravity = 1000;
  /// Key axes: units a second toward the held direction. Others: a factor on the value.
  float sensitivity = 1000;
  /// Joystick axes: values this close to 0 read 0, and the rest is stretched back to reach 1.
  float dead = 0.001f;
  /// Key axes: pressing the opposite way starts from 0 at once.
  bool snap = false;
  bool invert = false;
  /// Which mouse or controller axis.
  int axis = 0;
};

class InputAxes {
 public:
  /// Takes the axes of the settings' `input:` section; a null section gives the defaults. A bad entry
  /// throws DataError at its line and changes nothing.
  static void Configure(const DataNode& inputSection);
  /// Replaces the axes; their values start at rest.
  static void Set(std::vector<InputAxis> axes);
  static const std::vector<InputAxis>& Current();
  /// Horizontal (left/right, a/d and stick 0), Vertical (down/up, s/w and stick 1), Fire1, Jump, Submit,
  /// Cancel, Mouse X and Mouse Y.
  static std::vector<InputAxis> Defaults();
};

}  // namespace engine
