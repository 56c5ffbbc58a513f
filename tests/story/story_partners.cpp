#include "story/story_partners.h"

#include "engine/audio/audio_clip.h"

COMPONENT(story_test::CharacterFeedback, FIELDS(checkpointVisuals, foundItems, attachments),
          OPERATIONS(ApplyItemStage, ApplyFlagObject, ApplyAttachments, ChooseStepClip, OnLeaveGround));
COMPONENT(story_test::MilestoneScript, FIELDS(received, critterGoals, collectibleMilestones, caughtGoals),
          OPERATIONS(MilestoneSetMessage, RestoreMessage04, CritterGoalMessage, CollectibleMilestoneMessage,
                     CaughtGoalMessage));
COMPONENT(story_test::Fader, FIELDS(strength));
COMPONENT(story_test::RandomAppearance, FIELDS(placed, struck, hidden), OPERATIONS(Place, Appear, Hide));
COMPONENT(story_test::FallingRock,
          FIELDS(load, loadInZone, loadHeld, loadCooldown, carriersLeft, activeClip, idleClip));
COMPONENT(story_test::GroundProbeSensor, FIELDS(facingSign));
