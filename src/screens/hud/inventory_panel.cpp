/*
 * Draws the carried items in the HUD's slots and applies each item's effect where it is used. The
 * shared list savedItems decides what a slot shows: ShowItem copies the entry at the slot's
 * position into itemId and the progress store. A use that consumes an item shortens the list,
 * which moves later items down one slot, so it ends with a refresh of all slots through
 * masterSlot. Items 3 and 4 finish their use in coroutines after a wait, and item 7 is a toggle
 * that stays in the list.
 */
#include "screens/hud/inventory_panel.h"

#include <array>

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "input/control_prompts.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "story/counters/counter_display.h"

namespace screens {

namespace {

// Where each item can be used: the CurrentScene text must equal the place's name. Items 3 and 4 share
// place D.
constexpr std::string_view kPlaceA = "PlaceA";     ///< item 1, first choice
constexpr std::string_view kPlaceB = "PlaceB";     ///< item 1, second choice
constexpr std::string_view kPlaceC = "PlaceC";     ///< item 2
constexpr std::string_view kPlaceD = "Crossing";   ///< items 3 and 4: the crank handle at the windlass
constexpr std::string_view kPlaceE = "LampTower";  ///< item 6, first use: the oil lights the beacon
constexpr std::string_view kPlaceF = "PlaceF";     ///< item 6, second use
constexpr std::string_view kPlaceG = "PlaceG";     ///< item 9

// The flags that items' uses set; the item-1, item-7 and item-9 keys are shared names.
constexpr std::string_view kItem3Key = "Item3Key";
constexpr std::string_view kItem4Key = "Item4Key";
constexpr std::string_view kItem6KeyA = "Item6KeyA";
constexpr std::string_view kItem6KeyB = "Item6KeyB";
constexpr std::string_view kItem6Target = "Item6Target";  ///< hidden by item 6's second use

constexpr std::string_view kClickLog = "Item slot clicked.";

/// Item n shows icon kIconOfItem[n - 1] (1 to 8): item 5 shares item 4's icon.
constexpr std::array<int, 9> kIconOfItem = {1, 2, 3, 4, 4, 5, 6, 7, 8};

}  // namespace

// Fetches the references that Start already needs: BuildIconTable reads controlPrompts.
void InventoryPanel::Awake() {
  const Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<player::PlayerController>();
  masterSlot = GameObject::Find(names::PanelObject)->GetComponent<InventoryPanel>();
  controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
}

void InventoryPanel::Start() {
  BuildIconTable();
  button = GetComponent<Button>();
  if (registerClick) {
    const Ref<InventoryPanel> self(this);
    button->onClick.AddListener([self] { self->OnClick(); });
  }
}

// Callers go through masterSlot, because on another slot this returns at once. Objects for slots 1
// to itemCapacity must all be findable by name, as the result is used unchecked.
void InventoryPanel::RefreshAllSlots() {
  if (slotNumber != 1) return;
  for (int n = 1; n <= controlPrompts->itemCapacity; ++n)
    GameObject::Find(std::string(names::SlotNamePrefix) + std::to_string(n))
        ->GetComponent<InventoryPanel>()
        ->ShowItem();
}

void InventoryPanel::UseAllSlots() {
  if (slotNumber != 1) return;
  for (int n = 1; n <= controlPrompts->itemCapacity; ++n)
    GameObject::Find(std::string(names::SlotNamePrefix) + std::to_string(n))
        ->GetComponent<InventoryPanel>()
        ->UseItem();
}

void InventoryPanel::ShowItem() {
  const std::string slotKey = std::string(names::SlotKeyPrefix) + std::to_string(slotNumber);
  const Ref<Image> image = GetComponent<Image>();
  // With savedItems {1, 6}, slot 2 shows item 6, while slot 3 finds 2 < 3 and empties itself,
  // storing 0.
  if (controlPrompts->savedItems.Count() < slotNumber) {
    itemId = 0;
    if (carriedObject) DropCarriedObject();
    player->store->SetInt(slotKey, 0);
    image->SetEnabled(false);
    return;
  }
  itemId = controlPrompts->savedItems[slotNumber - 1];
  // The carried object belongs to the item it was made for; an item moving in brings its own.
  if (carriedObject && carriedFor != itemId) DropCarriedObject();
  // Rebuilt on each draw, so the lookup below does not depend on Start having run.
  BuildIconTable();
  // Must come before the image is enabled, since it tests for a hidden image.
  PlayAppearIfHidden();
  image->SetEnabled(true);
  // Item ids must be 1 to 9 here. Item 5 reads icons[4], which holds icon 4, the same as item 4.
  image->sprite = icons[itemId - 1];
  player->store->SetInt(slotKey, itemId);
  if (itemId == 1) {
    SpawnCarriedObject(std::string(names::BagCount));
    // Goes out on every refresh that finds item 1 here, not once per pickup.
    player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::AccessoryMessage);
  } else if (itemId == 9) {
    SpawnCarriedObject(std::string(names::PromptKeyC));
  }
}

