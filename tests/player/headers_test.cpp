// The hub's classes as the other scripts see them before any of them runs: the defaults that callers
// rely on, and the shared names that must stay distinct.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "input/control_prompts.h"
#include "input/input_state.h"
#include "names/animation.h"
#include "names/input.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/conversation/level_controller.h"
#include "state/exits/scene_exit_door.h"

namespace {

using player::PlayerController;

// Building the player directly, with no world and no frame run, leaves each field at what its
// constructor and initialisers give it, so these checks see neither scene data nor the effect of
// start-up code.
TEST(HubDefaults, PlayerStartsWholeFacingRightWithControls) {
  const PlayerController player;
  EXPECT_EQ(player.health, 3);
  // Facing is signed: the ground probe's test passes 1 to look right and -1 to look left. An exact
  // comparison is fine for a float here, since 1 has an exact binary form.
  EXPECT_EQ(player.facing, 1.0f);
  EXPECT_TRUE(player.controlsEnabled);
  EXPECT_TRUE(player.touchEnabled);
  EXPECT_TRUE(player.isGrounded);
  EXPECT_TRUE(player.checkpointArrival);
  EXPECT_FALSE(player.applyDebugProgress);
  EXPECT_EQ(player.launchBoost, 6.0f);
  EXPECT_EQ(player.debugCounterValue, 50);
}

// Fade and music rates are given per second by their Parts; the fields hold them per sixtieth of a
// second, scaled by the player's reference frame rate.
TEST(HubDefaults, RatesComeOutAsTheirPartsStateThem) {
  // Two classes are needed because the door holds only its own speed, while the player holds the
  // frame rate that turns it into a rate per second.
  const PlayerController player;
  const state::SceneExitDoor door;
  // This stops the test on failure, since the fade check multiplies by the same number and would
  // otherwise fail a second time for the same cause.
  ASSERT_EQ(player.normalSmoothing, 60);
  // With 60 from above, the check pins fadeSpeed at 0.01: 0.01 x 0.5 x 60 = 0.3, so one whole unit
  // of alpha takes about 3.3 seconds. 0.01 has no exact binary form, hence a comparison with a few
  // units of rounding allowed.
  EXPECT_FLOAT_EQ(door.fadeSpeed * 0.5f * float(player.normalSmoothing), 0.3f);  // fade-in, alpha per second
  EXPECT_TRUE(door.fadingIn);  // every scene opens with a fade-in
  EXPECT_TRUE(door.settleOnArrival);
  EXPECT_EQ(door.alphaThreshold, 1.0f);

  const presentation::MusicCrossfader music;
  // Only the quotient is pinned: scaling the volume and the speed by the same factor keeps the
  // 2.35 seconds. At a volume of 1 the speed would be about 0.4255. No frame rate enters, unlike
  // in the door's check.
  EXPECT_FLOAT_EQ(music.targetVolume / music.fadeOutSpeed, 2.35f);  // seconds to fade out from full
  EXPECT_EQ(music.restartDelay, 600);
  EXPECT_TRUE(music.musicEnabled);
}

TEST(HubDefaults, ConversationPiecesAgreeBeforeTheFirstOpening) {
  const state::LevelController controller;
  // The reach is lopsided, 4 on the left and 2 on the right, so exchanging the two fields changes
  // behaviour and fails here.
  EXPECT_EQ(controller.leftRange, 4);
  EXPECT_EQ(controller.rightRange, 2);
  EXPECT_EQ(controller.variant, 1);
  EXPECT_EQ(controller.firstPicturePage, 1);
  EXPECT_TRUE(controller.finishAfterLastVariant);
  // The three state fields are compared with the shared constant and not with a literal, so its
  // text may change as long as all three follow it.
  EXPECT_EQ(controller.pictureState, names::DefaultStateText);
  EXPECT_EQ(controller.rewardState, names::DefaultStateText);
  EXPECT_EQ(controller.lineState, names::DefaultStateText);

  const screens::GuiTextOverlay viewer;
  EXPECT_EQ(viewer.lineIndex, 0);  // a controller opens only while the viewer stands at page 0
  EXPECT_EQ(viewer.optionSelection, 1);
  EXPECT_EQ(viewer.referenceWidth, 1600.0f);
  EXPECT_TRUE(viewer.entryName.empty());

  const player::CameraTakeover zone;
  // The zone's clip names have to match the shared ones, so renaming a clip in one place only
  // fails here.
  EXPECT_EQ(zone.showAnimation, names::PromptShowClip);
  EXPECT_EQ(zone.hideAnimation, names::PromptHideClip);
  EXPECT_TRUE(zone.controllerName.empty());
  // The f suffix matters: 3.7 has no exact binary form, so a float holding it would not equal the
  // double 3.7.
  EXPECT_EQ(zone.zoomSize, 3.7f);
  EXPECT_TRUE(zone.lockShowsHudExtras);
}

// Two roles that share a text would read and write one another's entries, or call one handler for two
// messages.
void ExpectDistinct(std::string_view group, const std::vector<std::string_view>& texts) {
  // Views compare by their characters and not by address, so two constants stored apart but
  // spelled alike still collide.
  std::set<std::string_view> seen;
  // insert returns false in its second part when the text is already in the set. For a, b, a only
  // the third entry fails, and the loop goes on, so one run reports each repeat together with its
  // group.
  for (std::string_view text : texts) EXPECT_TRUE(seen.insert(text).second) << group << ": " << text;
}

// Texts must differ within a group only; a key may be spelled like an object without failing. The
// lists are written by hand, so a new constant is covered only once it is added to its group.
TEST(SharedNames, EachRoleHasATextOfItsOwn) {
  using namespace names;
  // Prefixes and suffixes are compared as whole texts, like the full keys. The check tells nothing
  // about the keys that code builds by joining them.
  ExpectDistinct("keys", {CurrentScene,
                          ContinueScene,
                          ResumeScene,
                          ResumeHeld,
                          GameStarted,
                          GameMode,
                          Language,
                          KeptOption,
                          RoamersActive,
                          RoamerLoose,
                          StateKeyPrefix,
                          HitModeKey,
                          BreakOnTouchStateKey,
                          HandOverValueKey,
                          CompanionPresent,
                          CompanionAttachmentKey,
                          CritterCount,
                          CollectibleCount,
                          CaughtCount,
                          TokenCount,
                          ButtonCounter,
                          CaughtKeyPrefix,
                          TokenKeyPrefix,
                          MilestoneSetKey1,
                          MilestoneSetKey2,
                          MilestoneSetKey3,
                          MilestoneSetKey4,
                          MilestoneSetKey5,
                          MilestoneSetKey6,
                          MilestoneSetKey7,
                          MilestoneSetKey8,
                          MilestoneSetKey9,
                          MilestoneSetKey10,
                          MilestoneSetKey11,
                          RestoreFlagA,
                          SlotKeyPrefix,
                          ItemStageKey,
                          ItemStage1Key,
                          FoundItemKey,
                          FlagKeyB,
                          BagCount,
                          AttachmentFlag,
                          AttachmentKeyA,
                          PromptKeyC,
                          SkinFlag,
                          SkinKeyA,
                          ExtraStepKey,
                          GestureKey,
                          OverlayLoopKey,
                          StatKey,
                          CollapseDoneKey,
                          HingePuzzleSilentKey,
                          JointBrokenKey,
                          RockFallenKey,
                          BouncerPassedKey,
                          SceneFlagPrefix,
                          DoneKeySuffix,
                          LaunchKeyPrefix,
                          LaunchKeySuffix,
                          ReleaseKeyPrefix,
                          ReleaseKeySuffix});
  // The conversation fields above start at the default text, so a finished or alternate state
  // spelled the same could not be told from a fresh one.
  ExpectDistinct("state texts", {DefaultStateText, FinishedStateText, AlternateStateText});
  // The braces hold an iterator pair that copies the whole container, so a language added to
  // LanguageIds is checked without touching this line.
  ExpectDistinct("languages", {LanguageIds.begin(), LanguageIds.end()});
  ExpectDistinct("figure messages",
                 {ThrowPowerMessage, ThrowMessage, ArrowShownMessageA, ArrowShownMessageB, AimHoldMessage,
                  IdleResetMessage, GroundChangedMessage, BounceMessage, HurtMessage, DeathMessage,
                  CheckpointMessage, CheckpointMessageB, SkinRefreshMessage, CheckpointNotifyMessage,
                  VisualMessage, FoundItemMessage, AccessoryMessage});
  ExpectDistinct("companion messages", {CompanionCallMessage, BumpMessage, StompedMessage});
  ExpectDistinct("milestone messages",
                 {RestoreMessage01, CritterGoalMessage, CollectibleMilestoneMessage, RestoreMessage04,
                  CaughtGoalMessage, RestoreMessage06, RestoreMessage07, MilestoneSetMessage,
                  RestoreMessage09, RestoreMessage10, RestoreMessage11, RestoreMessage12});
  // Scene names stand in this list too, so a scene may not share its text with an object.
  ExpectDistinct("objects", {PlayerObject,        InputObject,        StoreObject,        OverlayObject,
                             ViewerObject,        ButtonPanelObject,  VisualObject,       CompanionObject,
                             FollowerObject,      MusicObjectA,       MusicObjectB,       PersistentRoot,
                             MilestoneObject,     ArrivalListener,    IndicatorObject,    TakeoverChildName,
                             BouncePadAnimObject, HeightTargetObject, ItemReceiverObject, LoadOwnerObject,
                             PanelObject,         FirstScene,         FaderRepeatScene});
  ExpectDistinct("scripts",
                 {VisualScriptName, OverlayScriptName, CompanionFigureScript, CompanionTargetScript,
                  HeightTargetScript, RestoreTargetScript, CameraScriptName, TakeoverScriptName});
}

}  // namespace
