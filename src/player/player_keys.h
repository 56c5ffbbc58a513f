#pragma once
// Progress keys, state and parameter names, messages and log texts that only the player script's own
// files use. Those shared with other scripts are in src/names/.

#include <string_view>

namespace player::keys {

inline constexpr std::string_view FirstStartKey = "FirstStartKey";  ///< 1 once the player has started once
inline constexpr std::string_view PromptKeyA = "PromptKeyA";
inline constexpr std::string_view PromptKeyB = "PromptKeyB";
inline constexpr std::string_view HurtKey = "HurtKey";
inline constexpr std::string_view DeathCountKey = "DeathCountKey";

// Keys only the debug preset writes.
inline constexpr std::string_view PresetKeyC = "PresetKeyC";
inline constexpr std::string_view PresetKeyD = "PresetKeyD";
inline constexpr std::string_view PresetKeyE = "PresetKeyE";
inline constexpr std::string_view PresetKeyF = "PresetKeyF";
inline constexpr std::string_view PresetKeyG = "PresetKeyG";
inline constexpr std::string_view PresetKeyH = "PresetKeyH";
inline constexpr std::string_view PresetKeyI = "PresetKeyI";
inline constexpr std::string_view PresetKeyJ = "PresetKeyJ";
inline constexpr std::string_view PresetKeyL = "PresetKeyL";
inline constexpr std::string_view PresetKeyM = "PresetKeyM";
inline constexpr std::string_view PresetKeyN = "PresetKeyN";

// Milestones that only the progress restore tests.
inline constexpr std::string_view RestoreFlagB1 = "RestoreFlagB1";
inline constexpr std::string_view RestoreFlagB2 = "RestoreFlagB2";
inline constexpr std::string_view RestoreFlagB3 = "RestoreFlagB3";
inline constexpr std::string_view RestoreFlagC = "RestoreFlagC";
inline constexpr std::string_view RestoreFlagD = "RestoreFlagD";
inline constexpr std::string_view RestoreFlagE = "RestoreFlagE";
inline constexpr std::string_view RestoreFlagF = "RestoreFlagF";

// Animator states and bools.
inline constexpr std::string_view HitStateName = "Hit";
inline constexpr std::string_view HitAnimationState = "Hurt";
inline constexpr std::string_view DeathState = "Death";
inline constexpr std::string_view IconLostBool = "Lost";
inline constexpr std::string_view IconWarnBool = "Warn";
inline constexpr std::string_view CharacterAnimatorBool = "Active";

// Objects whose names a trigger partner is compared with.
inline constexpr std::string_view DropTriggerName = "DropTrigger";
inline constexpr std::string_view CameraTriggerName = "CameraTrigger";

// Input keys that switch the prompts back to the keyboard set.
inline constexpr std::string_view KeyNameA = "left";
inline constexpr std::string_view KeyNameB = "right";

}  // namespace player::keys
