#pragma once
// Planar physics: bodies, colliders and hinges that move in the x-y plane only, whatever their depth.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;

namespace engine {

class Rigidbody2D;
class Collider2D;
namespace detail {
class Physics2DWorld;
struct Body2D;
struct Collider2DState;
struct Joint2DState;
}  // namespace detail

enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

struct ContactPoint2D {
  Vector2 point;
  /// Points from the other collider towards this one.
  Vector2 normal;
  float separation = 0;
};

/// What OnCollisionEnter2D, Stay and Exit receive.
struct Collision2D {
  Ref<Collider2D> collider;       ///< the other side's
  Ref<Collider2D> otherCollider;  ///< the receiver's own
  Ref<Rigidbody2D> rigidbody;     ///< the other side's, unset for a static collider
  Ref<GameObject> gameObject;     ///< the other side's body object, else its collider's
  Ref<Transform> transform;
  List<ContactPoint2D> contacts;
  Vector2 relativeVelocity;  ///< the other side's velocity minus the receiver's
};

struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  /// Of the cast's length.
  float fraction = 0;
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody() const;
  Ref<Transform> transform() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

/// A body in the plane: it turns about z only, and its depth stays where its transform has it.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Multiplies Physics2D.gravity for this body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag > 0 ? drag : 0; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag > 0 ? drag : 0; }
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Degrees a second, anticlockwise seen from -z.
  float angularVelocity() const;
  void SetAngularVelocity(float degrees);
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// False takes the body out of the simulation, its colliders with it.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  Vector2 position() const;
  void SetPosition(Vector2 position);
  /// Degrees about z.
  float rotation() const;
  void SetRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  void OnEnable();
  void OnDisable();

  detail::Body2D* state() const { return state_; }

 private:
  friend Binding<Rigidbody2D>;
  friend class detail::Physics2DWorld;
  void Refresh();
  float mass_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vector2 velocity_ = Vector2::zero;
  float angularVelocity_ = 0;
  detail::Body2D* state_ = nullptr;
};

/// The base of the planar colliders; `offset` shifts the shape in the object's plane.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { usedByEffector_ = used; }
  Ref<Rigidbody2D> attachedRigidbody() const;

  void OnEnable();
  void OnDisable();

  // For the planar world: a new shape at the object's scale, or null for a collider that holds data only.
  virtual btCollisionShape* MakeShape(Vector2 scale) const = 0;
  detail::Collider2DState* state() const { return state_; }

 protected:
  Collider2D() = default;
  void ShapeChanged();

 private:
  friend Binding<Collider2D>;
  friend class detail::Physics2DWorld;
  bool isTrigger_ = false;
  bool usedByEffector_ = false;
  Vector2 offset_ = Vector2::zero;
  detail::Collider2DState* state_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  btCollisionShape* MakeShape(Vector2 scale) const override;

 private:
  friend Binding<BoxCollider2D>;
  Vector2 size_ = Vector2::one;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  btCollisionShape* MakeShape(Vector2 scale) const override;

 private:
  friend Binding<CircleCollider2D>;
  float radius_ = 0.5f;
};

/// Outlines kept as data, for the save store: it takes no part in the simulation.
class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return paths_.Count(); }
  /// Setting fewer paths drops the last ones; more adds empty ones.
  void SetPathCount(int count);
  List<Vector2> GetPath(int index) const;
  void SetPath(int index, const List<Vector2>& points);
  /// The first path.
  List<Vector2> points() const { return paths_.empty() ? List<Vector2>() : paths_[0]; }
  void SetPoints(const List<Vector2>& points);
  btCollisionShape* MakeShape(Vector2) const override { return nullptr; }

 private:
  friend Binding<PolygonCollider2D>;
  List<List<Vector2>> paths_;
};

struct JointMotor2D {
  float motorSpeed = 0;  ///< degrees a second
  float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
  float min = 0;  ///< degrees from the pose at creation
  float max = 359;
};

/// A planar hinge: this object's body turns about `anchor` against `connectedBody`, or the world.
class HingeJoint2D : public Behaviour {
 public:
  ~HingeJoint2D() override;

  Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
  void SetConnectedBody(const Ref<Rigidbody2D>& body);
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 anchor);
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use) { useMotor_ = use; }
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor) { motor_ = motor; }
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use) { useLimits_ = use; }
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits) { limits_ = limits; }
  /// Degrees from the pose at creation, and degrees a second.
  float jointAngle() const;
  float jointSpeed() const;

  void Awake();
  void OnEnable();
  void OnDisable();

  // For the planar world.
  detail::Joint2DState* state() const { return state_; }
  void ApplyDrives(float step);

 private:
  friend Binding<HingeJoint2D>;
  friend class detail::Physics2DWorld;
  void Rebuild();
  Ref<Rigidbody2D> connectedBody_;
  Vector2 anchor_ = Vector2::zero;
  Vector2 connectedAnchor_ = Vector2::zero;
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  detail::Joint2DState* state_ = nullptr;
};

class Physics2D {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  /// The first collider along the ray; infinite by default, triggers included. Test the result as a bool.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
