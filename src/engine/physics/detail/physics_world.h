#pragma once
// The 3D physics world of one engine World, on Bullet. Only the physics back-end includes this.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handlers.h"
#include "engine/physics/physics.h"

namespace engine {

class World;

/// What the world keeps of a collider while it is in the simulation.
struct Collider::Internal {
  Collider* collider = nullptr;
  btCollisionShape* shape = nullptr;    ///< owned
  btCollisionObject* object = nullptr;  ///< owned; null for a solid part of a body
  Rigidbody* body = nullptr;            ///< the body it is part of, or that a trigger follows
  int childIndex = -1;                  ///< in the body's compound shape
  Vector3 scale = Vector3::one;
  /// The shape's pose relative to the body's transform (position unscaled), for parts and followers.
  btTransform inBody = btTransform::getIdentity();
  uint64_t stamp = 0;
  int layer = 0;
  bool trigger = false;
  bool controller = false;
};

namespace detail {

/// Kinds stored in btCollisionObject's user index.
enum EntityKind { kColliderEntity = 1, kBodyEntity = 2 };

struct BodyState {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  ///< keeps the shape valid while the body has no part
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;      ///< in compound order
  std::vector<Collider*> followers;  ///< its triggers, which are objects of their own
  /// The centre of mass, in the transform's unscaled local space.
  btVector3 centerOfMass{0, 0, 0};
  uint64_t stamp = 0;
  int layer = 0;
  bool massDirty = true;
  // What AddForce and AddTorque gathered since the last step, by mode.
  Vector3 force, acceleration, impulse, velocityChange;
  Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
  bool moveToPosition = false, moveToRotation = false;
  Vector3 targetPosition;
  Quaternion targetRotation;
  /// The pose that frozen axes hold.
  Vector3 heldPosition;
  Quaternion heldRotation;
  /// Where the centre of mass was, and how fast it went, when the last step began.
  btVector3 stepStart{0, 0, 0};
  Vector3 stepStartVelocity;
  /// Moving further than this in a step, the body sweeps its motion with a sphere of that radius.
  float sweepThreshold = 0, sweepRadius = 0;
  bool kinematic = false;
};

struct JointState {
  Joint* joint = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  btJointFeedback feedback;
  Rigidbody* own = nullptr;
  Rigidbody* connected = nullptr;
};

/// A pair of colliders in touch during a step. Keys order the pair, so either side finds it.
struct ContactPair {
  uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  int firstPoint = 0, pointCount = 0;
  Vector3 impulse;  ///< on a
};

struct PointRecord {
  uint64_t key;
  Collider* a;
  Collider* b;
  bool trigger;
  Vector3 point, normalOnA;  ///< normalOnA points from b towards a
  float separation;
  Vector3 impulse;
};

/// A message waiting for the end of the step.
struct PendingContact {
  Handler handler;
  Ref<Collider> a, b;
  bool trigger;
  int firstPoint, pointCount;
  Vector3 impulse;
};

struct SideInfo;

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  /// The running world's physics; throws when no world runs.
  static PhysicsWorld& Get();
  static PhysicsWorld* GetOrNull();

  void FixedStep(float step) override;
  void ComponentDestroyed(Component* component) override;

  // Members joining and leaving.
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider, bool keepContacts = false);
  /// Puts a collider back together after its shape, kind or owner changed, keeping its contacts.
  void RebuildCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  /// Kinematic, mass, drags, constraints or gravity changed.
  void RefreshBody(Rigidbody* body);
  void AddJoint(Joint* joint);
  void RemoveJoint(Joint* joint);

  /// Brings the simulation up to what scripts wrote into transforms since the last step.
  void Sync();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity);
  bool queriesHitTriggers = true;
  bool LayersCollide(int a, int b) const { return (layers_[size_t(a & 31)] >> (b & 31)) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  // Casts, in world space; `direction` is normalised and `length` finite.
  bool RayCast(Vector3 origin, Vector3 direction, float length, int mask, bool triggers, RaycastHit* hit,
               List<RaycastHit>* all);
  bool ShapeCast(btConvexShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction, float length,
                 int mask, bool triggers, RaycastHit* hit, const Collider* exclude = nullptr);
  /// The colliders within `within` of the shape (0: touching or inside; negative: that deep inside).
  void Overlap(btConvexShape& shape, Vector3 origin, Quaternion rotation, int mask, bool triggers,
               List<Ref<Collider>>& found, float within = 0);
  /// A length that reaches past every collider from `origin`, for casts of infinite length.
  float ReachFrom(Vector3 origin) const;

  /// The solid colliders that a controller's capsule overlaps, with how to push it out of each.
  struct Penetration {
    Collider* collider;
    Vector3 normal;  ///< out of the collider
    float depth;
  };
  void Penetrations(btCollisionObject& probe, std::vector<Penetration>& out);

  /// Whether the simulation lets two colliders (or a collider and a body's part) meet.
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  /// The collider a contact or hit names: the part of a body by child index, else the object's own.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  /// Places a collider's own object where its transform (or its body) stands.
  void PlaceObject(Collider::Internal& internal);

 private:
  void ApplyPending(BodyState& state, float step);
  void WriteBack(BodyState& state);
  void UpdateMass(BodyState& state);
  void Teleport(BodyState& state);
  void BuildJoint(JointState& state);
  void DropJointConstraint(JointState& state);
  void BreakJoint(JointState& state, float force);
  void CheckJoints(bool zeroOnly);
  void CollectContacts();
  void SweepFastBodies();
  void QueueContactMessages();
  void SendContactMessages();
  void SendOne(const PendingContact& message);
  void WakeAround(const btCollisionObject& object);
  void ReinsertObject(btCollisionObject* object, bool isBody);
  void PurgeContacts(const Collider* collider);
  void Attach(Collider::Internal& internal);
  void Detach(Collider::Internal& internal);
  BodyState* BodyOf(const Collider* collider) const;

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Collider::Internal*> colliders_;
  std::vector<BodyState*> bodies_;
  std::vector<JointState*> joints_;
  std::array<uint32_t, 32> layers_;
  Vector3 gravity_{0, -9.81f, 0};
  float lastStep_ = 0.02f;

  // Contacts of the last step and of this one, sorted by key; the points of this step's pairs.
  std::vector<ContactPair> previous_, current_;
  std::vector<PointRecord> records_;
  std::vector<PointRecord> points_;
  std::vector<PendingContact> pending_;
  std::vector<std::pair<uint64_t, uint32_t>> order_;
  std::vector<Component*> receivers_;
  struct PendingBreak {
    Ref<Joint> joint;
    float force;
  };
  std::vector<PendingBreak> breaks_;
  bool sending_ = false;
};

/// Bullet's and the engine's vectors and rotations.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace detail
}  // namespace engine
