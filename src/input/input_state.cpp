/*
 * Looks up a button flag by its text name through a fixed table of member pointers, so the value
 * returned is the one held at the moment of the call.
 */
#include "input/input_state.h"

#include <array>
#include <utility>

namespace input {

bool InputState::FlagNamed(std::string_view flagName) const {
  // A new flag needs a row here and a larger array size; a spare slot would hold an empty name and
  // a null member pointer, which an empty flagName would match.
  static constexpr std::array<std::pair<std::string_view, bool InputState::*>, 20> kFlags = {{
      {"jump", &InputState::jump},         {"up", &InputState::up},
      {"down", &InputState::down},         {"left", &InputState::left},
      {"right", &InputState::right},       {"stepRight", &InputState::stepRight},
      {"stepLeft", &InputState::stepLeft}, {"stepDown", &InputState::stepDown},
      {"stepUp", &InputState::stepUp},     {"altRight", &InputState::altRight},
      {"altLeft", &InputState::altLeft},   {"interact", &InputState::interact},
      {"submit", &InputState::submit},     {"actionF", &InputState::actionF},
      {"click", &InputState::click},       {"command", &InputState::command},
      {"actionI", &InputState::actionI},   {"pause", &InputState::pause},
      {"actionQ", &InputState::actionQ},   {"actionE", &InputState::actionE},
  }};
  // The match is exact and case-sensitive: "stepLeft" returns stepLeft, while "StepLeft" falls
  // through to the throw.
  for (const auto& [name, flag] : kFlags)
    if (name == flagName) return this->*flag;
  throw NullReferenceException("InputState has no flag named \"" + std::string(flagName) + "\"");
}

}  // namespace input

// Unlike the table, this list includes the sticks and deviceName, which are not bools.
COMPONENT(input::InputState, FIELDS(jump, up, down, left, right, stepRight, stepLeft, stepDown, stepUp,
                                    altRight, altLeft, interact, submit, actionF, click, command, actionI,
                                    rightStick, leftStick, deviceName, pause, actionQ, actionE));
