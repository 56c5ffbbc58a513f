/*
 * Builds the list of named axes, either from a parsed settings section or from built-in defaults,
 * and hands it over whole through Set. Configure walks the section, AxisOf turns each map into one
 * InputAxis, and the small readers under it check a single value and throw the node's own error
 * when it is bad. Blank supplies the starting numbers on both paths, so a type begins the same way
 * in settings and in the defaults. Set runs only after the last entry has parsed, so an exception
 * leaves the axes in use as they were.
 */
#include "engine/input/input_axes.h"

#include <cmath>
#include <string_view>

#include "engine/platform/document.h"

namespace engine {
namespace {

/// An axis of a type, with what that type starts from when the settings leave a field out: a button moves
/// at once, the mouse is scaled down from pixels, and a stick ignores a small drift.
InputAxis Blank(InputAxis::Type type) {
  // A key axis keeps the struct's rates of 1000 a second: in a frame of 1/60 second that is a step
  // of about 16, more than the whole way from 0 to 1.
  InputAxis axis;
  axis.type = type;
  if (type == InputAxis::Type::Mouse) {
    axis.gravity = 0;
    // Ten pixels of movement in a frame read as 1.
    axis.sensitivity = 0.1f;
    axis.dead = 0;
  } else if (type == InputAxis::Type::Joystick) {
    axis.gravity = 0;
    axis.sensitivity = 1;
    axis.dead = 0.19f;
  }
  return axis;
}

InputAxis KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                  KeyCode altPositive) {
  InputAxis axis = Blank(InputAxis::Type::Key);
  axis.name = std::move(name);
  axis.negative = negative;
  axis.positive = positive;
  axis.altNegative = altNegative;
  axis.altPositive = altPositive;
  return axis;
}

InputAxis Button(std::string name, KeyCode positive, KeyCode altPositive = KeyCode::None) {
  return KeyAxis(std::move(name), KeyCode::None, positive, KeyCode::None, altPositive);
}

InputAxis Moving(std::string name, InputAxis::Type type, int index) {
  InputAxis axis = Blank(type);
  axis.name = std::move(name);
  axis.axis = index;
  return axis;
}

InputAxis::Type TypeNamed(const DataNode& node) {
  const std::string& text = node.AsString();
  if (text == "key") return InputAxis::Type::Key;
  if (text == "mouse") return InputAxis::Type::Mouse;
  if (text == "joystick") return InputAxis::Type::Joystick;
  throw node.Error("an axis type is key, mouse or joystick, not \"" + text + "\"");
}

KeyCode KeyOf(const DataNode& node) {
  // A null or empty value means no button, so an entry can leave a slot blank without an error.
  if (node.IsNull()) return KeyCode::None;
  const std::string& name = node.AsString();
  if (name.empty()) return KeyCode::None;
  if (std::optional<KeyCode> key = KeyCodeFromName(name)) return *key;
  throw node.Error("unknown key \"" + name +
                   "\"; keys are named in lower case, as \"left\" or \"left shift\"");
}

float RateOf(const DataNode& node, std::string_view field) {
  float value = node.AsFloat();
  // The isfinite test is needed because NaN < 0 is false and would slip past the second one.
  if (!std::isfinite(value) || value < 0) {
    throw node.Error(std::string(field) + " is a number of at least 0, in units a second");
  }
  return value;
}

InputAxis AxisOf(const DataNode& entry) {
  if (entry.kind != DataNode::Kind::Map)
    throw entry.Error("an axis is a map, as {name: Jump, positive: space}");
  const DataNode* name = entry.Find("name");
  if (!name || name->AsString().empty()) throw entry.Error("an axis needs a name");
  const DataNode* type = entry.Find("type");
  // The type is read ahead of the loop, wherever it stands in the map: it picks the starting
  // values that the other fields overwrite, and the range check on axis depends on it.
  InputAxis axis = Blank(type ? TypeNamed(*type) : InputAxis::Type::Key);
  axis.name = name->AsString();

  for (const auto& [field, value] : entry.entries) {
    if (field == "name" || field == "type") continue;
    if (field == "negative")
      axis.negative = KeyOf(value);
    else if (field == "positive")
      axis.positive = KeyOf(value);
    else if (field == "altNegative")
      axis.altNegative = KeyOf(value);
    else if (field == "altPositive")
      axis.altPositive = KeyOf(value);
    else if (field == "gravity")
      axis.gravity = RateOf(value, field);
    else if (field == "sensitivity")
      axis.sensitivity = RateOf(value, field);
    else if (field == "snap")
      axis.snap = value.AsBool();
    else if (field == "invert")
      axis.invert = value.AsBool();
    else if (field == "dead") {
      axis.dead = value.AsFloat();
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!(axis.dead >= 0 && axis.dead < 1)) throw value.Error("dead is at least 0 and below 1");
    } else if (field == "axis") {
      axis.axis = value.AsInt();
      const int count = axis.type == InputAxis::Type::Mouse ? kMouseAxisCount : kJoystickAxisCount;
      if (axis.type == InputAxis::Type::Key)
        throw value.Error("a key axis has no axis number; give it a type");
      // For a mouse axis count is 3, so 2 passes and 3 throws "axis is 0 to 2 for this type".
      if (axis.axis < 0 || axis.axis >= count) {
        throw value.Error("axis is 0 to " + std::to_string(count - 1) + " for this type");
      }
    } else {
      throw value.Error(
          "unknown axis field \"" + field +
          "\"; the fields are name, type, negative, positive, altNegative, altPositive, gravity, "
          "sensitivity, dead, snap, invert and axis");
    }
  }
  return axis;
}

}  // namespace

