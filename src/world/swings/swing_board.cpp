// A swinging board that grows heavy under the character, with a sound that follows the swing.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// On a swinging board: the board weighs 5 while the character stands on it, else 1; the swinging
/// body's volume is its spin about z; two followers copy the body's angle (the first turned by 90).
class SwingMassSound : public MonoBehaviour {
 public:
  static constexpr std::string_view SwingBodyObject = "SwingBodyObject";

  Ref<GameObject> followerA;
  Ref<GameObject> followerB;
  Ref<GameObject> swingBody;  ///< a Rigidbody and an AudioSource
  Ref<player::PlayerController> player;
  float swingSpeed = 0;  ///< radians a second about z

  void Start() {
    swingBody = GameObject::Find(SwingBodyObject);
    player = player::FindPlayer();
  }

  void Update() {
    swingSpeed = std::fabs(swingBody->GetComponent<Rigidbody>()->angularVelocity().z);
    swingBody->GetComponent<AudioSource>()->SetVolume(swingSpeed);
    const bool carrying = player->groundObject == gameObject() && player->isGrounded;
    GetComponent<Rigidbody>()->SetMass(carrying ? 5.0f : 1.0f);
    const float angle = swingBody->transform()->localEulerAngles().z;
    if (!followerA) return;
    Follow(followerA, angle + 90);
    if (!followerB) return;
    Follow(followerB, angle);
  }

 private:
  static void Follow(const Ref<GameObject>& follower, float angleZ) {
    Vector3 angles = follower->transform()->localEulerAngles();
    angles.z = angleZ;
    follower->transform()->SetLocalEulerAngles(angles);
  }
};

}  // namespace world

COMPONENT(world::SwingMassSound, FIELDS(followerA, followerB, swingBody, player, swingSpeed));
