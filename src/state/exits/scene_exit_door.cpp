// The scene exit door: the full-screen fade between scenes and the hand-over of the player.

#include "state/exits/scene_exit_door.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "input/control_prompts.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "state/progress_store.h"

namespace state {

namespace {

// The alpha is stored unclamped, and Update relies on that: a value below 0 is how it recognises a
// finished fade-in.
void SetAlpha(const Ref<Graphic>& graphic, float alpha) {
  Color c = graphic->color;
  c.a = alpha;
  graphic->color = c;
}

void SetLocalDepth(const Ref<GameObject>& object, float z) {
  const Vector3 p = object->transform()->localPosition();
  object->transform()->SetLocalPosition({p.x, p.y, z});
}

void DestroyIfPresent(std::string_view name) {
  if (Ref<GameObject> object = GameObject::Find(name)) Destroy(object);
}

}  // namespace

// The speed set here replaces both the header's 0.02 and anything a scene supplied.
void SceneExitDoor::Start() {
  defaultExitSpeed = 0.1f;
  overlay = GetComponent<Image>();
  player = player::FindPlayer();
}

void SceneExitDoor::Update() {
  // Copied before this frame's step, so the second graphic trails the image by one frame.
  SetAlpha(secondaryGraphic, overlay->color.a);
  const float frames = Time::deltaTime() * float(player->normalSmoothing);

  if (fadingIn) {
    // A delay of 0 still passes this test once, so the fade begins a frame later. The counter is
    // not refilled in this class.
    if (fadeInDelay >= 0) {
      fadeInDelay -= Time::deltaTime();
    } else {
      // Controls return on the first fade step, not when the image has gone. While scriptedControl
      // holds the player, exitInProgress stays set and the test repeats each frame.
      if (exitInProgress && !player->scriptedControl && !keepLockedOnArrival) {
        player->UnlockControls();
        exitInProgress = false;
        if (playArrivalSound)
          player->GetComponent<AudioSource>()->PlayOneShot(arrivalSound ? arrivalSound : player->arrivalClip);
      }
      SetAlpha(overlay, overlay->color.a + fadeSpeed * -0.5f * frames);
    }
  } else {
    fadeOutDelay -= Time::deltaTime();
    if (fadeOutDelay >= 0) {
    } else {
      // The flag makes this block run once per exit, on the first frame after the delay.
      if (!exitInProgress) {
        player->SetControlsLocked(true);
        secondaryGraphic->gameObject()->SetActive(singleSceneLoad);
        // The delay's frames turn the image off (the end of the fade-in below); the fade-out must show.
        overlay->SetEnabled(true);
        exitInProgress = true;
      }
      // With fadeSpeed 0.01 and frames at 1, alpha rises 0.014 a step here, against a fall of
      // 0.005 in the fade-in.
      SetAlpha(overlay, overlay->color.a + fadeSpeed * 1.4f * frames);
    }
  }

  // fadingIn stays true after the fade, so alpha would keep sinking and the next fade-out would
  // first have to climb back. Parking it just under 0 prevents that.
  if (overlay->color.a < 0) {
    SetAlpha(overlay, -1e-4f);
    if (overlay->enabled()) {
      // The new tint is written while the image is invisible and shows at the next fade-out.
      // Disabling the image afterwards keeps this from running every frame.
      const Color colour = player->store->GetInt(std::string(names::GameMode)) == 2
                               ? player->controlPrompts->exitColor
                               : overlayColour;
      Color c = overlay->color;
      c.r = colour.r;
      overlay->color = c;
      c = overlay->color;
      c.g = colour.g;
      overlay->color = c;
      c = overlay->color;
      c.b = colour.b;
      overlay->color = c;
      overlay->SetEnabled(false);
    }
  }

  // Alpha must exceed the threshold: with the default of 1, exactly 1.0 still waits for another
  // step.
  if (!(overlay->color.a > alphaThreshold) || fadingIn) return;
  if (player->health < 1) {
    player->LoadSceneAndLeave(std::string(names::NoHealthScene));
    return;
  }

  SetLocalDepth(player->visualObject, 0);
  SetLocalDepth(player->backLayerObject, 1.0f);
  if (removeNamedObject) DestroyIfPresent(names::DoorRemovedObject);
  SnapCompanionAndNotify();
  if (settleOnArrival) {
    // Cleared so that the first settling pass moves the player to its entry position.
    settled = false;
    StartCoroutine(SettlePlayer());
  }
  SetLocalDepth(player->frontLayerObject, 0);
  player->voiceObject->GetComponent<AudioSource>()->Stop();
  if (removeCompanion) DestroyIfPresent(names::CompanionObject);
  if (bringCompanion) {
    player->store->SetInt(std::string(names::CompanionPresent), 1);
    player->SpawnCompanion();
  }
  if (leaveCompanion) {
    player->store->SetInt(std::string(names::CompanionPresent), 0);
    DestroyIfPresent(names::CompanionObject);
  }
  if (activateOnArrival) arrivalObject->SetActive(true);
  player->scriptedControl = holdPlayer;
  if (!holdPlayer) player->ClearHudFlags();

  // An object named after the target scene means its content is already present, so nothing is
  // loaded.
  if (!GameObject::Find(targetScene)) {
    player->transform()->SetParent(nullptr);
    // Taken before the load, while the old scene is still active; AdditiveSceneSwitcher uses this
    // name to find and unload it.
    player->fallSceneName = SceneManager::GetActiveScene().name();
    player->linkedScript->CloseOptions();
    if (singleSceneLoad) {
      SceneManager::LoadScene(targetScene);
      // Lets SceneLoadTrigger load the level's companion scenes again after a single-mode load.
      levelScenesLoaded = false;
    } else {
      LoadAdditive(targetScene);
    }
  }
  player->store->SetString(std::string(names::CurrentScene), targetScene);
  // Ends the exit: without it the whole hand-over would run again next frame.
  fadingIn = true;
}

void SceneExitDoor::BeginExit() {
  fadingIn = false;
  // At 0.004 alpha gains 0.0056 a step, about 179 steps from clear to opaque.
  fadeSpeed = 0.004f;
  overlay->SetEnabled(true);
}

void SceneExitDoor::LoadAdditive(std::string sceneName) {
  SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}

// Each pass probes for ground once; a miss lifts the player by 1 and starts another pass. If
// nothing else moves it, a player entering at y = 4 misses at 4, 5 and 6, and the pass at 7 gives
// up.
Coroutine SceneExitDoor::SettlePlayer() {
  const Ref<Transform> body = player->transform();
  if (!settled) body->SetPosition(player->entryPosition);
  // Later passes must keep the raised height instead of returning to the entry position.
  settled = true;
  player->body->SetVelocity(Vector3::zero);
  if (body->position().y >= 7.0f) {
    // The search gives up here; a player left a trigger would fall through every floor from now on.
    player->GetComponent<Collider>()->SetIsTrigger(false);
  } else {
    co_await WaitForSeconds(0.1f);
    const float y = player->GroundCheck(5.0f);
    const Vector3 p = body->position();
    // A result of 0 is taken as no ground found.
    if (y != 0) {
      body->SetPosition({p.x, y, p.z});
      player->GetComponent<Collider>()->SetIsTrigger(false);
    } else {
      player->GetComponent<Collider>()->SetIsTrigger(true);
      body->SetPosition({p.x, p.y + 1.0f, p.z});
      StartSettlePlayer();
    }
  }
  // Failed passes get here too, so the listener can receive its message several times per arrival.
  SnapCompanionAndNotify();
}

void SceneExitDoor::SnapCompanionAndNotify() {
  if (Ref<GameObject> companion = GameObject::Find(names::CompanionObject))
    companion->GetComponent("PlayerControllerB")->SendMessage("SnapToPlayer");
  if (arrivalScript.empty()) return;
  if (Ref<GameObject> listener = GameObject::Find(names::ArrivalListener))
    listener->GetComponent(arrivalScript)->SendMessage(arrivalMessage);
}

void SceneExitDoor::StartSettlePlayer() { StartCoroutine(SettlePlayer()); }

}  // namespace state

COMPONENT(state::SceneExitDoor,
          FIELDS(fadingIn, fadeSpeed, overlayColour, defaultExitSpeed, targetScene, singleSceneLoad,
                 activateOnArrival, settleOnArrival, settled, holdPlayer, player, fadeInDelay, fadeOutDelay,
                 removeNamedObject, alphaThreshold, arrivalObject, exitInProgress, keepLockedOnArrival,
                 bringCompanion, removeCompanion, leaveCompanion, overlay, levelScenesLoaded,
                 secondaryGraphic, arrivalSound, playArrivalSound, arrivalScript, arrivalMessage),
          OPERATIONS(BeginExit, LoadAdditive, SettlePlayer, SnapCompanionAndNotify, StartSettlePlayer));
