/*
 * Runs a trigger zone that can lock the player and borrow the main camera. Start places the zone
 * by its progress gates and removes it if its work is already recorded; after that Update drives
 * everything. Each frame ArmOrLock turns a request or a press into engageRequested, MayNotEngage
 * can still refuse, and Engage locks the player and starts the effects. In companion mode Engage
 * also sends the companion off, and DriveCamera then moves the camera by reading the companion's
 * braking and launched fields. Gates and completion live in the player's progress store.
 */
#include "player/camera/camera_takeover.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_follow_2d.h"
#include "player/player_controller.h"
#include "state/conversation/level_controller.h"
#include "story/prompts/component_state_check.h"

namespace player {

namespace {

/// Completion of a remembered zone: this prefix, the zone's name and the CurrentScene text.
constexpr std::string_view TakeoverDoneKeyPrefix = "TakeoverDoneKeyPrefix";

// The viewer's dialogue panel and the companion (PlayerControllerB) are reached by field and operation
// names, as scenes and messages reach them, until their types have headers of their own.
constexpr std::string_view CompanionScript = "PlayerControllerB";

// These names are looked up at run time, so renaming a field on the other script is not caught by
// the compiler.
Value Get(const Ref<Component>& script, std::string_view field) { return ScriptField(script, field); }
void Set(const Ref<Component>& script, std::string_view field, const Value& value) {
  SetScriptField(script, field, value);
}
void Call(const Ref<Component>& script, std::string_view operation, std::initializer_list<Value> arguments) {
  CallScript(script, operation, arguments);
}

/// The viewer's dialogue panel (a HudOverlay): while it is `shown`, zones neither arm nor engage.
Ref<Component> Panel(const Ref<screens::GuiTextOverlay>& viewer) {
  return Get(viewer, "panel").AsObject().As<Component>();
}

}  // namespace

void CameraTakeover::Awake() {
  if (!companionTarget) return;
  if (Ref<story::ComponentStateCheck> relay = companionTarget->GetComponent<story::ComponentStateCheck>()) {
    relay->owner = gameObject();
    relay->mode = 1;
  }
}

void CameraTakeover::Start() {
  player = FindPlayer();
  // Must be read before ApplyProgressGate, which may move local x to 1000; read later, a closed
  // zone would take 1000 as its home.
  homeX = transform()->localPosition().x;
  ApplyProgressGate();
  viewer = GameObject::Find(names::ViewerObject)->GetComponent<screens::GuiTextOverlay>();
  if (companionTarget && !indicator) indicator = GameObject::Find(names::IndicatorObject);

  if (companionMode) {
    Ref<Camera> main = Camera::main();
    // The view is saved when the scene starts, not when the zone engages, so the camera returns to
    // its opening size and position.
    savedSize = main->orthographicSize();
    savedPosition = main->transform()->position();
    if (player->store->GetInt(std::string(names::CompanionPresent)) != 1) SetEnabled(false);
  }
  Call(Panel(player->linkedScript), "Layout", {});

  if (rememberPerScene && player->store->GetInt(DoneKey()) == 1) {
    if (itemPrefab) {
      if (giveItemAlways) {
        GiveItem();
      } else {
        const std::string& key = itemPrefab->GetComponent<state::LevelController>()->rewardKey;
        if (player->store->GetInt(key) != 1) GiveItem();
      }
    }
    // The parent goes with everything under it, so the zone needs a parent that holds nothing else
    // worth keeping.
    Destroy(transform()->parent()->gameObject());
  }
  if (!doneKey.empty() && player->store->GetInt(doneKey) == 1) alreadyDone = true;
}

void CameraTakeover::Update() {
  if (requestEngage) {
    Debug::Log("Takeover " + name() + ": engage requested");
    player->OnIdleTimeout();
  }
  const bool interact = player->inputState->interact;
  const bool interactReleased = interactHeld && !interact;
  interactHeld = interact;

  // With startDelay 0 the first frame still lands here, since 0 <= 0, and the zone acts from the
  // next one. A requestEngage made during the delay is dropped below.
  if (delayTimer <= startDelay) {
    delayTimer += Time::deltaTime();
  } else {
    ArmOrLock(interact);
    if (!player->levelInputBlock) {
      ApplyProgressGate();
      engagedThisFrame = false;
      EnableCollider(false);
    }
    if (MayNotEngage()) {
      HideIndicator();
    } else {
      if (autoShowIndicator && !player->oneShotPlayed && companionTarget) {
        NoOp();
        ShowIndicator();
      }
      if (alreadyDone || engageRequested || autoEngage) Engage();
    }
    // Letting go of the use action counts as releasing Space.
    if (Input::GetKeyUp(KeyCode::Space) || interactReleased) engageRequested = false;
    // Stands outside the engage test because Engage clears playerInside in companion mode:
    // MayNotEngage may then refuse on later frames while the camera still has to move.
    if (cameraTaken) DriveCamera();
  }

  Debug::Log("Takeover " + name() + " requestEngage " + Value(requestEngage).ToString());
  Debug::Log("Takeover " + name() + " engageRequested " + Value(engageRequested).ToString());
  // ArmOrLock clears requestEngage when it accepts, so a request still set here was refused. An
  // accepted one lives on in engageRequested until the key is let go.
  if (requestEngage) {
    Debug::Log("Takeover " + name() + ": request dropped");
    requestEngage = false;
    engageRequested = false;
  }
}

void CameraTakeover::ArmOrLock(bool interact) {
  const bool blocked = player->isJumping || player->overlayGraphic->enabled() ||
                       Get(Panel(viewer), "shown").AsBool() || player->isPaused;
  if (blocked) {
    if (lockRequest && player->controlsEnabled) {
      LockPlayer();
      Debug::Log("Takeover " + name() + ": controls locked on request");
    }
    return;
  }
  // Pressing the use action while armed asks to engage, as a tap on the prompt does.
  const bool wasArmed = armed;
  // The zone arms on a frame with the action released inside it. Walking in with the action held
  // does nothing; it must be let go, and the next press then counts.
  if (!interact && playerInside) armed = true;
  const bool request = requestEngage || (wasArmed && interact);
  Ref<Rigidbody> body = GetComponent<Rigidbody>();
  // A zone whose own Rigidbody is still moved by physics cannot engage; one without a body passes.
  // Clearing armed keeps a held action from asking again.
  if (armed && !player->isPaused && request && !player->levelInputBlock && playerInside &&
      (!body || body->isKinematic())) {
    lockRequest = false;
    engageRequested = true;
    requestEngage = false;
    armed = false;
    Debug::Log("Takeover " + name() + ": engage accepted");
  }
}

// autoEngage waives the player being inside, but none of the other conditions.
bool CameraTakeover::MayNotEngage() {
  Ref<Rigidbody> body = GetComponent<Rigidbody>();
  return player->levelInputBlock || (!playerInside && !autoEngage) ||
         player->overlayGraphic->color.a >= 0.1f || (body && !body->isKinematic()) ||
         Get(Panel(viewer), "shown").AsBool();
}

// Update calls this on each frame that the request holds, so the lock, clip and sound sit behind
// engagedThisFrame. The steps after the flag run on each call.
void CameraTakeover::Engage() {
  if (!engagedThisFrame) {
    LockPlayer();
    Debug::Log("Takeover " + name() + ": engaged");
    if (indicator) {
      indicator->GetComponent<Animation>()->Play(hideAnimation);
      indicator->GetComponent<Renderer>()->material()->SetColor(player->indicatorColor);
      if (!soundPlayed) {
        soundPlayed = true;
        player->visualObject->GetComponent<AudioSource>()->PlayOneShot(player->engageSound);
      }
    }
  }
  engagedThisFrame = true;
  DisableCollider();
  if (walkPlayerHere) player->walkTarget = gameObject();
  StartCoroutine(FacePlayerLater());
  if (companionMode) BeginCompanionTakeover();
}

void CameraTakeover::LockPlayer() {
  if (lockShowsHudExtras) {
    player->SetControlsLockedShowExtras(true);
  } else {
    player->SetControlsLocked(true);
  }
}

// Update calls this every frame that the zone may engage; indicatorShown keeps the clip from
// restarting. companionTarget must be set, which Update checks first.
void CameraTakeover::ShowIndicator() {
  if (indicatorShown || !indicator) return;
  indicator->GetComponent<Renderer>()->material()->SetColor(player->indicatorActiveColor);
  companionTarget->SetActive(true);
  indicator->GetComponent<Renderer>()->SetEnabled(true);
  indicator->GetComponent<Animation>()->Play(showAnimation);
  SwapIndicatorTexture();
  indicatorShown = true;
}

void CameraTakeover::HideIndicator() {
  if (companionTarget && indicatorShown) {
    indicator->GetComponent<Animation>()->Play(hideAnimation);
    soundPlayed = false;
    indicatorShown = false;
  }
  // Disarms even if no prompt was showing, so after leaving or being blocked the player must
  // release the action inside the zone again.
  armed = false;
}

void CameraTakeover::BeginCompanionTakeover() {
  DisableCollider();
  player->lastTriggerObject = player->gameObject();
  Ref<Component> companion = Companion();
  Set(companion, "target", companionTarget);
  LockPlayer();
  cameraTaken = true;
  hideOnEngage->SetActive(false);
  Set(companion, "itemPrefab", itemPrefab);
  SetCompanionSpawnPoint();
  Set(companion, "brakeDistance", 0.1f);
  Set(companion, "maxSpeed", 2.0f);
  // DriveCamera reads a true value as the companion having arrived, so one left from an earlier
  // run would end the trip at once.
  Set(companion, "braking", false);
}

// Has two phases. The camera leans toward the zone while the companion travels and, after it
// brakes, for as long as its launched field stays true. Once launched is false again, the zone is
// recorded as done, the follow is switched back on and the view eases to the saved one.
void CameraTakeover::DriveCamera() {
  Ref<Component> companion = Companion();
  if (Get(companion, "braking").AsBool() && !released) {
    Set(companion, "speedX", 0.0f);
    Set(companion, "launched", true);
    GetComponent<AudioSource>()->Play();
    released = true;
  }
  Ref<Camera> main = Camera::main();
  if (!main) return;
  const float dt = Time::deltaTime();
  const float size = main->orthographicSize();
  Ref<Transform> view = main->transform();
  Vector3 position = view->position();
  if ((!Get(companion, "braking").AsBool() && !released) || Get(companion, "launched").AsBool()) {
    main->GetComponent<CameraFollow2D>()->following = false;
    // Closes half the gap per second, scaled by the frame. From size 5 toward 3.7 with dt 0.02 the
    // step is 0.02 * -1.3 * 0.5 = -0.013, giving 4.987.
    main->SetOrthographicSize(size + dt * (zoomSize - size) * 0.5f);
    // Toward the point halfway between the world's origin and the zone.
    const Vector3 zone = transform()->position();
    position.x += dt * (0.5f * zone.x - position.x) * 0.5f;
    position.y += dt * (0.5f * zone.y - position.y) * 0.5f;
  } else {
    RememberDone();
    main->GetComponent<CameraFollow2D>()->following = true;
    main->SetOrthographicSize(size + dt * (savedSize - size) * 0.5f);
    position += (savedPosition - position) / 2 * dt;
  }
  view->SetPosition(position);
}

void CameraTakeover::GiveItem() {
  Ref<Component> companion = Companion();
  Set(companion, "itemPrefab", itemPrefab);
  SetCompanionSpawnPoint();
  Call(companion, "ProduceItem", {0});
}

void CameraTakeover::RememberDone() {
  if (rememberPerScene) player->store->SetInt(DoneKey(), 1);
}

// The parts are joined without a separator, and the object's name is one of them, so renaming a
// zone forgets its completion.
std::string CameraTakeover::DoneKey() {
  return std::string(TakeoverDoneKeyPrefix) + name() + state::CurrentSceneName(player->store);
}

// Opens on (gate 1 or gate 2) and gate 3, where an empty key 1 or key 3 counts as met. Only x
// moves and the object stays active, so Update can bring a parked zone back when progress changes.
void CameraTakeover::ApplyProgressGate() {
  Ref<state::ProgressStore> store = player->store;
  const bool first = gateKey1.empty() || store->GetInt(gateKey1) == gateValue1 ||
                     (!gateKey2.empty() && store->GetInt(gateKey2) == gateValue2);
  const bool open = first && (gateKey3.empty() || store->GetInt(gateKey3) == gateValue3);
  Vector3 local = transform()->localPosition();
  local.x = open ? homeX : 1000;
  transform()->SetLocalPosition(local);
}

void CameraTakeover::SwapIndicatorTexture() {
  Ref<Material> material = indicator->GetComponent<Renderer>()->material();
  if (material->mainTexture() == player->indicatorTextureA)
    material->SetMainTexture(player->indicatorTextureC);
}

void CameraTakeover::SetIndicatorTextureB() {
  indicator->GetComponent<Renderer>()->material()->SetMainTexture(player->indicatorTextureB);
}

void CameraTakeover::DisableCollider() {
  GetComponent<Collider>()->SetEnabled(false);
  // Cleared by hand instead of waiting for OnTriggerExit. Without autoEngage this makes
  // MayNotEngage refuse from the next frame, so the companion is not sent off again.
  if (companionMode) playerInside = false;
}

// force overrides keepColliderOff but not companion mode, where the collider stays off after
// engaging.
void CameraTakeover::EnableCollider(bool force) {
  if ((keepColliderOff && !force) || companionMode) return;
  GetComponent<Collider>()->SetEnabled(true);
}

Coroutine CameraTakeover::FacePlayerLater() {
  co_await WaitForSeconds(0.25f);
  // faceRight wins if both are set; with neither, the facing is left alone.
  if (faceRight) {
    player->facing = 1.0f;
  } else if (faceLeft) {
    player->facing = -1.0f;
  }
}

void CameraTakeover::SetCompanionSpawnPoint() {
  Set(Companion(), "itemSpawnPoint", spawnPoint != Vector3::zero ? spawnPoint : transform()->position());
}

void CameraTakeover::OnTriggerEnter(Ref<Collider> other) {
  if (other->gameObject()->name() == names::PlayerObject) playerInside = true;
}

void CameraTakeover::OnTriggerExit(Ref<Collider> other) {
  if (other->gameObject()->name() == names::PlayerObject) playerInside = false;
}

Ref<Component> CameraTakeover::Companion() {
  return GameObject::Find(names::CompanionObject)->GetComponent(CompanionScript);
}

}  // namespace player

COMPONENT(player::CameraTakeover,
          FIELDS(companionTarget, indicator, showAnimation, hideAnimation, autoShowIndicator, autoEngage,
                 doneKey, companionMode, rememberPerScene, zoomSize, itemPrefab, spawnPoint, faceRight,
                 faceLeft, walkPlayerHere, gateKey1, gateValue1, gateKey2, gateValue2, gateKey3, gateValue3,
                 giveItemAlways, keepColliderOff, hideOnEngage, startDelay, lockShowsHudExtras, player,
                 viewer, homeX, savedSize, savedPosition, alreadyDone, playerInside, armed, requestEngage,
                 engageRequested, lockRequest, engagedThisFrame, indicatorShown, soundPlayed, cameraTaken,
                 released, delayTimer, controllerName),
          OPERATIONS(ShowIndicator, HideIndicator, NoOp, BeginCompanionTakeover, DriveCamera, GiveItem,
                     RememberDone, ApplyProgressGate, SwapIndicatorTexture, SetIndicatorTextureB,
                     DisableCollider, EnableCollider, FacePlayerLater, SetCompanionSpawnPoint));