// Gives item 7 a held-key shortcut: the key going down calls Press, and letting go calls Release,
// which does the toggling. Only the press needs controlsEnabled, so a hold already begun still
// completes if the controls are locked meanwhile.
void InventoryPanel::Update() {
  if (!GetComponent<Image>()->enabled()) return;
  if (player->inputState->actionF && itemId == 7 && !selected && player->controlsEnabled) Press();
  if (!player->inputState->actionF && pressed && itemId == 7 && selected) Release();
}

// The first click goes straight to Release; later ones run Press first. That matters for item 7
// alone, whose use needs selected, while the other items are used by Release either way.
void InventoryPanel::OnClick() {
  Debug::Log(kClickLog);
  if (clickedBefore) {
    Press();
    clickedBefore = false;
  }
  Release();
  clickedBefore = true;
}

void InventoryPanel::UseItem() {
  const std::string place = state::CurrentSceneName(player->store);
  auto store = [this](std::string_view key, int value) { player->store->SetInt(std::string(key), value); };
  auto refresh = [this] { masterSlot->RefreshAllSlots(); };

  if (itemId == 1) {
    if (place == kPlaceA) {
      RemoveItem();
      // The drop has to precede the refresh. With items {1, 9}, the refresh moves item 9 into slot
      // 1 and spawns its counter there, and a later drop would destroy that new object.
      DropCarriedObject();
      store(names::BagCount, 0);
      refresh();
    } else if (place == kPlaceB) {
      store(names::BagCount, 0);
      RemoveItem();
      DropCarriedObject();
      refresh();
    }
  } else if (itemId == 2) {
    if (place == kPlaceC && player->oneShotPlayed) {
      RemoveItem();
      refresh();
    }
  } else if (itemId == 3) {
    // Returns at once and leaves the item in its slot during the wait. The place is tested only
    // here, not again when the wait ends.
    if (place == kPlaceD) StartCoroutine(DelayedUseShort());
  } else if (itemId == 4) {
    if (place == kPlaceD) StartCoroutine(DelayedUseLong());
  } else if (itemId == 6) {
    if (place == kPlaceE) {
      store(kItem6KeyA, 1);
      RemoveItem();
      refresh();
    }
    // The place was read once at the top, so a use matches at most one of item 6's two places,
    // even after the refresh above has changed itemId.
    if (place == kPlaceF) {
      store(kItem6KeyB, 1);
      if (const Ref<GameObject> target = GameObject::Find(kItem6Target)) target->SetActive(false);
      RemoveItem();
      refresh();
    }
  } else if (itemId == 7) {
    // Works in any place but needs a press or the held key, so UseAllSlots alone does not flip it.
    // A stored 1 becomes 0, and any other value becomes 1.
    if (selected || player->inputState->actionF) {
      transform()->parent()->GetComponent<AudioSource>()->PlayOneShot(player->toggleItemClip);
      const std::string key(names::AttachmentFlag);
      store(key, player->store->GetInt(key) == 1 ? 0 : 1);
      GetComponent<Animator>()->Play(names::CounterChangeState);
      player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::CheckpointMessage);
      // Ends this press: Update can then start a new one, and will not release the same one twice.
      selected = false;
    }
  } else if (itemId == 9) {
    if (place == kPlaceG) {
      RemoveItem();
      DropCarriedObject();
      store(names::PromptKeyC, 0);
      refresh();
    }
  }
}

