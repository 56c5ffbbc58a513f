// PlayerController: start-up, the debug preset and the progress restore. The per-frame input, the
// physics step and the operations for other scripts live beside it, one file for each role.

#include "player/player_controller.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_keys.h"

namespace player {

namespace {

/// The preset that a developer's scene writes to reach the late game at once, in the order it is written.
/// Entry 1 is the token cap (debugCounterValue) and has no fixed value here.
struct PresetEntry {
  // A view into a constant name, so the table can be constexpr; WriteDebugPreset makes the
  // std::string the store takes.
  std::string_view key;
  int value;
};
// The size must match the list: with fewer entries the rest would be empty keys with value 0, and
// the loop would write those too. Positions matter, because WriteDebugPreset ties log lines and
// prompts to them. A key listed twice has the same value both times.
constexpr std::array<PresetEntry, 37> kDebugPreset = {{
    {names::ButtonCounter, 3},
    {names::ItemStage1Key, 1},
    {keys::PresetKeyC, 1},
    {keys::PresetKeyD, 1},
    {names::MilestoneSetKey10, 1},
    {names::ItemStage1Key, 1},
    {names::MilestoneSetKey1, 1},
    {names::MilestoneSetKey2, 1},
    {names::MilestoneSetKey3, 1},
    {names::MilestoneSetKey4, 1},
    {names::MilestoneSetKey5, 1},
    {names::MilestoneSetKey6, 1},
    {names::SkinKeyA, 1},
    {keys::PresetKeyE, 1},
    {names::MilestoneSetKey7, 1},
    {names::MilestoneSetKey8, 1},
    {names::MilestoneSetKey9, 1},
    {keys::FirstStartKey, 2},
    {keys::PromptKeyA, 1},
    {names::ItemStageKey, 1},
    {names::MilestoneSetKey6, 1},
    {names::MilestoneSetKey10, 1},
    {names::FoundItemKey, 1},
    {keys::PresetKeyF, 1},
    {names::CollectibleCount, 1007},
    {keys::PresetKeyG, 1},
    {keys::PresetKeyH, 1},
    {keys::PresetKeyI, 1},
    {names::RestoreFlagA, 1},
    {keys::PresetKeyJ, 1},
    {names::CompanionAttachmentKey, 1},
    {names::HingePuzzleSilentKey, 1},
    {keys::PresetKeyL, 1},
    {keys::PresetKeyM, 1},
    {keys::PresetKeyN, 0},
    {names::GameMode, 2},
    {names::CollapseDoneKey, 0},
}};

// The preset's log lines after its first three entries.
constexpr std::array<std::string_view, 3> kPresetLogTexts = {
    "Debug preset: token cap ", "Debug preset: page turns ", "Debug preset: first item stage "};

// Writes straight into the player's store, replacing whatever progress it held under these keys.
// The token cap goes first, from the player's own field, and the table follows in order.
void WriteDebugPreset(PlayerController& player) {
  auto& store = player.store;
  auto& controlPrompts = player.controlPrompts;
  const int debugCounterValue = player.debugCounterValue;
  store->SetInt(std::string(names::TokenCount), debugCounterValue);
  Debug::Log(std::string(kPresetLogTexts[0]) + std::to_string(debugCounterValue));
  for (size_t i = 0; i < kDebugPreset.size(); ++i) {
    const PresetEntry& entry = kDebugPreset[i];
    const int number = int(i) + 2;  // entry 1 is the token cap
    store->SetInt(std::string(entry.key), entry.value);
    // Numbers 2 and 3 are indexes 0 and 1 of the table and use log texts 1 and 2; the limit keeps
    // the lookup inside the three texts.
    if (number <= 3)
      Debug::Log(std::string(kPresetLogTexts[size_t(number - 1)]) + std::to_string(entry.value));
    // Number 26 is index 24, the CollectibleCount entry, so these two prompts come right after
    // 1007 is stored. An entry inserted above it shifts the position, and this number has to shift
    // with it.
    if (number == 26) {
      controlPrompts->AddIfMissing(7);
      controlPrompts->AddIfMissing(2);
    }
  }
  controlPrompts->AddIfMissing(3);
  controlPrompts->AddIfMissing(4);
  player.applyDebugProgress = false;
}

}  // namespace

// Nothing is cached: each call searches by name again.
Ref<PlayerController> FindPlayer() {
  return GameObject::Find(names::PlayerObject)->GetComponent<PlayerController>();
}

// Fills the references that Start relies on, such as controlPrompts. The store and the health
// icons are not looked up here, so they must already be set.
void PlayerController::Awake() {
  launchBoost = 0;
  Application::SetTargetFrameRate(200);
  inputState = GameObject::Find(names::InputObject)->GetComponent<input::InputState>();
  knobSolution = store->GetInt(std::string(names::GameMode));
  // Both roots outlive scene loads, so Awake and Start do not run again for this player when the
  // scene changes.
  DontDestroyOnLoad(keepAliveObject);
  DontDestroyOnLoad(gameObject());
  playTime = PlayerPrefs::GetFloat(names::PlayTimeKey);
  healthIcons = {healthIcon1, healthIcon2, healthIcon3};
  oneShotPlayed = false;

  body = GetComponent<Rigidbody>();
  overlayObject = GameObject::Find(names::OverlayObject);
  overlayGraphic = overlayObject->GetComponent<Image>();
  // Taken by its script name with a type test: a cover of another kind leaves the door unset.
  overlay = overlayObject->GetComponent(names::OverlayScriptName).As<state::SceneExitDoor>();

  visualObject = GameObject::Find(names::VisualObject);
  linkedObject = GameObject::Find(names::ViewerObject);
  linkedScript = linkedObject->GetComponent<screens::GuiTextOverlay>();
  controlPrompts = GetComponent<input::ControlPrompts>();
  inventoryPanel = GameObject::Find(names::PanelObject)->GetComponent<screens::InventoryPanel>();
  musicA = GameObject::Find(names::MusicObjectA)->GetComponent<presentation::MusicCrossfader>();
  musicB = GameObject::Find(names::MusicObjectB)->GetComponent<presentation::MusicCrossfader>();

  // Remembers the starting value, which stays known after surfaceFactor has been changed.
  surfaceFactorDefault = surfaceFactor;
  RefreshHealthIcons();
}

void PlayerController::Start() {
  // Has to come before the reads below, so that they see the preset: TokenCount of 50, for
  // example, becomes progressValueC 50 in this same start.
  if (applyDebugProgress) WriteDebugPreset(*this);

  // Any value but 1 counts as a first start and is set to 1, so the next start shows the button.
  // The preset's 2 therefore leaves the button alone for this start.
  if (store->GetInt(std::string(keys::FirstStartKey)) == 1) {
    startObject->SetActive(true);
  } else {
    store->SetInt(std::string(keys::FirstStartKey), 1);
  }

  progressValueC = float(store->GetInt(std::string(names::TokenCount)));
  itemStage = store->GetInt(std::string(names::ItemStageKey));
  if (store->GetInt(std::string(names::FoundItemKey)) == 1) progressFlagA = true;
  if (store->GetInt(std::string(names::FlagKeyB)) == 1) progressFlagB = true;

  if (store->GetInt(std::string(names::CompanionPresent)) == 1) SpawnCompanion();

  // Prompt 9 needs both keys: PromptKeyC is looked at only when PromptKeyA is 1.
  if (store->GetInt(std::string(keys::PromptKeyA)) == 1) {
    store->SetInt(std::string(keys::PromptKeyB), 1);
    controlPrompts->AddIfMissing(8);
    if (store->GetInt(std::string(names::PromptKeyC)) > 0) controlPrompts->AddIfMissing(9);
  }

  // Read again because Awake's read came before the preset, which may have changed GameMode to 2.
  knobSolution = store->GetInt(std::string(names::GameMode));
  StartCoroutine(StartRestoreProgress());
}

// Sends each restore message whose stored condition holds, at fixed times. The waits run whether
// or not a message was sent: 5 seconds, then twelve of 0.3, so the last check comes after about
// 8.6 seconds.
Coroutine PlayerController::StartRestoreProgress() {
  // Tested before the wait, so a scene without the object ends the sequence at once.
  if (!GameObject::Find(names::MilestoneObject)) co_return;
  co_await WaitForSeconds(5);

  // Looks the object up for every message, so no reference is held across the waits, during which
  // the scene may change.
  auto send = [](std::string_view message) {
    GameObject::Find(names::MilestoneObject)->GetComponent(names::RestoreTargetScript)->SendMessage(message);
  };
  // Exactly 1 counts as done; a stored 2 does not.
  auto done = [this](std::string_view key) { return store->GetInt(std::string(key)) == 1; };
  // Captures done by reference, which holds across the waits because both lambdas live in the
  // coroutine's frame.
  auto allDone = [&](std::initializer_list<std::string_view> group) {
    for (std::string_view key : group)
      if (!done(key)) return false;  // the later keys are not read
    return true;
  };
  // For counters, which may pass their goal: a stored 1007 meets any goal up to 1007.
  auto reached = [this](std::string_view key, int goal) { return store->GetInt(std::string(key)) >= goal; };
  constexpr float kStep = 0.3f;

  // Each condition is read when its turn comes, so progress made during the earlier waits still
  // counts.
  if (done(names::CompanionAttachmentKey)) send(names::RestoreMessage01);
  co_await WaitForSeconds(kStep);
  if (reached(names::CritterCount, controlPrompts->counterTargetC)) send(names::CritterGoalMessage);
  co_await WaitForSeconds(kStep);
  if (reached(names::CollectibleCount, controlPrompts->counterTargetB))
    send(names::CollectibleMilestoneMessage);
  co_await WaitForSeconds(kStep);
  if (done(names::SkinKeyA)) send(names::RestoreMessage04);
  co_await WaitForSeconds(kStep);
  if (reached(names::CaughtCount, controlPrompts->counterTargetA)) send(names::CaughtGoalMessage);
  co_await WaitForSeconds(kStep);
  co_await WaitForSeconds(kStep);  // a pause only
  if (done(names::RestoreFlagA)) send(names::RestoreMessage06);
  co_await WaitForSeconds(kStep);
  if (allDone({keys::RestoreFlagB1, keys::RestoreFlagB2, keys::RestoreFlagB3})) send(names::RestoreMessage07);
  co_await WaitForSeconds(kStep);
  // One message stands for the whole set, so a single key that is not 1 holds it back.
  if (allDone({names::MilestoneSetKey1, names::MilestoneSetKey2, names::MilestoneSetKey3,
               names::MilestoneSetKey4, names::MilestoneSetKey5, names::MilestoneSetKey6,
               names::MilestoneSetKey7, names::MilestoneSetKey8, names::MilestoneSetKey9,
               names::MilestoneSetKey10, names::MilestoneSetKey11}))
    send(names::MilestoneSetMessage);
  co_await WaitForSeconds(kStep);
  if (done(keys::RestoreFlagC)) send(names::RestoreMessage09);
  co_await WaitForSeconds(kStep);
  if (done(keys::RestoreFlagD)) send(names::RestoreMessage10);
  co_await WaitForSeconds(kStep);
  if (done(keys::RestoreFlagE)) send(names::RestoreMessage11);
  co_await WaitForSeconds(kStep);
  if (done(keys::RestoreFlagF)) send(names::RestoreMessage12);
}

}  // namespace player
