#include "story/counters/counter_display.h"

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "names/animation.h"
#include "player/player_controller.h"
#include "screens/hud/inventory_panel.h"
#include "story/event_conventions.h"

namespace story {

namespace {

/// The label's text of an eased value: rounded half to even, written without decimals.
std::string Whole(float value) { return std::to_string(Mathf::RoundToInt(value)); }

}  // namespace

void CounterDisplay::Start() {
  player = FindPlayer();
  target = StoredValue(player, counterKey);
  shown = float(StoredValue(player, counterKey));
  lastTick = StoredValue(player, counterKey);
  frameGraphic = transform()->parent()->GetComponent<Graphic>();
  Refresh();
}

void CounterDisplay::Update() {
  shown = shown + rate * (Time::deltaTime() * (float(target) - shown));
  label->SetText(Whole(shown));
  const Color own = label->color;
  label->color = Color(own.r, own.g, own.b, frameGraphic->color.a);
  label->SetEnabled(frameGraphic->enabled());
  // A tick for each whole step the label climbs. The eased value only nears its target, so a step of one
  // would never take it a full unit past the last tick: the rounded number, as the label shows it, counts.
  if (tickClip && Mathf::RoundToInt(shown) > lastTick) {
    Ref<AudioSource> source = GetComponent<AudioSource>();
    if (!source->isPlaying()) {
      source->PlayOneShot(tickClip);
      if (volumeGraphic) source->SetVolume(1 - 0.5f * volumeGraphic->color.a);
    }
    lastTick = Mathf::RoundToInt(shown);
  }
}

Coroutine CounterDisplay::SyncAfterDelay() {
  co_await WaitForSeconds(1);
  target = StoredValue(player, counterKey);
  lastTick = StoredValue(player, counterKey);
  shown = float(StoredValue(player, counterKey));
  label->SetText(Whole(shown));
  co_await nullptr;
}

void CounterDisplay::Refresh() {
  if (!player) player = FindPlayer();
  if (StoredValue(player, counterKey) == target) return;
  target = StoredValue(player, counterKey);
  // The target is already taken: a pop that fails below does not count the change again.
  const Ref<Transform> parent = transform()->parent();
  if (parent) {
    // An item slot's mode is the number of the item it shows.
    const Ref<screens::InventoryPanel> slot = parent->GetComponent<screens::InventoryPanel>();
    if (slot && slot->itemId == 1) player->GetComponent<AudioSource>()->PlayOneShot(player->counterPopClip);
  }
  parent->GetComponent<Animator>()->Play(names::CounterChangeState);
}

}  // namespace story

COMPONENT(story::CounterDisplay,
          FIELDS(counterKey, player, label, frameGraphic, target, shown, rate, tickClip, lastTick,
                 volumeGraphic),
          OPERATIONS(SyncAfterDelay, Refresh));