// Removes by position, so the list must still hold this slot's item there. The message test needs
// itemId before it is cleared, and the slot's picture stays until the next refresh.
void InventoryPanel::RemoveItem() {
  if (itemId == 1)
    player->visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::AccessoryMessage);
  controlPrompts->savedItems.RemoveAt(slotNumber - 1);
  itemId = 0;
}

void InventoryPanel::RemoveCarried(int itemNumber) {
  List<int>& items = controlPrompts->savedItems;
  for (int i = 0; i < items.Count(); ++i) {
    if (items[i] != itemNumber) continue;
    items.RemoveAt(i);
    return;
  }
}

// Makes the counter object once and afterwards only refreshes it; keyName is then ignored, which
// holds because ShowItem first drops an object made for another item.
void InventoryPanel::SpawnCarriedObject(std::string keyName) {
  if (!carriedObject) {
    const Ref<GameObject> clone = Instantiate(carriedPrefab);
    clone->transform()->SetParent(transform(), true);
    const Ref<story::CounterDisplay> watch = clone->GetComponent<story::CounterDisplay>();
    watch->counterKey = keyName;
    clone->SetName(keyName);
    carriedObject = clone;
    carriedFor = itemId;
    watch->Refresh();
    return;
  }
  carriedObject->GetComponent<story::CounterDisplay>()->Refresh();
}

void InventoryPanel::Press() {
  GetComponent<Image>()->color = pressedColor;
  selected = true;
  transform()->parent()->GetComponent<AudioSource>()->PlayOneShot(pressClip);
  pressed = true;
}

// Ends a press as Release does, but without using the item.
void InventoryPanel::Cancel() {
  GetComponent<Image>()->color = normalColor;
  transform()->parent()->GetComponent<AudioSource>()->PlayOneShot(releaseClip);
  pressed = false;
}

void InventoryPanel::Release() {
  GetComponent<Image>()->color = normalColor;
  UseItem();
  transform()->parent()->GetComponent<AudioSource>()->PlayOneShot(releaseClip);
  pressed = false;
}

// The delayed uses remove the item they were started for, wherever it stands after the wait: the slot
// may show another item by then, after a second click or the other delayed use.
Coroutine InventoryPanel::DelayedUseShort() {
  co_await WaitForSeconds(1);
  player->store->SetInt(std::string(kItem3Key), 1);
  RemoveCarried(3);
  masterSlot->RefreshAllSlots();
}

Coroutine InventoryPanel::DelayedUseLong() {
  co_await WaitForSeconds(2);
  player->store->SetInt(std::string(kItem4Key), 1);
  // Searching by number matters when both waits overlap. From {3, 4}, item 3 goes after one second
  // and item 4 moves to index 0; removing at its old index 1 would miss it.
  RemoveCarried(4);
  masterSlot->RefreshAllSlots();
}

void InventoryPanel::DropCarriedObject() {
  Destroy(carriedObject);
  carriedObject = {};
  carriedFor = 0;
}

// Clears first because it runs repeatedly and would otherwise keep growing the list. itemIcons
// must hold at least 8 sprites.
void InventoryPanel::BuildIconTable() {
  icons.Clear();
  for (int icon : kIconOfItem) icons.Add(controlPrompts->itemIcons[icon - 1]);
}

// A slot already visible skips the animation, so a refresh animates only slots that were empty.
void InventoryPanel::PlayAppearIfHidden() {
  if (!GetComponent<Image>()->enabled()) GetComponent<Animator>()->Play(names::CounterChangeState);
}

}  // namespace screens

COMPONENT(screens::InventoryPanel,
          FIELDS(slotNumber, itemId, icons, controlPrompts, pressed, pressClip, releaseClip, player,
                 masterSlot, carriedPrefab, pressedColor, normalColor, selected, carriedObject, carriedFor,
                 clickedBefore, button, registerClick),
          OPERATIONS(RefreshAllSlots, UseAllSlots, ShowItem, OnClick, UseItem, RemoveItem, Press, Cancel,
                     Release, DelayedUseShort, DelayedUseLong));
