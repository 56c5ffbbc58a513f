#pragma once
// Animator parameters and states, and legacy animation clips, that more than one script plays or sets.

#include <string_view>

namespace names {

/// The HUD animators' shared bool: true hides the HUD element.
inline constexpr std::string_view HudShowBool = "HudShowBool";
/// The item bar's pop state; CounterDisplay plays the same state.
inline constexpr std::string_view CounterChangeState = "CounterChangeState";
/// The states the option buttons play on the player's reaction figures.
inline constexpr std::string_view NegativeReactionState = "NegativeReactionState";
inline constexpr std::string_view PositiveReactionState = "PositiveReactionState";
inline constexpr std::string_view CreatureDoneState = "CreatureDoneState";
inline constexpr std::string_view IdleState = "IdleState";
/// Bools of a touch-aimed object's animator.
inline constexpr std::string_view TurnParam = "TurnParam";
inline constexpr std::string_view SolvedParam = "SolvedParam";

// Legacy animation clips.
inline constexpr std::string_view PromptShowClip = "PromptShowClip";  ///< a prompt icon appears
inline constexpr std::string_view PromptHideClip = "PromptHideClip";  ///< a prompt icon goes
inline constexpr std::string_view CameraCueClip = "CameraCueClip";    ///< a clip of the main camera

}  // namespace names
