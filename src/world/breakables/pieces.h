#pragma once
// The pieces a breakable scatters: plain debris, and reward pieces that carry a collectable two levels
// down (a PickupItem under ItemHolderName / ItemTriggerName), released to fall free and linked back to
// the breakable so that taking it records the breakable's progress.

#include <array>
#include <span>
#include <string_view>

#include "engine/script.h"
#include "names/objects.h"

namespace player {
class PlayerController;
}

namespace story {
class PickupItem;
}

namespace world::scatter {

using names::PickupDebrisNames;
inline constexpr float kDepth = 9;  ///< spawned world pieces stand at the player's depth

bool IsOneOf(std::string_view name, std::span<const std::string_view> names);

/// Sideways up to 2 units a second either way, upward 3 to 7 (a whole number), drawn in that order.
Vector3 ScatterVelocity();

/// The collectable of a reward piece; the null-reference error when the piece lacks the two levels.
Ref<story::PickupItem> PickupOf(const Ref<GameObject>& piece);

/// Makes the piece a child of the scene's root, the object named after the current scene.
void ParentToSceneRoot(const Ref<GameObject>& piece, const Ref<player::PlayerController>& player);

/// Frees a reward piece's collectable to fall and links it to `source`, the breakable whose progress
/// taking it records; it stays in the scene once taken. `countFromSource` makes taking it count a break.
void LinkPickup(const Ref<GameObject>& piece, const Ref<GameObject>& source, bool countFromSource);

/// A clone of `prefab` at `at`, on the spawn depth and unrotated, under the scene's root. With a body it
/// flies off on a scatter velocity and, when it is pickup debris, its collectable is linked to `source`.
Ref<GameObject> ScatterPiece(const Ref<GameObject>& prefab, Vector3 at, const Ref<GameObject>& source,
                             bool countFromSource, const Ref<player::PlayerController>& player);

}  // namespace world::scatter
