// Props that move after others: one that keeps looking at a lagging point behind its target, one whose
// roll is the sum of two others' turns, as gears are, and a belt that drives a body at a steady speed
// while another object wraps round from its end to its start.

#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class LookAtFollower : public MonoBehaviour {
 public:
  Ref<Transform> target;
  Vector3 followPoint;  ///< starts at the origin and eases toward the target
  float smoothing = 10;
  bool useFixedX = false;
  float fixedX = 0;  ///< mirrored to the follower's side of the target
  int side = 0;      ///< +1 right of the target, -1 left

  void Start() { player = player::FindPlayer(); }

  void Update() {
    const Vector3 offset = transform()->position() - target->position();
    side = Mathf::ToInt(Mathf::Sign(offset.x));
    followPoint +=
        (target->position() - followPoint) / smoothing * (Time::deltaTime() * float(player->normalSmoothing));
    const float x = useFixedX ? fixedX * float(side) : followPoint.x;
    transform()->LookAt(Vector3(x, followPoint.y, transform()->position().z));
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<LookAtFollower>;
};

class RotationFollower : public MonoBehaviour {
 public:
  Ref<GameObject> sourceA;
  Ref<GameObject> sourceB;

  void Start() {}

  void Update() {
    const Vector3 own = transform()->eulerAngles();
    const float roll = sourceA->transform()->eulerAngles().x + sourceB->transform()->eulerAngles().x;
    transform()->SetEulerAngles({own.x, own.y, roll});
  }
};

class ConstantVelocityWrap : public MonoBehaviour {
 public:
  Ref<Rigidbody> body;
  float speedX = 5;
  Ref<GameObject> wrapObject;
  float limitX = 0;  ///< local x beyond which the object wraps...
  float resetX = 0;  ///< ...back to this local x

  void Start() { player = player::FindPlayer(); }

  void Update() {
    const Vector3 v = body->velocity();
    body->SetVelocity({speedX, v.y, v.z});
    const Ref<Transform> wrap = wrapObject->transform();
    const Vector3 p = wrap->localPosition();
    if (p.x > limitX) wrap->SetLocalPosition({resetX, p.y, p.z});
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<ConstantVelocityWrap>;
};

}  // namespace world

COMPONENT(world::LookAtFollower, FIELDS(target, followPoint, smoothing, useFixedX, fixedX, side, player));
COMPONENT(world::RotationFollower, FIELDS(sourceA, sourceB));
COMPONENT(world::ConstantVelocityWrap, FIELDS(body, speedX, wrapObject, limitX, resetX, player));
