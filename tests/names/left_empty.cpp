// Names that the story leaves for a scene to give and that no shipped scene gives: each reaches nothing
// in the game as it ships, and the step that uses it does nothing. docs/scene-authoring.md points here.
// A name that a scene comes to give, or that code comes to make or write, is taken off this list.

#include "names/name_reach.h"

namespace name_reach {

const std::vector<LeftEmpty> kLeftEmpty = {
    // Objects, scenes and tags.
    {"IndicatorObject",
     "CameraTakeover finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"TakeoverChildName",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"HeightTargetObject",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"DoorRemovedObject",
     "SceneExitDoor finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"ContactPropName",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"ChimeContactName",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"HitterNameB",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"HitterNameC",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"HitterNameD",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"NoWalkGroundName",
     "PlayerControllerB and CharacterWalker finds or compares an object by it; no shipped scene holds one, "
     "so that step does nothing"},
    {"ItemCloneB(Clone)",
     "the scripts that share it compares a clone's name with it; no shipped script makes that clone"},
    {"ItemCloneC(Clone)",
     "the scripts that share it compares a clone's name with it; no shipped script makes that clone"},
    {"SurfaceName0",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"SurfaceName2",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"SurfaceName5",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"SurfaceName7",
     "the scripts that share it finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"FirstScene",
     "the intro scene: the landing has no intro to give the controls back, so the prologue goes there with "
     "the ordinary fade"},
    {"CaughtCleanupTag", "caught creatures to clear away: no creature of the story carries the tag"},
    {"CameraCounterObject",
     "CameraFollow2D finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"CameraChildObject",
     "CameraFollow2D finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"LaunchBlockerObject",
     "PlayerControllerB finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"SwingObjectName",
     "PlayerControllerB finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"DropTrigger",
     "PlayerController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"CameraTrigger",
     "PlayerController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"FinalSlide",
     "SoundtrackSequencer finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"Item6Target",
     "InventoryPanel finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"ViewLeftoverObject",
     "TimeScalePanelMenu finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"AlternateEndHiddenObject",
     "LevelController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"GrantHiddenObjectA",
     "LevelController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"GrantHiddenObjectB",
     "LevelController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"HandOverReceiverObject",
     "LevelController finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"ResumeHiddenObject",
     "ExitTrigger finds or compares an object by it; no shipped scene holds one, so that step does nothing"},
    {"PromptIconName",
     "ExitTrigger finds or compares an object by it; no shipped scene holds one, so that step does nothing"},
    {"FinishRemovedObject",
     "ExitTrigger finds or compares an object by it; no shipped scene holds one, so that step does nothing"},
    {"DelayedExitName",
     "ExitTrigger finds or compares an object by it; no shipped scene holds one, so that step does nothing"},
    {"InProgressHiddenObject",
     "MainMenuOptions finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"CheckpointMarkerObject",
     "CheckpointMarker finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"CarrierShownObject",
     "the scene carrier finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"EngageRemovedObject",
     "AnimatedActor finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"ExposureMarkerObject",
     "AnimatedActor finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"HitSoundObject",
     "CharacterWalker finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"PopUpHiddenObject",
     "PopUpCreature finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"StageTwoObject",
     "SceneStateApplier finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"CollapseHiddenObject",
     "the collapsing structures finds or compares an object by it; no shipped scene holds one, so that step "
     "does nothing"},
    {"GuideAnimatorObject",
     "GuidedDragObject finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"DebrisParentObject",
     "BreakableJointProp finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"SplashZoneName",
     "ReactivePhysicsProp finds or compares an object by it; no shipped scene holds one, so that step does "
     "nothing"},
    {"PortableContactName",
     "PortableProp finds or compares an object by it; no shipped scene holds one, so that step does nothing"},
    {"Pot(Clone)", "the seesaw compares a clone's name with it; no shipped script makes that clone"},
    // Keys.
    {"KnobStart", "KnobPuzzle reads it; no shipped scene or script writes it, so it reads 0"},
    {"GestureKey", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"OverlayLoopKey", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"ExtraStepKey", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"ItemStage2Key", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"ItemStage3Key", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"SkinKeyA", "CharacterFeedback reads it; no shipped scene or script writes it, so it reads 0"},
    {"CompanionAttachmentKey",
     "SkeletonAnimationDriver reads it; no shipped scene or script writes it, so it reads 0"},
    {"PromptKeyA", "PlayerController reads it; no shipped scene or script writes it, so it reads 0"},
    {"PromptKeyC", "PlayerController reads it; no shipped scene or script writes it, so it reads 0"},
    {"RewardCheckKey", "SoundtrackSequencer reads it; no shipped scene or script writes it, so it reads 0"},
    {"ViewDoneKey", "TimeScalePanelMenu reads it; no shipped scene or script writes it, so it reads 0"},
    {"PositionCounter", "ExitTrigger reads it; no shipped scene or script writes it, so it reads 0"},
    {"GameFinished",
     "the title's panel for a finished game: the ending records TimedRewardKey and CompletionRewardKey, and "
     "nothing writes this"},
    {"EncounterFlag", "AnimatedActor reads it; no shipped scene or script writes it, so it reads 0"},
    {"StageFlag", "CharacterWalker reads it; no shipped scene or script writes it, so it reads 0"},
    {"PropTouchKey", "TextureSwapInteractable reads it; no shipped scene or script writes it, so it reads 0"},
    {"CountedRewardKeyA", "CountedHitTarget reads it; no shipped scene or script writes it, so it reads 0"},
    {"CountedRewardKeyB", "CountedHitTarget reads it; no shipped scene or script writes it, so it reads 0"},
    {"CollapseDoneKey",
     "the collapsing structures reads it; no shipped scene or script writes it, so it reads 0"},
    {"MilestoneSetKey11",
     "set by a MilestoneScript's keys when its message comes; the story places no MilestoneObject"},
    {"HingePuzzleSilentKey",
     "the spring hinges reads it; no shipped scene or script writes it, so it reads 0"},
    {"SwitchOnKey", "the spring hinges reads it; no shipped scene or script writes it, so it reads 0"},
    {"MilestoneSetKey4",
     "set by a MilestoneScript's keys when its message comes; the story places no MilestoneObject"},
    {"LockGateFour", "CombinationLockButton reads it; no shipped scene or script writes it, so it reads 0"},
};

}  // namespace name_reach
