#pragma once
// Messages sent by name. A message's text is the name of the operation that handles it; each constant is
// named for the role the sender gives it, and the comment says which script handles it.

#include <array>
#include <string_view>

namespace names {

// Prompt refreshes that ControlPrompts.ShowDevice sends when the controller-in-use flag may have changed.
inline constexpr std::string_view RefreshSlotsMessage = "RefreshAllSlots";  ///< to the master InventoryPanel
inline constexpr std::string_view RefreshSpriteMessage = "RefreshSprite";   ///< to TimeScalePanelMenu
inline constexpr std::string_view RefreshTexturesMessage = "RefreshTextures";  ///< to TextAdvanceButton

// To CharacterFeedback on VisualObject: the player's animated figure.
inline constexpr std::string_view ThrowPowerMessage = "SetShotSpeed";  ///< carries the throw power
inline constexpr std::string_view ThrowMessage = "UseItem";
inline constexpr std::string_view ArrowShownMessageA = "ResetTimeScale";
inline constexpr std::string_view ArrowShownMessageB = "ShowItem";
inline constexpr std::string_view AimHoldMessage = "ResetItemTimer";
inline constexpr std::string_view IdleResetMessage = "HideItem";
inline constexpr std::string_view GroundChangedMessage = "ChooseStepClip";
inline constexpr std::string_view BounceMessage = "OnLeaveGround";
inline constexpr std::string_view HurtMessage = "PlayGestureA";
inline constexpr std::string_view DeathMessage = "RagdollLaunch";
/// Also AttachmentRefreshMessage and the item bar's message after item 7 is switched.
inline constexpr std::string_view CheckpointMessage = "ApplyTrack2State";
inline constexpr std::string_view CheckpointMessageB = "ApplyItemStage";  ///< also CheckpointVisualMessage
inline constexpr std::string_view SkinRefreshMessage = "ApplySkin";
inline constexpr std::string_view CheckpointNotifyMessage = "ApplyAttachments";  ///< also VisualEventMessage
inline constexpr std::string_view VisualMessage = "PlayOneShotAnimation";
inline constexpr std::string_view FoundItemMessage = "ApplyFlagObject";
/// The item bar's message while item 1 is shown or used.
inline constexpr std::string_view AccessoryMessage = "ApplyAccessory";

// To SkeletonAnimationDriver on the companion's figure.
inline constexpr std::string_view CompanionCallMessage = "PlayOverlayA";
inline constexpr std::string_view BumpMessage = "PlayOverlayB";
inline constexpr std::string_view StompedMessage = "PlayOverlayC";

// To StageSceneSetup on the main camera; also StageCameraMessage.
inline constexpr std::string_view CameraMusicMessage = "ApplyStageMusic";

// To SceneEventTarget on HeightTargetObject.
inline constexpr std::string_view HeightMessage = "Fire";

// To MilestoneScript on MilestoneObject: each puts one milestone of the scene into its finished state. The
// goal counters send four of them when a goal is reached, and the player's progress restore sends all of
// them again on later loads.
inline constexpr std::string_view RestoreMessage01 = "RestoreMessage01";
inline constexpr std::string_view CritterGoalMessage = "CritterGoalMessage";  ///< also RestoreMessage02
/// Also RestoreMessage03.
inline constexpr std::string_view CollectibleMilestoneMessage = "CollectibleMilestoneMessage";
inline constexpr std::string_view RestoreMessage04 = "RestoreMessage04";
inline constexpr std::string_view CaughtGoalMessage = "CaughtGoalMessage";  ///< also RestoreMessage05
inline constexpr std::string_view RestoreMessage06 = "RestoreMessage06";
inline constexpr std::string_view RestoreMessage07 = "RestoreMessage07";
inline constexpr std::string_view MilestoneSetMessage = "MilestoneSetMessage";  ///< also RestoreMessage08
inline constexpr std::string_view RestoreMessage09 = "RestoreMessage09";
inline constexpr std::string_view RestoreMessage10 = "RestoreMessage10";
inline constexpr std::string_view RestoreMessage11 = "RestoreMessage11";
inline constexpr std::string_view RestoreMessage12 = "RestoreMessage12";
/// The twelve in their numbered order: the message that a relay's suffix "01" to "12" names.
inline constexpr std::array<std::string_view, 12> MilestoneMessages = {
    RestoreMessage01, CritterGoalMessage, CollectibleMilestoneMessage, RestoreMessage04, CaughtGoalMessage,
    RestoreMessage06, RestoreMessage07,   MilestoneSetMessage,         RestoreMessage09, RestoreMessage10,
    RestoreMessage11, RestoreMessage12};
/// The milestone message numbered by a two-digit `suffix`; empty for any other text.
constexpr std::string_view MilestoneMessage(std::string_view suffix) {
  for (size_t i = 0; i < MilestoneMessages.size(); ++i) {
    const char number[] = {char('0' + (i + 1) / 10), char('0' + (i + 1) % 10)};
    if (suffix == std::string_view(number, 2)) return MilestoneMessages[i];
  }
  return {};
}

}  // namespace names
