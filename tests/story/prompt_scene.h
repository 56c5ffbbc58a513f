#pragma once
// The player as the story's events meet it: the real PlayerController with what its Awake finds by
// name, the shared input state on InputObject, and its two reaction figures.

#include <string>

#include "support/still_clip.h"

namespace story_test {

/// The objects the player needs, to be placed first in a test scene's object list. The player floats
/// at `playerAt` (no gravity) and carries a body, so that it enters trigger zones.
inline std::string PlayerObjects(const std::string& playerAt = "[-20, 2, 9]") {
  return R"(
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - {name: InputObject, components: [{InputState: {}}]}
  - {name: OverlayObject, components: [{Image: {enabled: false}}]}
  - {name: VisualObject}
  - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: ViewerObject}
  - {name: ItemSlot1}
  - {name: MusicObjectA}
  - {name: MusicObjectB}
  - {name: StartObject, active: false}
  - {name: AimStretch, active: false}
  - {name: Frown, components: [{Animator: {controller: animation/reactions.controller.yaml}}]}
  - {name: Smile, components: [{Animator: {controller: animation/reactions.controller.yaml}}]}
  - name: PlayerObject
    position: )" +
         playerAt + R"(
    components:
      - Rigidbody: {useGravity: false}
      - CapsuleCollider: {}
      - AudioSource: {}
      - ControlPrompts: {}
      - PlayerController: {store: StoreObject, startObject: StartObject, aimStretch: AimStretch, negativeReactionObject: Frown,
                           positiveReactionObject: Smile,
                           healthIcon1: HealthIcon1, healthIcon2: HealthIcon2, healthIcon3: HealthIcon3}
)";
}

/// The reaction figures' controller: an idle state and the two reactions.
inline constexpr const char* kReactionsController = R"(
states:
  - {name: IdleState, clip: animation/still.clip.yaml}
  - {name: NegativeReactionState, clip: animation/still.clip.yaml}
  - {name: PositiveReactionState, clip: animation/still.clip.yaml}
)";
using test_support::kStillClip;

}  // namespace story_test
