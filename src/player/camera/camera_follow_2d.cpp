/*
 * Eases a camera's position and zoom after the player, and lowers the view while the player's
 * level input is blocked. Start looks up the player and takes the sizes that later zooming is
 * measured from. Each FrameStep first takes the conversation offset off the position, then runs
 * the vertical follow and FollowStep where enabled, and last lets FrameConversation ease the
 * offset and add it again. Goals are kept in fields, so a step that sets no new goal keeps easing
 * towards the last one.
 */
#include "player/camera/camera_follow_2d.h"

#include <string_view>

#include "engine/render/camera.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace player {

namespace {
/// Kept by the frame step at world x = 0, y = 0 while it is a child of the camera.
constexpr std::string_view CameraCounterObject = "CameraCounterObject";
/// Made a child of the camera at start when adoptNamedChild is set.
constexpr std::string_view CameraChildObject = "CameraChildObject";
}  // namespace

void CameraFollow2D::Start() {
  playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<PlayerController>();

  Ref<Camera> cam = GetComponent<Camera>();
  startSize = cam->orthographicSize();
  if (Ref<GameObject> counter = GameObject::Find(CameraCounterObject)) counterObject = counter;
  // Must precede UpdateTargetSize, which adds to it: a start size of 5 gives 4.35, and the zoom is
  // back at 5 when the player is 13 units from x = 0.
  minSize = cam->orthographicSize() - 0.65f;

  player->allowHighWalk = followVertically;
  const Vector3 own = transform()->position();
  player->throwTarget->transform()->SetPosition({own.x, own.y, own.z + 1});
  const float s = startSize * 1.452f;
  player->backdrop->transform()->SetLocalScale({s, s, s});
  player->backdrop->SetActive(showBackdrop);

  UpdateTargetSize();
  if (following) cam->SetOrthographicSize(targetSize);

  if (followVertically) {
    Vector3 position = transform()->position();
    if (startAtTargetY) position.y = targetY;
    const float py = playerObject->transform()->position().y;
    // A player above 10 overrides startAtTargetY, so the view opens at the player's height without
    // a long glide.
    if (py > 10) position.y = py;
    transform()->SetPosition(position);
  }
  if (adoptNamedChild) GameObject::Find(CameraChildObject)->transform()->SetParent(transform());
  if (following) FollowStep();
}

void CameraFollow2D::FrameStep() {
  // The follow works on the view as it would stand without the conversation framing.
  Vector3 unframed = transform()->position();
  // Without this, FrameConversation would add its offset on top of the previous one every frame.
  unframed.y -= conversationOffsetY;
  transform()->SetPosition(unframed);

  if (counterObject) {
    const Vector3 mainPosition = Camera::main()->transform()->position();
    Ref<Transform> counter = counterObject->transform();
    Vector3 local = counter->localPosition();
    local.x = -mainPosition.x;
    counter->SetLocalPosition(local);
    local.y = -mainPosition.y;
    counter->SetLocalPosition(local);
  }

  if (followVertically) {
    const float py = playerObject->transform()->position().y;
    const float top = float(maxFollowY);
    if (minFollowY < py && py < top) {
      targetY = py + verticalOffset;
    } else {
      // Outside the limits the goal is the limit itself, without verticalOffset. With limits 0 and
      // 20 and offset 2, a player at 5 gives 7 and one at 25 gives 20.
      if (py < minFollowY) targetY = minFollowY;
      if (py > top) targetY = top;
    }
    Vector3 position = transform()->position();
    position.y +=
        (targetY - position.y) / verticalDivisor * (Time::deltaTime() * float(player->normalSmoothing));
    transform()->SetPosition(position);
    startAtTargetY = false;
  }

  // FollowStep eases y as well, so with both flags set the height is pulled towards two goals in
  // turn.
  if (following) FollowStep();
  FrameConversation();
}

