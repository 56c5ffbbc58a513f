#pragma once
// Names of the game's input actions, input-manager buttons and axes that other texts must equal.

#include <string_view>

#include "names/scripts.h"

namespace names {

/// The Jump action; also the input-manager button that the character kit and the combination lock poll.
inline constexpr std::string_view JumpAction = "Jump";
/// The Interact action. The player depth keeper looks the camera takeover up under this same text, and
/// the pointer cursor and the combination lock poll an input-manager button of this name.
inline constexpr std::string_view InteractAction = TakeoverScriptName;
/// The Cancel action; also the UI input module's cancel button.
inline constexpr std::string_view CancelAction = "Cancel";
/// The Command action: the label the controller profiles give their Start button (control 101).
inline constexpr std::string_view CommandAction = "Start";
/// The Pause action: the label one controller profile gives its pause button (control 105).
inline constexpr std::string_view PauseAction = "Pause";
inline constexpr std::string_view HorizontalAxisName = "Horizontal";
inline constexpr std::string_view VerticalAxisName = "Vertical";

}  // namespace names
