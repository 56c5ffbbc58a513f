// A winch: two drums spun by the physics wind up the load that carries it.

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// The load of a two-drum winch. The faster the drums spin, either way, the faster it rises; above its
/// start height it sinks back slowly and turns the drums back a little, as if it unwound them. While the
/// character stands within the holding zone's width the load keeps its height. The drums' textures
/// scroll and the load's sound swells with the spin. Rates are per reference frame (60 a second).
class RollingDrum : public MonoBehaviour {
 public:
  static constexpr std::string_view DrumZoneObject = "DrumZoneObject";
  static constexpr std::string_view DrumAnchorObject = "DrumAnchorObject";

  Ref<GameObject> wheelA;
  Ref<GameObject> textureA;
  Ref<GameObject> wheelB;
  Ref<GameObject> textureB;
  float spinDivisor = 130;  ///< radians a second that lift the load one unit a reference frame, per drum

  Ref<player::PlayerController> player;
  Ref<GameObject> playerObject;
  Ref<GameObject> zoneObject;
  Ref<GameObject> anchorObject;  ///< found and kept; the winch itself does not use it
  float startY = 0;
  float sink = 0;  ///< units a reference frame while the load hangs above startY

  void Start() {
    player = player::FindPlayer();
    anchorObject = GameObject::Find(DrumAnchorObject);
    playerObject = GameObject::Find(names::PlayerObject);
    zoneObject = GameObject::Find(DrumZoneObject);
    startY = transform()->position().y;
  }

  void Update() {
    const float f = Time::deltaTime() * float(player->normalSmoothing);
    const Vector3 spinA = wheelA->GetComponent<Rigidbody>()->angularVelocity();
    const Vector3 spinB = wheelB->GetComponent<Rigidbody>()->angularVelocity();

    const float px = playerObject->transform()->position().x;
    const Bounds zone = zoneObject->GetComponent<Collider>()->bounds();
    const bool holding = zone.min().x <= px && px <= zone.max().x;
    if (!holding) Wind(spinA.z, spinB.z, f);

    ScrollTexture(textureA, (Mathf::Abs(spinA.z / 130) - sink) * f);
    ScrollTexture(textureB, (sink + Mathf::Abs(spinB.z / 130)) * f);
    GetComponent<AudioSource>()->SetVolume((spinA.magnitude() / 40 + spinB.magnitude() / 40) * 4);
  }

 private:
  void Wind(float spinA, float spinB, float f) {
    Vector3 position = transform()->position();
    const float y = position.y;
    sink = y > startY ? 0.005f : 0.0f;
    position.y = y + (Mathf::Abs(spinA / spinDivisor) + Mathf::Abs(spinB / spinDivisor) - sink) * f;
    transform()->SetPosition(position);
    if (y > startY) {
      TurnBy(wheelA, -100 * sink * f);
      TurnBy(wheelB, 100 * sink * f);
    }
  }

  static void TurnBy(const Ref<GameObject>& wheel, float degrees) {
    Vector3 angles = wheel->transform()->rotation().eulerAngles();
    angles.z += degrees;
    wheel->transform()->SetRotation(Quaternion::Euler(angles));
  }

  static void ScrollTexture(const Ref<GameObject>& object, float by) {
    Ref<Material> material = object->GetComponent<Renderer>()->material();
    Vector2 offset = material->mainTextureOffset();
    offset.y += by;
    material->SetMainTextureOffset(offset);
  }
};

}  // namespace world

COMPONENT(world::RollingDrum, FIELDS(wheelA, textureA, wheelB, textureB, spinDivisor, player, playerObject,
                                     zoneObject, anchorObject, startY, sink));
