#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}
namespace input {
class ControlPrompts;
}

namespace screens {

/// One slot button of the HUD's item bar, showing the carried item at its position of
/// ControlPrompts::savedItems and using it when clicked, in the place it belongs to. The slots are named
/// SlotNamePrefix + their number; slot 1 is the master slot, PanelObject, and only it runs the loops over
/// all slots.
class InventoryPanel : public MonoBehaviour {
 public:
  int slotNumber = 0;       ///< 1 to 5; also the panel's mode value, 1 for the master slot
  int itemId = 0;           ///< the item shown, 0 = empty
  List<Ref<Sprite>> icons;  ///< the icon of item n at index n - 1
  Ref<input::ControlPrompts> controlPrompts;
  bool pressed = false;
  Ref<AudioClip> pressClip;
  Ref<AudioClip> releaseClip;
  Ref<player::PlayerController> player;
  Ref<InventoryPanel> masterSlot;
  Ref<GameObject> carriedPrefab;
  Color pressedColor;
  Color normalColor;
  bool selected = false;
  Ref<GameObject> carriedObject;
  int carriedFor = 0;  ///< the item that carriedObject was made for
  bool clickedBefore = false;
  Ref<Button> button;
  bool registerClick = false;  ///< Start adds OnClick to the button's click event

  void Awake();
  void Start();
  /// On the master slot: every slot shows the carried item at its position.
  void RefreshAllSlots();
  /// On the master slot: every slot uses its item; nothing is drawn.
  void UseAllSlots();
  void ShowItem();
  void Update();
  void OnClick();
  void UseItem();
  void RemoveItem();
  /// Removes item `itemNumber` from the carried items wherever it stands; nothing when it is gone.
  void RemoveCarried(int itemNumber);
  void SpawnCarriedObject(std::string keyName);
  void Press();
  void Cancel();
  void Release();
  Coroutine DelayedUseShort();
  Coroutine DelayedUseLong();
  /// Destroys the carried object, and forgets it at once, since it lingers to the end of the phase.
  void DropCarriedObject();
  void BuildIconTable();
  void PlayAppearIfHidden();
};

}  // namespace screens
