#pragma once
// The partners of a conversation as these tests need them: the player script's, the
// control prompts', the item bar's and the camera takeover's fields with none of their behaviour. Only the
// conversation's own scripts run.

#include "engine/script.h"
#include "input/control_prompts.h"
#include "input/input_state.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "screens/dialogue/hud_overlay.h"
#include "screens/hud/inventory_panel.h"
#include "support/fields_only.h"

namespace talk_test {

/// The shared FieldsOnlyPlayer, registered with these fields alone and none of the player's operations,
/// so the conversation's messages to the player reach nothing and the HUD they would switch need not exist.
class TalkPlayer : public test_support::FieldsOnlyPlayer {};

/// The held items, kept as the control prompts keep them.
class TalkPrompts : public input::ControlPrompts {
 public:
  void AddIfMissing(int item) {
    if (!savedItems.Contains(item)) savedItems.Add(item);
  }

 private:
  using ControlPrompts::Start;
  using ControlPrompts::Update;
};

/// The item bar, counting its refreshes.
class TalkItemBar : public screens::InventoryPanel {
 public:
  int refreshes = 0;
  void RefreshAllSlots() { ++refreshes; }
  void UseAllSlots() {}

 private:
  using InventoryPanel::Awake;
  using InventoryPanel::Start;
  using InventoryPanel::Update;
};

/// A zone that stays engaged until the level controller resets it, as the takeover does.
class TalkTakeover : public player::CameraTakeover {
 private:
  using CameraTakeover::Awake;
  using CameraTakeover::OnTriggerEnter;
  using CameraTakeover::OnTriggerExit;
  using CameraTakeover::Start;
  using CameraTakeover::Update;
};

}  // namespace talk_test
