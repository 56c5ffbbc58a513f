/*
 * Registers four component types for the conversation tests, listing the fields and, for the
 * prompts and the item bar, the operations that each one exposes by name.
 */
#include "state/conversation/talk_scene.h"

COMPONENT(talk_test::TalkPlayer, FIELDS(store, linkedScript, voiceObject, hudBar, startObject, healthIcon1,
                                        levelInputBlock, normalSmoothing, walkTarget));
COMPONENT(talk_test::TalkPrompts, FIELDS(controllerInUse, savedItems), OPERATIONS(AddIfMissing));
COMPONENT(talk_test::TalkItemBar, FIELDS(refreshes), OPERATIONS(RefreshAllSlots, UseAllSlots));
COMPONENT(talk_test::TalkTakeover,
          FIELDS(engagedThisFrame, alreadyDone, engageRequested, controllerName, companionTarget));
