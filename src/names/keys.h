#pragma once
// Progress keys (read and written through the ProgressStore), preference keys, and the texts stored under
// them, that more than one script uses. A flag is done at 1; counters are compared with thresholds.

#include <array>
#include <string_view>

namespace names {

// Scene flow.
inline constexpr std::string_view CurrentScene = "CurrentScene";    ///< text: the scene the player is in
inline constexpr std::string_view ContinueScene = "ContinueScene";  ///< text: where a saved game continues
/// Text: the scene the pause panel saved (a copy of CurrentScene); also called StoredSceneName.
inline constexpr std::string_view ResumeScene = "ResumeScene";
inline constexpr std::string_view ResumeHeld = "ResumeHeld";  ///< 1 when the player was held at the pause
inline constexpr std::string_view GameStarted = "GameStarted";
/// The story stage, 0, 1 or 2; also called StoryStage and KnobSolutionKey.
inline constexpr std::string_view GameMode = "GameMode";
/// The stage an earlier event prepared; the stage advancer makes it current when its scene starts.
/// No script of the game writes it: a scene with an advancer wires a writer, or the advance falls back to 0.
inline constexpr std::string_view PendingStoryStage = "PendingStoryStage";
inline constexpr std::string_view Language = "Language";  ///< text: one of LanguageIds, or empty
/// Kept by the menu's erase-progress wipe: the option of the keyboard audio switch.
inline constexpr std::string_view KeptOption = "KeptOption";
inline constexpr std::string_view RoamersActive = "RoamersActive";
inline constexpr std::string_view RoamerLoose = "RoamerLoose";

/// The seven values of Language, in the order the text table and the labels number them (1 to 7);
/// the first is also what an empty or unknown Language shows.
inline constexpr std::array<std::string_view, 7> LanguageIds = {"English", "German",     "French", "Spanish",
                                                                "Italian", "Portuguese", "Russian"};

// Conversations. A level controller keeps its state text under StateKeyPrefix + its object's name.
inline constexpr std::string_view StateKeyPrefix = "StateKeyPrefix";
inline constexpr std::string_view DefaultStateText = "DefaultStateText";
inline constexpr std::string_view FinishedStateText = "FinishedStateText";
inline constexpr std::string_view AlternateStateText = "AlternateStateText";
/// The state key of the level controller named "HitMode".
inline constexpr std::string_view HitModeKey = "StateKeyPrefixHitMode";
/// The text the "HitMode" controller keeps under HitModeKey once its conversation is over: from then on
/// thrown props count as hits on the texture-swap trigger.
inline constexpr std::string_view HitModeValue = FinishedStateText;
/// The state key of the level controller named "BreakOnTouch".
inline constexpr std::string_view BreakOnTouchStateKey = "StateKeyPrefixBreakOnTouch";
static_assert(HitModeKey.starts_with(StateKeyPrefix) && BreakOnTouchStateKey.starts_with(StateKeyPrefix));
/// The page number a completed hand-over stores; also called StageIndex and PageIndexKey.
inline constexpr std::string_view HandOverValueKey = "HandOverValueKey";

// Companion and followers.
inline constexpr std::string_view CompanionPresent = "CompanionPresent";  ///< also CompanionPresentKey
inline constexpr std::string_view CompanionAttachmentKey = "CompanionAttachmentKey";

// Counters and their goals (the goals are thresholds held by ControlPrompts).
inline constexpr std::string_view CritterCount = "CritterCount";          ///< also TallyKeyA
inline constexpr std::string_view CollectibleCount = "CollectibleCount";  ///< also TallyKeyB
inline constexpr std::string_view CaughtCount = "CaughtCount";            ///< also TallyKeyC
inline constexpr std::string_view TokenCount = "TokenCount";              ///< also CounterKey
/// The page-turn counter: the touch page buttons raise and lower it by one; also PresetKeyA.
inline constexpr std::string_view ButtonCounter = "ButtonCounter";
/// While 1, the drifting SmoothFollow objects fall; the control prompts reset it when the player is made.
inline constexpr std::string_view DriftFallKey = "DriftFallKey";
/// The menu screen's counter; the control prompts reset it when the player is made.
inline constexpr std::string_view MenuCounterKey = "MenuCounterKey";
inline constexpr std::string_view CaughtKeyPrefix = "CaughtKeyPrefix";
/// Prefix of a collectible token's key (followed by its number); nothing to do with TokenCount.
inline constexpr std::string_view TokenKeyPrefix = "TokenKeyPrefix";

// The eleven keys that, all at 1, complete the milestone set.
inline constexpr std::string_view MilestoneSetKey1 = "MilestoneSetKey1";
inline constexpr std::string_view MilestoneSetKey2 = "MilestoneSetKey2";
inline constexpr std::string_view MilestoneSetKey3 = "MilestoneSetKey3";
inline constexpr std::string_view MilestoneSetKey4 = "MilestoneSetKey4";  ///< also EncounterUnlockKey
inline constexpr std::string_view MilestoneSetKey5 = "MilestoneSetKey5";
inline constexpr std::string_view MilestoneSetKey6 = "MilestoneSetKey6";
inline constexpr std::string_view MilestoneSetKey7 = "MilestoneSetKey7";
inline constexpr std::string_view MilestoneSetKey8 = "MilestoneSetKey8";
inline constexpr std::string_view MilestoneSetKey9 = "MilestoneSetKey9";
inline constexpr std::string_view MilestoneSetKey10 = "MilestoneSetKey10";
inline constexpr std::string_view MilestoneSetKey11 = "MilestoneSetKey11";  ///< also BreakawayPassageKey
/// The eleven in the order they are tested; the first that is not 1 ends the test.
inline constexpr std::array<std::string_view, 11> MilestoneSetKeys = {
    MilestoneSetKey1, MilestoneSetKey2,  MilestoneSetKey3, MilestoneSetKey4,
    MilestoneSetKey5, MilestoneSetKey6,  MilestoneSetKey7, MilestoneSetKey8,
    MilestoneSetKey9, MilestoneSetKey10, MilestoneSetKey11};
inline constexpr std::string_view RestoreFlagA = "RestoreFlagA";

// The player's items and appearance.
/// Prefix of the per-slot item keys: prefix + 1 to prefix + 5 hold the carried items.
inline constexpr std::string_view SlotKeyPrefix = "SlotKeyPrefix";
inline constexpr std::string_view ItemStageKey = "ItemStageKey";
inline constexpr std::string_view ItemStage1Key = "ItemStage1Key";
inline constexpr std::string_view FoundItemKey = "FoundItemKey";  ///< also FlagKeyA
inline constexpr std::string_view FlagKeyB = "FlagKeyB";
inline constexpr std::string_view BagCount = "BagCount";              ///< also the item-1 key
inline constexpr std::string_view AttachmentFlag = "AttachmentFlag";  ///< also Track2Key and the item-7 key
inline constexpr std::string_view AttachmentKeyA = "AttachmentKeyA";
inline constexpr std::string_view PromptKeyC = "PromptKeyC";  ///< also the item-9 key
inline constexpr std::string_view SkinFlag = "SkinFlag";
inline constexpr std::string_view SkinKeyA = "SkinKeyA";
inline constexpr std::string_view ExtraStepKey = "ExtraStepKey";
inline constexpr std::string_view GestureKey = "GestureKey";
inline constexpr std::string_view OverlayLoopKey = "OverlayLoopKey";
inline constexpr std::string_view StatKey = "StatKey";

// World and story.
inline constexpr std::string_view CollapseDoneKey = "CollapseDoneKey";
inline constexpr std::string_view HingePuzzleSilentKey = "HingePuzzleSilentKey";
inline constexpr std::string_view JointBrokenKey = "JointBrokenKey";
inline constexpr std::string_view RockFallenKey = "RockFallenKey";
inline constexpr std::string_view BouncerPassedKey = "BouncerPassedKey";
inline constexpr std::string_view SceneFlagPrefix = "SceneFlagPrefix";
inline constexpr std::string_view DoneKeySuffix = "DoneKeySuffix";
inline constexpr std::string_view LaunchKeyPrefix = "LaunchKeyPrefix";
inline constexpr std::string_view LaunchKeySuffix = "LaunchKeySuffix";
/// A scene's release flag is ReleaseKeyPrefix + the scene's name + ReleaseKeySuffix (1 = released); the
/// two are also called StageKeyPrefix and StageKeySuffix.
inline constexpr std::string_view ReleaseKeyPrefix = "ReleaseKeyPrefix";
inline constexpr std::string_view ReleaseKeySuffix = "ReleaseKeySuffix";

/// 1 once the hovering encounter actor has been defeated.
inline constexpr std::string_view ActorDefeated = "ActorDefeated";
/// Counts the thrown props that broke the texture-swap trigger open.
inline constexpr std::string_view PropHitCounter = "PropHitCounter";

// Preferences (PlayerPrefs), not progress.
inline constexpr std::string_view QualityLevel = "QualityLevel";  ///< int, read with default 0
inline constexpr std::string_view PlayTimeKey = "PlayTimeKey";    ///< float: seconds played

}  // namespace names