void InputAxes::Configure(const DataNode& inputSection) {
  if (inputSection.IsNull()) return Set(Defaults());
  if (inputSection.kind != DataNode::Kind::Map) throw inputSection.Error("input is a map, as {axes: [...]}");
  // An empty map keeps these defaults. An axes field replaces them altogether, so an empty list
  // leaves no axes at all.
  std::vector<InputAxis> axes = Defaults();
  for (const auto& [field, value] : inputSection.entries) {
    if (field != "axes")
      throw value.Error("unknown input setting \"" + field + "\"; the one setting is axes");
    if (value.kind != DataNode::Kind::Sequence) throw value.Error("axes is a list of axes");
    axes.clear();
    for (const DataNode& entry : value.items) axes.push_back(AxisOf(entry));
  }
  Set(std::move(axes));
}

std::vector<InputAxis> InputAxes::Defaults() {
  using enum KeyCode;
  InputAxis horizontal = KeyAxis("Horizontal", LeftArrow, RightArrow, A, D);
  InputAxis vertical = KeyAxis("Vertical", DownArrow, UpArrow, S, W);
  for (InputAxis* steer : {&horizontal, &vertical}) {
    // At 3 units a second a held key takes a third of a second from 0 to 1, and its release takes
    // as long back.
    steer->gravity = 3;
    steer->sensitivity = 3;
    steer->snap = true;
  }
  InputAxis stickVertical = Moving("Vertical", InputAxis::Type::Joystick, 1);
  stickVertical.invert = true;  // controllers report down as positive
  // An entry has room for two positive buttons, so Submit needs two entries for its four.
  return {
      horizontal,
      vertical,
      Button("Fire1", LeftControl, Mouse0),
      Button("Jump", Space),
      Moving("Mouse X", InputAxis::Type::Mouse, 0),
      Moving("Mouse Y", InputAxis::Type::Mouse, 1),
      Moving("Horizontal", InputAxis::Type::Joystick, 0),
      stickVertical,
      Button("Submit", Return, JoystickButton0),
      Button("Submit", KeypadEnter, Space),
      Button("Cancel", Escape, JoystickButton1),
  };
}

}  // namespace engine
