#pragma once
// The plain values of 3D physics: force modes, constraint bits, layer masks, hits and contacts.

#include <string>
#include <string_view>

#include "engine/core/codec.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
struct Binding;
class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

/// How AddForce and AddTorque read their argument. All four add up and act once, in the next step.
enum class ForceMode {
  Force = 0,           ///< newtons: mass-dependent, spread over the step
  Acceleration = 5,    ///< units/s²: mass-independent, spread over the step
  Impulse = 1,         ///< newton-seconds: mass-dependent, all at once
  VelocityChange = 2,  ///< units/s: mass-independent, all at once
};

/// Bits of Rigidbody.constraints.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(int(a) & int(b));
}

/// Whether a cast hits trigger colliders; UseGlobal follows Physics.queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// How the friction or bounciness of two touching materials combine. When the two differ, the later one
/// in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

/// What CharacterController.Move touched.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(int(a) | int(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(int(a) & int(b));
}

/// A set of layers, one bit a layer. Converts to and from int; scenes write a number or a list of names.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  /// The layer's number from settings.yaml, or -1 for none.
  static int NameToLayer(std::string_view name);
  /// The layer's name, empty for an unnamed one.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  template <class... Names>
  static int GetMask(Names... names) {
    int mask = 0;
    ((mask |= MaskOf(std::string_view(names))), ...);
    return mask;
  }

 private:
  static int MaskOf(std::string_view name);
};

/// A mask is a number in scenes (`groundMask: 1`) or a list of layer names (`[Default, Water]`).
template <>
struct Codec<LayerMask> {
  static Value ToValue(LayerMask v) { return v.value; }
  static void FromValue(const Value& v, LayerMask& out) { out.value = v.AsInt(); }
  static void Load(const DataNode& node, LayerMask& out, LoadContext& context);
};

/// What a ray or shape cast hit.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  /// From the ray's origin; for a shape cast, how far its centre travelled.
  float distance = 0;
  Ref<Collider> collider;
  /// The hit collider's body, unset for a static collider.
  Ref<Rigidbody> rigidbody() const;
  /// The body's transform when the collider has one, else the collider's own.
  Ref<Transform> transform() const;
};

/// One point where two colliders touch, seen from the receiver's side.
struct ContactPoint {
  Vector3 point;
  /// Points from the other collider towards this one.
  Vector3 normal;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
  /// Negative while the two overlap.
  float separation = 0;
};

/// What OnCollisionEnter, Stay and Exit receive: the other side of the contact.
struct Collision {
  /// The other side's body object when it has a body, else its collider's object.
  Ref<GameObject> gameObject;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;
  List<ContactPoint> contacts;
  /// The other side's velocity minus the receiver's, at the last step.
  Vector3 relativeVelocity;
  /// The total impulse the step applied to resolve the contact.
  Vector3 impulse;
};

/// What OnControllerColliderHit receives for each collider a CharacterController.Move touched.
struct ControllerColliderHit {
  Ref<CharacterController> controller;
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Ref<Transform> transform;
  Ref<Rigidbody> rigidbody;
  Vector3 point;
  Vector3 normal;
  /// The direction of the whole Move, normalised.
  Vector3 moveDirection;
  /// How far the controller had travelled in this Move when it touched.
  float moveLength = 0;
};

}  // namespace engine