void CameraFollow2D::FrameConversation() {
  float goal = 0;
  if (conversationFloor > 0 && player->levelInputBlock) {
    Ref<Camera> cam = GetComponent<Camera>();
    const float size = cam->orthographicSize();
    // The floor's height as a fraction of the screen's height; on the widest screens it stays low
    // enough for a standing figure to fit under the HUD.
    const float floor = Mathf::Min(conversationFloor * cam->aspect(), 0.6f);
    const float feet = playerObject->transform()->position().y;
    // Solves for the camera height that puts the feet at the floor fraction. Size 5, feet at -3
    // and floor 0.5 give -3; a camera at 0 then gets the goal -3. The cap at 0 below means the
    // view is only ever lowered.
    const float framed = feet + size - 2 * size * floor;
    goal = Mathf::Min(0.0f, framed - transform()->position().y);
  }
  // Half a second to settle, in and out.
  conversationOffsetY += (goal - conversationOffsetY) * Mathf::Min(1.0f, Time::deltaTime() * 4);
  Vector3 position = transform()->position();
  position.y += conversationOffsetY;
  transform()->SetPosition(position);
}

void CameraFollow2D::FollowStep() {
  Ref<Camera> cam = GetComponent<Camera>();
  const Vector3 playerPosition = playerObject->transform()->position();
  const float px = playerPosition.x, py = playerPosition.y;
  const float dt = Time::deltaTime();

  if (player->idleMode || player->levelInputBlock) {
    if (returnHomeWhenBusy) {
      // Zero goals bring x to 0 and y to baseY; without returnHomeWhenBusy the earlier goals stay
      // in force.
      liftY = targetX = bandOffsetY = 0;
      const float size = cam->orthographicSize();
      cam->SetOrthographicSize(size + dt * (startSize - size) / 1.5f);
      playerDistanceX = 0;
    }
  } else {
    UpdateTargetSize();
    if (zoomWithDistance) {
      const float size = cam->orthographicSize();
      cam->SetOrthographicSize(size + dt * (targetSize - size) / 1.5f);
    }

    if (minFollowX < px && px < maxFollowX && !followXFully) {
      // A tenth of the player's x makes a slight drift: with limits -50 and 50, 20 gives 2 and 80
      // gives 5.
      targetX = px / 10;
    } else if (followXFully) {
      if (px > minFollowX) targetX = px;
    } else if (px <= minFollowX) {
      targetX = minFollowX / 10;
    } else {
      targetX = maxFollowX / 10;
    }

    if (py > bandBottomY || ignoreBandBottom) {
      bandOffsetY = py >= bandTopY ? 0 : py + baseY;
    } else {
      bandOffsetY = 0;
    }

    // Skipped at height 0, where the sign would be 0 / 0. At distance 4 above ground this is -0.4,
    // which raises the goal by 0.4 when subtracted; past distance 10 the effect reverses.
    if (player->transform()->position().y != 0) liftY = (10 - playerDistanceX) / -15 * (Mathf::Abs(py) / py);
  }

  xEaseTime += dt * (1.5f - xEaseTime) * 0.5f;
  Vector3 position = transform()->position();
  // A first step in a frame of no time leaves the divisor at 0: the x move waits for a real frame.
  if (xEaseTime != 0) position.x += dt * (targetX - position.x) / xEaseTime;
  position.y += dt * ((bandOffsetY - liftY + baseY) - position.y) / 1.5f;
  transform()->SetPosition(position);
}

void CameraFollow2D::UnlockPlayerControls() { player->UnlockControls(); }

void CameraFollow2D::LockPlayerControls() { player->SetControlsLocked(true); }

// Also refreshes playerDistanceX, which the lift in FollowStep reads afterwards.
void CameraFollow2D::UpdateTargetSize() {
  playerDistanceX = Mathf::Abs(playerObject->transform()->position().x);
  targetSize = playerDistanceX / 20 + minSize;
}

}  // namespace player

COMPONENT(player::CameraFollow2D,
          FIELDS(following, followVertically, verticalOffset, minFollowY, maxFollowY, verticalDivisor,
                 startAtTargetY, targetY, minFollowX, maxFollowX, followXFully, bandTopY, bandBottomY,
                 ignoreBandBottom, baseY, returnHomeWhenBusy, zoomWithDistance, xEaseTime, showBackdrop,
                 adoptNamedChild, playerObject, player, counterObject, startSize, minSize, targetSize,
                 playerDistanceX, targetX, bandOffsetY, liftY, conversationFloor, conversationOffsetY),
          OPERATIONS(FrameStep, FollowStep, UnlockPlayerControls, LockPlayerControls, UpdateTargetSize));
