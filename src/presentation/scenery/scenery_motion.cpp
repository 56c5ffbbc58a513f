// Scenery that moves on its own: props that turn toward the player or a target, spin and tumble at a
// rate per reference frame, follow or drift, mirror a sprite with the character, start an animation part
// way through, appear after a while or go away after a lifetime.

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace presentation {

namespace {

using player::FindPlayer;

/// Frame time in reference frames: 1 a frame at the player's reference rate.
float ReferenceFrames(const Ref<player::PlayerController>& player) {
  return Time::deltaTime() * float(player->normalSmoothing);
}

}  // namespace

/// Turns toward a point that closes a tenth of the gap to the player each frame, at its own depth.
class LookAtPlayer : public MonoBehaviour {
 public:
  Ref<GameObject> player;
  Ref<Transform> playerTransform;
  Vector3 offset;  ///< own position minus the player's
  int side = 0;    ///< +1 with the player to the right, -1 to the left, 0 level
  Vector3 lookPoint;

  void Start() {
    player = GameObject::Find(names::PlayerObject);
    playerTransform = player->transform();
  }

  void Update() {
    const Vector3 own = transform()->position();
    const Vector3 target = playerTransform->position();
    offset = own - target;
    side = offset.x == 0 ? 0 : Mathf::ToInt(-std::fabs(offset.x) / offset.x);
    lookPoint = lookPoint + (target - lookPoint) / 10.0f;
    transform()->LookAt(Vector3(lookPoint.x, lookPoint.y, own.z), Vector3::up);
  }
};

/// Ten degrees about its local y each reference frame, the other way round.
class SpinningProp : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;

  void Start() { player = FindPlayer(); }

  void Update() {
    const Vector3 angles = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles(
        Vector3(angles.x, angles.y + ReferenceFrames(player) * -10.0f, angles.z));
  }
};

/// Turns about its local x by `rate` degrees each reference frame.
class TumblingProp : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float rate = -0.4f;  ///< degrees a reference frame

  void Start() { player = FindPlayer(); }
  void Update() { transform()->Rotate(Vector3(rate * ReferenceFrames(player), 0, 0), Space::Self); }
};

class ConstantSpinner : public MonoBehaviour {
 public:
  float speed = 300;  ///< degrees a second about local up

  void Update() { transform()->Rotate(Vector3::up * (Time::deltaTime() * speed), Space::Self); }
};

/// Points its z angle along the line to an active target.
class OrientationFollower : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  float angleOffset = 0;  ///< degrees
  Vector3 direction;
  float angle = 0;  ///< degrees

  void Update() {
    if (!target->activeSelf()) return;
    const Vector3 toTarget = target->transform()->position() - transform()->position();
    direction = toTarget.magnitude() > 1e-5f ? toTarget / toTarget.magnitude() : Vector3::zero;
    angle = std::atan2(direction.y, direction.x) * 57.29578f + angleOffset;
    const Vector3 angles = transform()->eulerAngles();
    transform()->SetRotation(Quaternion::Euler(angles.x, angles.y, angle));
  }
};

class PositionFollower : public MonoBehaviour {
 public:
  Ref<GameObject> target;

  void Update() { transform()->SetPosition(target->transform()->position()); }
};

/// Drifts along its local x at a whole speed drawn once, speed/9 units a second.
class RandomSpeedDrifter : public MonoBehaviour {
 public:
  int speed = 0;

  void Start() {
    transform()->SetLocalPosition(Vector3::zero);
    speed = Random::Range(30, 50);
  }

  void Update() {
    transform()->Translate(Vector3::right * (float(speed) / 360.0f) * (Time::deltaTime() * 40.0f),
                           Space::Self);
  }
};

/// Mirrors the own object with a character whose local x scale is exactly -1.
class SpriteFacing : public MonoBehaviour {
 public:
  Ref<Transform> facingSource;
  float baseScale = 1;
  Vector3 mirroredLocalPosition;
  Vector3 normalLocalPosition;
  bool moveLocalPosition = false;
  bool useScale = true;
  Ref<SpriteRenderer> spriteRenderer;

  void Start() { baseScale = transform()->localScale().x; }
  void Update() { ApplyFacing(); }

  void ApplyFacing() {
    const bool mirrored = facingSource->localScale().x == -1.0f;
    if (useScale) {
      transform()->SetLocalScale(Vector3(mirrored ? -baseScale : baseScale, baseScale, baseScale));
    } else {
      spriteRenderer->SetFlipX(mirrored);
    }
    if (moveLocalPosition)
      transform()->SetLocalPosition(mirrored ? mirroredLocalPosition : normalLocalPosition);
  }
};

/// Starts the own legacy animation's clip `startTime` seconds in.
class AnimationStartTime : public MonoBehaviour {
 public:
  static constexpr std::string_view ClipName = "Sway";

  float startTime = 1.0f;  ///< seconds

  void Start() { (*GetComponent<Animation>())[ClipName]->SetTime(startTime); }
};

/// Shows `target` once `delay` seconds have run (3 to 5 at random when 0), and switches itself off ten
/// seconds later.
class DelayedActivator : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  float delay = 0;  ///< seconds
  float elapsed = 0;

  void Start() {
    elapsed = 0;
    if (delay == 0) delay = float(Random::Range(3, 6));
  }

  void Update() {
    elapsed += Time::deltaTime();
    if (elapsed > delay && !target->activeSelf()) target->SetActive(true);
    if (elapsed > delay + 10) gameObject()->SetActive(false);
  }
};

class DestroyAfterTime : public MonoBehaviour {
 public:
  int lifetime = 5;  ///< whole seconds
  float elapsed = 0;

  void Update() {
    elapsed += Time::deltaTime();
    if (elapsed > float(lifetime)) Destroy(gameObject());
  }
};

class SelfDestructTimer : public MonoBehaviour {
 public:
  float lifetime = 2.0f;  ///< seconds
  float elapsed = 0;

  void Update() {
    elapsed += Time::deltaTime();
    if (elapsed >= lifetime) Destroy(gameObject());
  }
};

}  // namespace presentation

COMPONENT(presentation::LookAtPlayer, FIELDS(player, playerTransform, offset, side, lookPoint));
COMPONENT(presentation::SpinningProp, FIELDS(player));
COMPONENT(presentation::TumblingProp, FIELDS(player, rate));
COMPONENT(presentation::ConstantSpinner, FIELDS(speed));
COMPONENT(presentation::OrientationFollower, FIELDS(target, angleOffset, direction, angle));
COMPONENT(presentation::PositionFollower, FIELDS(target));
COMPONENT(presentation::RandomSpeedDrifter, FIELDS(speed));
COMPONENT(presentation::SpriteFacing,
          FIELDS(facingSource, baseScale, mirroredLocalPosition, normalLocalPosition, moveLocalPosition,
                 useScale, spriteRenderer),
          OPERATIONS(ApplyFacing));
COMPONENT(presentation::AnimationStartTime, FIELDS(startTime));
COMPONENT(presentation::DelayedActivator, FIELDS(target, delay, elapsed));
COMPONENT(presentation::DestroyAfterTime, FIELDS(lifetime, elapsed));
COMPONENT(presentation::SelfDestructTimer, FIELDS(lifetime, elapsed));
