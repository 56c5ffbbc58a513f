#pragma once
// Script names under which components are looked up (`GetComponent(name)`) or messaged. A script's name
// is its class's name; each constant is named for the role the game gives it.

#include <string_view>

namespace names {

inline constexpr std::string_view VisualScriptName = "CharacterFeedback";  ///< also PlayerVisualScript
/// The scene exit door on OverlayObject; also ScreenOverlayScript.
inline constexpr std::string_view OverlayScriptName = "SceneExitDoor";
/// The companion's figure; also VisualReactionScript.
inline constexpr std::string_view CompanionFigureScript = "SkeletonAnimationDriver";
/// The target of a camera takeover or of a tap.
inline constexpr std::string_view CompanionTargetScript = "ComponentStateCheck";
inline constexpr std::string_view HeightTargetScript = "SceneEventTarget";
inline constexpr std::string_view RestoreTargetScript = "MilestoneScript";
/// On the main camera; also StageCameraScript.
inline constexpr std::string_view CameraScriptName = "StageSceneSetup";
inline constexpr std::string_view TakeoverScriptName = "CameraTakeover";
/// The HUD button on the player's startObject, whose sprite follows the controller-in-use flag.
inline constexpr std::string_view TimeScaleMenuScript = "TimeScalePanelMenu";
/// The viewer's page button panel on ButtonPanelObject.
inline constexpr std::string_view TextAdvanceScript = "TextAdvanceButton";

}  // namespace names
