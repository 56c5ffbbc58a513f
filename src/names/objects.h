#pragma once
// Names of objects, scenes and tags that scripts find or compare and that scenes must give exactly.

#include <array>
#include <string_view>

namespace names {

// Objects found by name.
inline constexpr std::string_view PlayerObject = "PlayerObject";
inline constexpr std::string_view InputObject = "InputObject";  ///< carries the shared InputState
inline constexpr std::string_view StoreObject = "StoreObject";  ///< carries the ProgressStore
/// Carries the full-screen fade image and the SceneExitDoor.
inline constexpr std::string_view OverlayObject = "OverlayObject";
/// Carries the conversation viewer, the GuiTextOverlay.
inline constexpr std::string_view ViewerObject = "ViewerObject";
/// The viewer's child with the TextAdvanceButton: its marker and the touch page buttons' panel.
inline constexpr std::string_view ButtonPanelObject = "ButtonPanelObject";
inline constexpr std::string_view VisualObject = "VisualObject";  ///< the player's animated figure
inline constexpr std::string_view CompanionObject = "CompanionObject";
inline constexpr std::string_view FollowerObject = "FollowerObject";
inline constexpr std::string_view MusicObjectA = "MusicObjectA";  ///< the main music
inline constexpr std::string_view MusicObjectB = "MusicObjectB";  ///< the music that can take over from A
/// Kept across scene loads; persistent objects are parented under it.
inline constexpr std::string_view PersistentRoot = "PersistentRoot";
/// Carries the MilestoneScript that the goal counters and the progress restore message.
inline constexpr std::string_view MilestoneObject = "MilestoneObject";
/// Cloned at a checkpoint; the scene exit door messages it on arrival.
inline constexpr std::string_view ArrivalListener = "ArrivalListener";
inline constexpr std::string_view IndicatorObject = "IndicatorObject";  ///< a zone's prompt icon
/// The child whose CameraTakeover the takeover-release event and the player depth keeper take.
inline constexpr std::string_view TakeoverChildName = "TakeoverChildName";
inline constexpr std::string_view BouncePadAnimObject = "BouncePadAnimObject";
inline constexpr std::string_view HeightTargetObject = "HeightTargetObject";
inline constexpr std::string_view ItemReceiverObject = "ItemReceiverObject";
inline constexpr std::string_view LoadOwnerObject = "LoadOwnerObject";
/// Removed by an exit door set to remove it when the player is handed over.
inline constexpr std::string_view DoorRemovedObject = "DoorRemovedObject";

/// Item slots are named this prefix followed by their number, 1 to the slot count.
inline constexpr std::string_view SlotNamePrefix = "ItemSlot";
/// The master item slot, slot 1, through which the whole item bar refreshes.
inline constexpr std::string_view PanelObject = "ItemSlot1";
static_assert(PanelObject.starts_with(SlotNamePrefix) && PanelObject.substr(SlotNamePrefix.size()) == "1");

// Names that contact handlers and searches compare with another object's name.
/// A thrown item: a clone of the prefab whose root is named "PropContact". Reactive props placed in a
/// scene carry the same name.
inline constexpr std::string_view PropContactName = "PropContact(Clone)";
inline constexpr std::string_view ContactPropName = "ContactPropName";  ///< another prop, not a thrown item
inline constexpr std::string_view ChimeContactName = "ChimeContactName";
inline constexpr std::string_view HitterNameB = "HitterNameB";
inline constexpr std::string_view HitterNameC = "HitterNameC";
inline constexpr std::string_view HitterNameD = "HitterNameD";
/// Exists only while the persistent scene carrier is in its special scene.
inline constexpr std::string_view CarrierActiveName = "CarrierActiveName";
inline constexpr std::string_view NoWalkGroundName = "NoWalkGroundName";  ///< ground followers do not walk on
/// A single piece that carries a pickup; its spawners give it its prefab's name, without the clone suffix.
inline constexpr std::string_view PickupItemName = "PickupItem";
/// The child and grandchild of a piece under which its PickupItem sits.
inline constexpr std::string_view ItemHolderName = "ItemHolderName";
inline constexpr std::string_view ItemTriggerName = "ItemTriggerName";
/// Loot copies released as pickable items.
inline constexpr std::string_view ItemCloneNameA = "ItemCloneA(Clone)";
inline constexpr std::string_view ItemCloneNameB = "ItemCloneB(Clone)";
inline constexpr std::string_view ItemCloneNameC = "ItemCloneC(Clone)";
/// Debris pieces that carry a pickup, by their clone names.
inline constexpr std::array<std::string_view, 3> PickupDebrisNames = {ItemCloneNameA, ItemCloneNameB,
                                                                      ItemCloneNameC};
// Ground names that choose the character's footsteps and that props also react to.
inline constexpr std::string_view SurfaceName0 = "SurfaceName0";
inline constexpr std::string_view SurfaceName2 = "SurfaceName2";
inline constexpr std::string_view SurfaceName5 = "SurfaceName5";
inline constexpr std::string_view SurfaceName7 = "SurfaceName7";
inline constexpr std::string_view SurfaceName9 = "SurfaceName9";

// Scenes loaded by name; each scene's root object carries the scene's name.
/// The scene where a new game arrives with the slow intro fade, its controls kept until its intro gives
/// them back. The story has none: its landing has no intro to give them back.
inline constexpr std::string_view FirstScene = "FirstScene";
/// Where an exit that ends with the player out of health goes instead of its target: the repeat scene,
/// which brings a fresh player to the last checkpoint.
inline constexpr std::string_view NoHealthScene = "FaderRepeatScene";
/// The scene the screen fader loads once its own target has been visited.
inline constexpr std::string_view FaderRepeatScene = "FaderRepeatScene";

// Tags.
inline constexpr std::string_view CaughtCleanupTag = "CaughtCleanupTag";  ///< caught creatures to clear away

}  // namespace names
