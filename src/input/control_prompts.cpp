/*
 * Prepares the values that other scripts read from this component and refreshes the button
 * prompts. Start finds the player, picks the platform's texts, resets two stored values and
 * rebuilds savedItems from the store. The first Update then starts one ShowDevice with an empty
 * name, which counts as no controller; later refreshes need their own call to ShowDevice.
 */
#include "input/control_prompts.h"

#include <string>

#include "engine/input/kit.h"
#include "engine/render/sprite.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "state/progress_store.h"

namespace input {

namespace {

/// The item slot keys restored at start; the number is fixed, whatever itemCapacity says.
constexpr int kSavedSlotKeys = 5;

// Filled by position: a to d end up in platformTextA to platformTextD.
struct PlatformTexts {
  const char* a;
  const char* b;
  const char* c;
  const char* d;
};
constexpr PlatformTexts kMacTexts = {"Press Command and Q to quit.",
                                     "Press Command and F to leave full screen.",
                                     "Use the trackpad or a mouse to walk.", "macOS"};
constexpr PlatformTexts kWindowsTexts = {"Press Alt and F4 to quit.", "Press F11 to leave full screen.",
                                         "Use the mouse to walk.", "Windows"};

}  // namespace

void ControlPrompts::Start() {
  // Comes first because the store used below is reached through the player.
  player = player::FindPlayer();

  const PlatformTexts* texts = nullptr;
  switch (Application::platform()) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
      texts = &kMacTexts;
      break;
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::WindowsPlayer:
      texts = &kWindowsTexts;
      break;
    default:
      break;  // elsewhere the scene's texts stand
  }
  if (texts) {
    platformTextA = texts->a, platformTextB = texts->b;
    platformTextC = texts->c, platformTextD = texts->d;
  }

  player->store->SetInt(std::string(names::DriftFallKey), 0);
  player->store->SetInt(std::string(names::MenuCounterKey), 0);

  if (destroyMode == 1) Destroy(destroyTarget);

  // Replaces whatever list the scene data set. Zero marks an empty slot and is skipped, so stored
  // slots 3, 0, 7, 0, 0 give the list 3, 7.
  savedItems = List<int>();
  for (int slot = 1; slot <= kSavedSlotKeys; ++slot) {
    const int item = player->store->GetInt(std::string(names::SlotKeyPrefix) + std::to_string(slot));
    if (item != 0) savedItems.Add(item);
  }
}

void ControlPrompts::Update() {
  // Keeps the refresh to a single start, since Update runs every frame.
  if (refreshStarted) return;
  StartCoroutine(ShowDevice(std::string()));
  refreshStarted = true;
}

// The name is taken by value because the coroutine can outlive the caller's string across the
// wait.
Coroutine ControlPrompts::ShowDevice(std::string deviceName) {
  // Set before the wait, so both fields already hold the new device when the refresh messages go
  // out.
  controllerInUse = !deviceName.empty() && deviceName != InputDevice::kPlaceholderName;
  lastDeviceName = deviceName;
  co_await WaitForSeconds(0.5f);

  // A closed inventory panel or inactive start object is skipped, not refreshed later by this
  // call.
  if (player->inventoryPanel->gameObject()->activeSelf()) player->inventoryPanel->RefreshAllSlots();
  if (player->startObject->activeSelf())
    player->startObject->GetComponent(names::TimeScaleMenuScript)->SendMessage(names::RefreshSpriteMessage);
  // The viewer's button panel refreshes even while hidden, so that it opens with the right look.
  player->linkedScript->markerObject->GetComponent(names::TextAdvanceScript)
      ->SendMessage(names::RefreshTexturesMessage);
}

void ControlPrompts::AddIfMissing(int itemNumber) {
  if (!savedItems.Contains(itemNumber)) savedItems.Add(itemNumber);
}

// Returns a reference to the component's own table, so it is valid only while the component lives
// and shows later changes to the table.
const List<std::string>& ControlPrompts::TextTableNamed(std::string_view fieldName) const {
  if (fieldName == "letterTableA") return letterTableA;
  if (fieldName == "letterTableB") return letterTableB;
  if (fieldName == "letterTableC") return letterTableC;
  if (fieldName == "letterTableD") return buttonLabelTable;
  throw NullReferenceException("ControlPrompts has no note table named \"" + std::string(fieldName) + "\"");
}

}  // namespace input

COMPONENT(input::ControlPrompts,
          FIELDS(savedItems, destroyMode, lastDeviceName, destroyTarget, refreshStarted, itemStageIcon2,
                 itemStageIcon1, itemStageIcon3, itemCapacity, letterTableA, letterTableB, letterTableC,
                 buttonLabelTable, counterTargetA, counterTargetB, counterTargetC, durationValue,
                 controllerInUse, platformTextA, platformTextB, platformTextC, platformTextD, player,
                 sceneLists, sceneListColors, exitColor, deathColor, itemIcons),
          OPERATIONS(ShowDevice, AddIfMissing));
