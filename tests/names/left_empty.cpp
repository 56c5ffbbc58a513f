// Names that the story leaves for a scene to give and that no shipped scene gives: each reaches nothing
// in the game as it ships, and the step that uses it does nothing. The names check reads this list, and
// fails on a name that is no longer left empty; docs/scene-authoring.md points here. Names that only a
// script no scene places uses are not listed: the check passes over that code. A key that only the
// player's debug preset writes counts as unwritten, since the preset runs in no real scene.

#include "names/name_reach.h"

namespace name_reach {

// Each entry pairs the exact name with the reason it stays empty, usually the source files that
// look it up, so a lookup that moves to another file needs its text changed here too. Object,
// scene and tag names come first and stored keys follow from KnobStart on: an absent object makes
// its step do nothing, while an unwritten key reads 0. Clone entries keep the suffix, as in
// "Pot(Clone)", because the comparison is with the clone's full name. A const at namespace scope
// is private to its file unless an extern declaration precedes it, so the include above matters
// for linking.
const std::vector<LeftEmpty> kLeftEmpty = {
    // Objects, scenes and tags.
    {"IndicatorObject",
     "found or compared in player/camera/camera_takeover.cpp; no shipped scene holds such an object, so that "
     "step does nothing"},
    {"TakeoverChildName",
     "found or compared in input/overlay_helpers/player_depth_keeper.cpp, "
     "state/release/takeover_release_event.cpp; no shipped scene holds such an object, so that step does "
     "nothing"},
    {"HeightTargetObject",
     "found or compared in story/creatures/round_game_director.cpp, "
     "story/set_pieces/set_piece_aftermath.cpp; no shipped scene holds such an object, so that step does "
     "nothing"},
    {"DoorRemovedObject",
     "found or compared in state/exits/scene_exit_door.cpp; no shipped scene holds such an object, so that "
     "step does nothing"},
    {"ContactPropName",
     "found or compared in story/contacts/named_contact_triggers.cpp, "
     "story/gates/progress_gated_objects.cpp, world/bouncers/bouncing_body.cpp and others; no shipped scene "
     "holds such an object, so that step does nothing"},
    {"ChimeContactName",
     "found or compared in world/bouncers/bouncing_body.cpp, world/spawners/spawners.cpp; no shipped scene "
     "holds such an object, so that step does nothing"},
    {"HitterNameB",
     "found or compared in world/breakable_bodies/breakable_bodies.cpp, "
     "world/rolling_props/persistent_rolling_prop.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"HitterNameC",
     "found or compared in story/gates/progress_gated_objects.cpp, "
     "world/rolling_props/persistent_rolling_prop.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"HitterNameD",
     "found or compared in story/gates/progress_gated_objects.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"NoWalkGroundName",
     "found or compared in player/followers/player_controller_a.cpp, "
     "player/followers/player_controller_b.cpp, story/creatures/character_walker.cpp; no shipped scene holds "
     "such an object, so that step does nothing"},
    {"ItemCloneB(Clone)",
     "compared with a clone's name in story/creatures/roaming_spawner.cpp, world/spawners/spawners.cpp; no "
     "shipped script makes that clone"},
    {"ItemCloneC(Clone)",
     "compared with a clone's name in story/creatures/roaming_spawner.cpp; no shipped script makes that "
     "clone"},
    {"SurfaceName0",
     "a ground name that chooses the footsteps and that props react to: no ground of the story carries it"},
    {"SurfaceName2",
     "a ground name that chooses the footsteps and that props react to: no ground of the story carries it"},
    {"SurfaceName5",
     "a ground name that chooses the footsteps and that props react to: no ground of the story carries it"},
    {"SurfaceName7",
     "a ground name that chooses the footsteps and that props react to: no ground of the story carries it"},
    {"FirstScene",
     "the intro scene, which a new game enters with a slow fade: the landing has no intro to give the "
     "controls back, so the prologue goes there with the ordinary fade"},
    {"CaughtCleanupTag", "caught creatures to clear away: no creature of the story carries the tag"},
    {"CameraCounterObject",
     "found or compared in player/camera/camera_follow_2d.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"CameraChildObject",
     "found or compared in player/camera/camera_follow_2d.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"LaunchBlockerObject",
     "found or compared in player/followers/player_controller_b.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"SwingObjectName",
     "found or compared in player/followers/player_controller_b.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"DropTrigger",
     "found or compared in player/player_fixed_step.cpp, player/player_keys.h; no shipped scene holds such "
     "an object, so that step does nothing"},
    {"CameraTrigger",
     "found or compared in player/player_fixed_step.cpp, player/player_keys.h; no shipped scene holds such "
     "an object, so that step does nothing"},
    {"FinalSlide",
     "found or compared in presentation/audio/ending_sequence.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"Item6Target",
     "found or compared in screens/hud/inventory_panel.cpp; no shipped scene holds such an object, so that "
     "step does nothing"},
    {"ViewLeftoverObject",
     "found or compared in screens/hud/time_scale_panel_menu.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"AlternateEndHiddenObject",
     "found or compared in state/conversation/level_controller.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"GrantHiddenObjectA",
     "found or compared in state/conversation/level_controller.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"GrantHiddenObjectB",
     "found or compared in state/conversation/level_controller.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"HandOverReceiverObject",
     "found or compared in state/conversation/level_controller.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"ResumeHiddenObject",
     "found or compared in state/exits/exit_trigger.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"PromptIconName",
     "found or compared in state/exits/exit_trigger.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"FinishRemovedObject",
     "found or compared in state/exits/exit_trigger.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"DelayedExitName",
     "found or compared in state/exits/exit_trigger.cpp; no shipped scene holds such an object, so that step "
     "does nothing"},
    {"InProgressHiddenObject",
     "found or compared in state/menu/main_menu_options.cpp; no shipped scene holds such an object, so that "
     "step does nothing"},
    {"CheckpointMarkerObject",
     "found or compared in state/persistence/checkpoint_marker.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"CarrierShownObject",
     "found or compared in state/persistence/kept_objects.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"EngageRemovedObject",
     "found or compared in story/creatures/animated_actor.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"ExposureMarkerObject",
     "found or compared in story/creatures/animated_actor.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"HitSoundObject",
     "found or compared in story/creatures/character_walker.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"PopUpHiddenObject",
     "found or compared in story/creatures/pop_up_creature.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"StageTwoObject",
     "found or compared in story/stages/scene_state_applier.cpp; no shipped scene holds such an object, so "
     "that step does nothing"},
    {"CollapseHiddenObject",
     "found or compared in world/collapses/collapsing_structures.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"GuideAnimatorObject",
     "found or compared in world/guided_drag/guided_drag_object.cpp; no shipped scene holds such an object, "
     "so that step does nothing"},
    {"DebrisParentObject",
     "found or compared in world/hanging_props/breakable_joint_prop.cpp; no shipped scene holds such an "
     "object, so that step does nothing"},
    {"SplashZoneName",
     "found or compared in world/items/reactive_physics_prop.cpp, world/items/reactive_physics_prop.h; no "
     "shipped scene holds such an object, so that step does nothing"},
    {"PortableContactName",
     "found or compared in world/portables/portable_prop.cpp; no shipped scene holds such an object, so that "
     "step does nothing"},
    {"Pot(Clone)",
     "compared with a clone's name in world/seesaws/seesaw.cpp; no shipped script makes that clone"},
    // Keys.
    {"KnobStart",
     "read in input/knobs/knob_puzzle.cpp; nothing that the shipped game runs writes it, so it reads 0"},
    {"GestureKey",
     "read in player/figure/character_feedback.cpp, player/figure/character_feedback.h; nothing that the "
     "shipped game runs writes it, so it reads 0"},
    {"OverlayLoopKey",
     "read in player/figure/character_feedback.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"ExtraStepKey",
     "read in player/figure/character_feedback.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"ItemStage2Key",
     "read in player/figure/character_feedback.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"ItemStage3Key",
     "read in player/figure/character_feedback.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"SkinKeyA", "the figure's second skin: no scene or script of the story sets it"},
    {"CompanionAttachmentKey",
     "read in player/followers/skeleton_animation_driver.cpp, player/player_controller.cpp; nothing that the "
     "shipped game runs writes it, so it reads 0"},
    {"PromptKeyA",
     "read in player/player_controller.cpp, player/player_keys.h; nothing that the shipped game runs writes "
     "it, so it reads 0"},
    {"PromptKeyC", "the item-9 key: the story never gives item 9"},
    {"RewardCheckKey",
     "read in presentation/audio/ending_sequence.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"ViewDoneKey",
     "read in screens/hud/time_scale_panel_menu.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"PositionCounter",
     "read in state/exits/exit_trigger.cpp; nothing that the shipped game runs writes it, so it reads 0"},
    {"GameFinished",
     "the title's panel for a finished game: the ending records TimedRewardKey and CompletionRewardKey, and "
     "nothing writes this one"},
    {"EncounterFlag",
     "read in story/creatures/animated_actor.cpp; nothing that the shipped game runs writes it, so it reads "
     "0"},
    {"StageFlag",
     "read in story/creatures/character_walker.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"PropTouchKey",
     "read in story/creatures/spinning_openable_prop.cpp; nothing that the shipped game runs writes it, so "
     "it reads 0"},
    {"CountedRewardKeyA",
     "read in world/breakables/counted_hit_target.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"CountedRewardKeyB",
     "read in world/breakables/counted_hit_target.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
    {"CollapseDoneKey",
     "read in player/player_controller.cpp, world/collapses/collapsing_structures.cpp; nothing that the "
     "shipped game runs writes it, so it reads 0"},
    {"MilestoneSetKey11",
     "set by a MilestoneScript's keys when its message comes; the story places no MilestoneObject"},
    {"HingePuzzleSilentKey",
     "read in player/player_controller.cpp, world/hinges/spring_hinges.cpp; nothing that the shipped game "
     "runs writes it, so it reads 0"},
    {"SwitchOnKey",
     "read in world/hinges/spring_hinges.cpp; nothing that the shipped game runs writes it, so it reads 0"},
    {"MilestoneSetKey4",
     "set by a MilestoneScript's keys when its message comes; the story places no MilestoneObject"},
    {"LockGateFour",
     "read in world/locks/combination_lock_button.cpp; nothing that the shipped game runs writes it, so it "
     "reads 0"},
};

}  // namespace name_reach
