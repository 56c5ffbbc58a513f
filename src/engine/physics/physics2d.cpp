// Planar physics on a Bullet world of its own: bodies held to the x-y plane, turning about z only.

#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/engine_system.h"
#include "engine/core/settings.h"
#include "engine/core/static_properties.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"

namespace engine::detail {

namespace {
// Runs planar physics in a Bullet world of its own and carries its results to the 2D components.
// Enabled bodies, colliders and joints each get a state object here, which their `state_` points
// to until they leave. A fixed step first takes in transforms that scripts wrote, then applies
// gathered forces and joint drives, steps Bullet, writes the poses back, and last sends contact
// messages. Pose stamps tell a script's write from the simulation's own. Rays take in changed
// transforms in the same way before they are cast.
constexpr float kDegrees = 57.29577951f;
// Every shape is centred on z = 0 and reaches from -0.5 to 0.5, so rays cast at z = 0 pass through
// its middle.
constexpr float kDepth = 0.5f;  ///< half the thickness every planar shape has in the world
}  // namespace

// A collider takes one of two forms: a solid one under a body is a child of that body's compound
// shape, while a trigger, or a collider without a body, has a collision object of its own.
struct Collider2DState {
  Collider2D* collider = nullptr;
  btCollisionShape* shape = nullptr;    ///< owned
  btCollisionObject* object = nullptr;  ///< owned; null for a solid part of a body
  // The body whose part it is, or that a trigger follows; null when it stands alone.
  Rigidbody2D* body = nullptr;
  // Index into both the body's `parts` and its compound shape; -1 unless the collider is a part.
  int childIndex = -1;
  // The collider's pose as seen from its body, offset included.
  btTransform inBody = btTransform::getIdentity();
  // The transform's pose stamp when it was last taken in; `Sync` skips the collider while the two
  // are equal.
  uint64_t stamp = 0;
  // The scale the shape was made with. A different scale on the transform calls for a new shape.
  Vector3 scale = Vector3::one;
  int layer = 0;
  bool trigger = false;
};

// What the world keeps for a `Rigidbody2D`. The body is declared after its shapes, so it is
// destroyed before them.
struct Body2D {
  Rigidbody2D* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  // Stands in as the body's shape while it has no part. `Allowed` keeps such a body from meeting
  // anything.
  std::unique_ptr<btSphereShape> placeholder;
  std::unique_ptr<btRigidBody> body;
  // `parts` keeps the order of the compound's children, so that a child index from Bullet leads to
  // its collider. `followers` are the body's triggers.
  std::vector<Collider2D*> parts, followers;
  uint64_t stamp = 0;
  // Gathered by `AddForce` and `AddTorque`, then used up and cleared by the next `ApplyPending`.
  Vector2 force, impulse;
  float torque = 0, angularImpulse = 0;
  // A pending `MovePosition` or `MoveRotation`. For a body that is not dynamic, the flags stay up
  // through the step so that `WriteBack` knows the body was moved.
  bool moveToPosition = false, moveToRotation = false;
  Vector2 targetPosition;
  float targetRotation = 0;
  // The velocity just before Bullet stepped. Collision messages report this one, because the
  // solver has changed the current velocity by the time they are sent.
  Vector2 stepStartVelocity;
};

// The constraint is null until `Build` finds the bodies in the world, and becomes null again when
// either body leaves.
struct Joint2DState {
  HingeJoint2D* joint = nullptr;
  std::unique_ptr<btHingeConstraint> constraint;
  // Set only along with the constraint; `RemoveBody` looks here for the joints that hold a body.
  Rigidbody2D* own = nullptr;
  Rigidbody2D* connected = nullptr;
};

namespace {

/// A transform's pose flattened into the plane: its x and y, and its turn about z.
btTransform PlanarPose(const Transform& t, Vector2 offset = Vector2::zero) {
  // The offset goes through the whole transform, scale included: an offset of (1, 0) under a scale
  // of 2 lands two units away. The z that results is dropped, so objects at different depths still
  // meet.
  const Vector3 world = t.TransformPoint(Vector3(offset.x, offset.y, 0));
  const float angle = t.eulerAngles().z / kDegrees;
  return btTransform(btQuaternion(btVector3(0, 0, 1), angle), btVector3(world.x, world.y, 0));
}

// For a pure turn about z, the quaternion holds sin and cos of half the angle in z and w. With z =
// w = 0.7071, the result is 2 · 0.7854 = 1.5708, a quarter turn.
float TurnOf(const btTransform& pose) {
  const btQuaternion q = pose.getRotation();
  return 2 * std::atan2(q.z(), q.w());
}

}  // namespace

// Owns the state objects and their Bullet counterparts, while the components belong to the engine.
// Raw pointers to components are kept in the states, so a component has to be removed before it
// goes away.
class Physics2DWorld final : public EngineSystem {
 public:
  explicit Physics2DWorld(World& world) : world_(world) {
    dispatcher_ = std::make_unique<btCollisionDispatcher>(&configuration_);
    dynamics_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &configuration_);
    // The Bullet world has no gravity of its own; `Refresh` gives each body its own, scaled by its
    // `gravityScale_`.
    dynamics_->setGravity(btVector3(0, 0, 0));
    filter_.world = this;
    // Replaces Bullet's group and mask test, which is why objects are added with all bits set.
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
  }
  ~Physics2DWorld() override {
    // Joints go first, since their constraints refer to the bodies. Clearing each `state_` matters
    // too: components may outlive this world, and their destructors look at it.
    for (Joint2DState* joint : joints_) {
      if (joint->constraint) dynamics_->removeConstraint(joint->constraint.get());
      joint->joint->state_ = nullptr;
      delete joint;
    }
    for (Collider2DState* c : colliders_) {
      if (c->object) dynamics_->removeCollisionObject(c->object);
      delete c->object;
      delete c->shape;
      c->collider->state_ = nullptr;
      delete c;
    }
    for (Body2D* b : bodies_) {
      dynamics_->removeRigidBody(b->body.get());
      b->rigidbody->state_ = nullptr;
      delete b;
    }
  }

  static Physics2DWorld* GetOrNull() {
    World* world = World::currentOrNull();
    return world ? world->system<Physics2DWorld>() : nullptr;
  }
  // For calls that make no sense without a running world. Destructors and `OnDisable` use
  // `GetOrNull` instead.
  static Physics2DWorld& Get() {
    Physics2DWorld* physics = GetOrNull();
    if (!physics) throw InvalidOperationException("No world is running, so there is no planar physics");
    return *physics;
  }

  // Changing this alone does not reach bodies already in the world; they take it up in `Refresh`.
  Vector2 gravity{0, -9.81f};

  // ---- Members ---------------------------------------------------------------------------------------

  void AddCollider(Collider2D* collider) {
    // Adding twice is harmless: a collider that has a state is already in.
    if (collider->state_) return;
    auto* state = new Collider2DState();
    state->collider = collider;
    collider->state_ = state;
    colliders_.push_back(state);
    Attach(*state);
  }
  void RemoveCollider(Collider2D* collider) {
    Collider2DState* state = collider->state_;
    if (!state) return;
    Detach(*state);
    // Its pairs are dropped without an exit message, and `previous_` keeps no pointer to a
    // collider that may be about to be destroyed.
    std::erase_if(previous_, [collider](const Pair& p) { return p.a == collider || p.b == collider; });
    std::erase(colliders_, state);
    collider->state_ = nullptr;
    delete state;
  }
  // Makes the shape and object again but keeps the state and the remembered contacts. A pair that
  // still touches afterwards therefore goes on with stay messages, with no exit and enter in
  // between.
  void RebuildCollider(Collider2D* collider) {
    if (!collider->state_) return;
    Detach(*collider->state_);
    Attach(*collider->state_);
  }

  void AddBody(Rigidbody2D* rigidbody) {
    // A body that is not simulated stays out even when enabled; `SetSimulated` adds it later.
    if (rigidbody->state_ || !rigidbody->simulated_) return;
    auto* state = new Body2D();
    state->rigidbody = rigidbody;
    state->compound = std::make_unique<btCompoundShape>();
    state->placeholder = std::make_unique<btSphereShape>(0.001f);
    state->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(rigidbody->mass_, nullptr, state->placeholder.get()));
    // The user index tells what the user pointer holds: a `Body2D` here, a `Collider2D` on a
    // collider's own object. `Allowed` and `ColliderOf` cast by it.
    state->body->setUserPointer(state);
    state->body->setUserIndex(kBodyEntity);
    // Without this flag, `addRigidBody` would overwrite the gravity set in `Refresh` with the
    // world's, which is zero.
    state->body->setFlags(state->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    state->body->setSleepingThresholds(0.1f, 0.1f);
    state->body->setFriction(0.4f);
    rigidbody->state_ = state;
    bodies_.push_back(state);
    Refresh(*state);
    dynamics_->addRigidBody(state->body.get(), -1, -1);
    // Restores the velocities that scripts set, or that `RemoveBody` saved, while the body was
    // out.
    state->body->setLinearVelocity(btVector3(rigidbody->velocity_.x, rigidbody->velocity_.y, 0));
    state->body->setAngularVelocity(btVector3(0, 0, rigidbody->angularVelocity_ / kDegrees));
    // Colliders that joined earlier stood alone or belonged to a body further up. Those whose
    // nearest body is now this one are rebuilt as its parts or followers.
    for (const Ref<Collider2D>& collider : rigidbody->GetComponentsInChildren<Collider2D>())
      if (collider->state_ && NearestBody(*collider) == rigidbody) RebuildCollider(collider.Get());
  }

  // Takes the body out and hands its colliders on to the next body up the hierarchy, or leaves
  // them standing alone.
  void RemoveBody(Rigidbody2D* rigidbody) {
    Body2D* state = rigidbody->state_;
    if (!state) return;
    // A constraint refers to the Bullet body directly, so it has to go before the body is deleted.
    // The joint's state stays, and `Sync` builds the constraint again once the bodies are back.
    for (Joint2DState* joint : joints_)
      if (joint->own == rigidbody || joint->connected == rigidbody) DropConstraint(*joint);
    rigidbody->velocity_ = {state->body->getLinearVelocity().x(), state->body->getLinearVelocity().y()};
    rigidbody->angularVelocity_ = state->body->getAngularVelocity().z() * kDegrees;
    // Cleared before the colliders are attached again, because `NearestBody` passes over bodies
    // without a state.
    rigidbody->state_ = nullptr;
    // A copy of both lists, needed because the state that holds them is deleted before the
    // colliders are attached again.
    std::vector<Collider2D*> owned = state->parts;
    owned.insert(owned.end(), state->followers.begin(), state->followers.end());
    for (Collider2D* collider : owned) {
      Collider2DState& c = *collider->state_;
      if (c.object) {
        dynamics_->removeCollisionObject(c.object);
        delete c.object;
        c.object = nullptr;
      }
      delete c.shape;
      c.shape = nullptr;
      c.body = nullptr;
      c.childIndex = -1;
    }
    while (state->compound->getNumChildShapes() > 0) state->compound->removeChildShapeByIndex(0);
    dynamics_->removeRigidBody(state->body.get());
    std::erase(bodies_, state);
    delete state;
    for (Collider2D* collider : owned)
      if (collider->state_) Attach(*collider->state_);
  }

  // Brings the Bullet body in line with the component's settings and its parts: shape, mass,
  // inertia, kind, gravity and frozen turn. Needed after a change to any of these; it also places
  // the body where its transform stands.
  void Refresh(Body2D& state) {
    Rigidbody2D& r = *state.rigidbody;
    btRigidBody& body = *state.body;
    for (size_t i = 0; i < state.parts.size(); ++i)
      state.compound->updateChildTransform(int(i), state.parts[i]->state_->inBody, false);
    // The loop above passes false to put off the bounds, so they are worked out once for all
    // parts.
    state.compound->recalculateLocalAabb();
    body.setCollisionShape(state.parts.empty() ? static_cast<btCollisionShape*>(state.placeholder.get())
                                               : state.compound.get());
    // Kinematic and Static bodies are treated alike: both become Bullet kinematic bodies of mass
    // 0, which forces do not move.
    const bool moving = r.bodyType_ == RigidbodyType2D::Dynamic;
    if (moving) {
      // Each part's own turning inertia, moved out to where it sits, its share of the mass by area.
      float area = 0;
      // The area is that of the bounding box, so a circle of radius 0.5 counts as 1. With a mass
      // of 3, a 1×1 box and a 1×2 box get shares of 1 and 2. The small minimum keeps the division
      // below from meeting a zero area.
      for (Collider2D* part : state.parts) {
        btVector3 lo, hi;
        part->state_->shape->getAabb(btTransform::getIdentity(), lo, hi);
        area += std::max((hi.x() - lo.x()) * (hi.y() - lo.y()), 1e-9f);
      }
      btVector3 inertia(0, 0, 0);
      for (Collider2D* part : state.parts) {
        btVector3 lo, hi, own;
        part->state_->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const float share = r.mass_ * std::max((hi.x() - lo.x()) * (hi.y() - lo.y()), 1e-9f) / area;
        part->state_->shape->calculateLocalInertia(share, own);
        const btVector3 d = part->state_->inBody.getOrigin();
        // The parallel axis rule about the transform's position. A 1×1 box of mass 2 has 0.333
        // about its own centre; placed one unit out, it adds 2 · 1 and comes to 2.333.
        inertia += own + btVector3(0, 0, share * (d.x() * d.x() + d.y() * d.y()));
      }
      // Bullet takes a zero inertia as one that cannot be turned, so a body without parts gets its
      // mass as inertia and still answers to torque.
      if (state.parts.empty()) inertia = btVector3(r.mass_, r.mass_, r.mass_);
      // Bullet reads a mass of 0 as static, so a dynamic body is kept just above it.
      body.setMassProps(std::max(r.mass_, 1e-7f), inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // `setActivationState` has no effect on a body in `DISABLE_DEACTIVATION`. A body that turns
      // from kinematic to dynamic has to be forced out of that state, or it could never fall
      // asleep.
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
      body.activate(true);
    } else {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
    }
    body.updateInertiaTensor();
    // A gravity scale of 2 under the default gravity gives (0, -19.62).
    body.setGravity(moving ? btVector3(gravity.x, gravity.y, 0) * r.gravityScale_ : btVector3(0, 0, 0));
    // These factors hold the body to the plane: no movement along z, and no turn about x or y. A
    // frozen rotation takes away the turn about z as well.
    body.setLinearFactor(btVector3(1, 1, 0));
    body.setAngularFactor(btVector3(0, 0, r.freezeRotation_ ? 0 : 1));
    Place(state);
    // A broadphase handle means the body is in the world already. Taking it out and adding it
    // again lets Bullet sort it by its new kind, and the filter is asked afresh about each pair.
    if (body.getBroadphaseHandle()) {
      dynamics_->removeRigidBody(&body);
      dynamics_->addRigidBody(&body, -1, -1);
    }
  }

  // Moves the body to its transform without treating the jump as motion. Both transforms are set,
  // because Bullet works out a kinematic body's velocity from the difference between them.
  void Place(Body2D& state) {
    const btTransform pose = PlanarPose(*state.rigidbody->transform());
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    if (state.body->getBroadphaseHandle()) dynamics_->updateSingleAabb(state.body.get());
    state.body->activate(true);
    state.stamp = state.rigidbody->transform()->poseStamp();
    // Triggers are separate objects, which Bullet does not move along with the body.
    for (Collider2D* follower : state.followers) PlaceObject(*follower->state_);
  }

  void AddJoint(HingeJoint2D* joint) {
    if (joint->state_) return;
    auto* state = new Joint2DState();
    state->joint = joint;
    joint->state_ = state;
    // The constraint is left to the next `Sync`, so a joint may be enabled before the bodies it
    // needs.
    joints_.push_back(state);
  }
  void RemoveJoint(HingeJoint2D* joint) {
    Joint2DState* state = joint->state_;
    if (!state) return;
    DropConstraint(*state);
    std::erase(joints_, state);
    joint->state_ = nullptr;
    delete state;
  }
  void DropConstraint(Joint2DState& state) {
    if (!state.constraint) return;
    // The Bullet world holds a plain pointer to the constraint, so it is removed there before it
    // is freed.
    dynamics_->removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.own = state.connected = nullptr;
  }

  // ---- The step --------------------------------------------------------------------------------------

  void FixedStep(float step) override {
    // Comes first, so that forces and drives act on current poses and joints that wait for a
    // constraint get one.
    Sync();
    for (Body2D* state : bodies_) ApplyPending(*state, step);
    for (Joint2DState* joint : joints_)
      if (joint->constraint) joint->joint->ApplyDrives(step);
    // With 0 as the number of substeps, Bullet makes a single step of exactly this length and does
    // not divide it or carry time over.
    dynamics_->stepSimulation(step, 0, step);
    for (Body2D* state : bodies_) WriteBack(*state);
    // Handlers run last, when the transforms already show the result of the step.
    Contacts();
  }

  void ComponentDestroyed(Component* component) override {
    if (auto* collider = dynamic_cast<Collider2D*>(component))
      RemoveCollider(collider);
    else if (auto* body = dynamic_cast<Rigidbody2D*>(component))
      RemoveBody(body);
    else if (auto* joint = dynamic_cast<HingeJoint2D*>(component))
      RemoveJoint(joint);
  }

  // Takes in what scripts changed, in an order that matters: colliders, then bodies, then joints,
  // as a constraint is built from the bodies' poses. Rebuilding a collider leaves `colliders_`
  // itself alone, so the loop may do it.
  void Sync() {
    for (Collider2DState* c : colliders_) {
      Transform* t = c->collider->transform().Get();
      const uint64_t stamp = t->poseStamp();
      if (stamp == c->stamp) continue;
      c->stamp = stamp;
      // A new scale needs a new shape, and a new owner needs a new place. Otherwise it is enough
      // to move the collider's own object.
      if (t->lossyScale() != c->scale || NearestBody(*c->collider) != c->body) {
        RebuildCollider(c->collider);
      } else if (c->object) {
        PlaceObject(*c);
      }
    }
    for (Body2D* state : bodies_)
      if (state->rigidbody->transform()->poseStamp() != state->stamp) Place(*state);
    // Joints still without a constraint are tried again each time, until their bodies are in the
    // world.
    for (Joint2DState* joint : joints_)
      if (!joint->constraint) Build(*joint);
  }

  // The rule for which objects may meet, asked by the broadphase filter. Two kinematic bodies do
  // not meet, but a trigger on a kinematic body meets a collider that stands alone.
  bool Allowed(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
      Rigidbody2D* body = nullptr;
      bool dynamic = false, trigger = false, solid = true;
      int layer = 0;
    };
    auto side = [](const btCollisionObject* o) {
      Side s;
      if (o->getUserIndex() == kBodyEntity) {
        const auto* state = static_cast<const Body2D*>(o->getUserPointer());
        s.body = state->rigidbody;
        s.dynamic = state->rigidbody->bodyType_ == RigidbodyType2D::Dynamic;
        // A body without parts has only its placeholder sphere, which must not touch anything.
        s.solid = !state->parts.empty();
        s.layer = state->rigidbody->gameObject()->layer();
      } else {
        const auto* c = static_cast<const Collider2D*>(o->getUserPointer())->state();
        s.body = c->body;
        s.trigger = c->trigger;
        s.layer = c->layer;
      }
      return s;
    };
    const Side sa = side(a), sb = side(b);
    // Colliders of the same body never meet, its triggers included.
    if (!sa.solid || !sb.solid || (sa.body && sa.body == sb.body)) return false;
    if (!world_.settings().LayersCollide(sa.layer & 31, sb.layer & 31)) return false;
    // A trigger needs a body on at least one side, of whatever type; a solid pair needs a dynamic
    // one.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    return sa.dynamic || sb.dynamic;
  }

  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int mask) {
    RaycastHit2D result;
    if (mask == 0 || !IsFinite(origin) || !IsFinite(direction)) return result;
    direction = direction.normalized();
    // Written this way round, the test also turns away a distance that is not a number. An
    // infinite one passes and is cut down below.
    if (direction == Vector2::zero || !(distance >= 0)) return result;
    Sync();
    if (!std::isfinite(distance)) {
      btVector3 lo, hi;
      broadphase_.getBroadphaseAabb(lo, hi);
      // Long enough to pass everything in the broadphase: with bounds 10 across and an origin 5
      // from their low corner, the ray is 16 long. The cap keeps far-off bounds from costing
      // precision.
      distance = std::min((hi - lo).length() + (btVector3(origin.x, origin.y, 0) - lo).length() + 1, 1e7f);
    }
    // Keeps the nearest hit whose layer is in the mask.
    struct Nearest : btCollisionWorld::RayResultCallback {
      int mask;
      Collider2D* collider = nullptr;
      btVector3 normal;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        const btCollisionObject* o = r.m_collisionObject;
        // For a compound shape, Bullet passes the child's index as the triangle index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider2D* c = ColliderOf(o, child);
        // Returning the present fraction leaves the ray as long as it was, so a collider that is
        // filtered out hides nothing behind it.
        if (!c || !(mask & (1 << (c->gameObject()->layer() & 31)))) return m_closestHitFraction;
        collider = c;
        normal = inWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = o;
        // Shortens the ray to this hit, so later results can only be nearer.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
      }
    } nearest;
    nearest.mask = mask;
    // Lets objects through Bullet's own filter, so the layer mask alone decides.
    nearest.m_collisionFilterGroup = nearest.m_collisionFilterMask = -1;
    const btVector3 from(origin.x, origin.y, 0);
    const btVector3 to(origin.x + direction.x * distance, origin.y + direction.y * distance, 0);
    dynamics_->rayTest(from, to, nearest);
    if (!nearest.collider) return result;
    result.fraction = nearest.m_closestHitFraction;
    // The fraction is a share of the ray's length: 0.25 of a ray of 8 is a distance of 2.
    result.distance = result.fraction * distance;
    result.point = origin + direction * result.distance;
    result.normal = Vector2(nearest.normal.x(), nearest.normal.y()).normalized();
    result.collider = Ref<Collider2D>(nearest.collider);
    return result;
  }

 private:
  friend class engine::HingeJoint2D;

  // Climbs from the collider's own object towards the root and returns the first body that is in
  // the world. Disabled or unsimulated bodies have no state and are passed over.
  static Rigidbody2D* NearestBody(const Collider2D& collider) {
    for (Transform* t = collider.transform().Get(); t; t = t->parentTransform())
      for (Component* component : t->object()->components())
        if (auto* body = dynamic_cast<Rigidbody2D*>(component); body && body->state() && !body->destroyed())
          return body;
    return nullptr;
  }

  static Collider2D* ColliderOf(const btCollisionObject* o, int child) {
    if (o->getUserIndex() != kBodyEntity) return static_cast<Collider2D*>(o->getUserPointer());
    const auto* state = static_cast<const Body2D*>(o->getUserPointer());
    // With one part there is no doubt, whatever index Bullet passed. With several, an index out of
    // range gives null, and callers skip the hit.
    if (state->parts.size() == 1) return state->parts[0];
    return child >= 0 && size_t(child) < state->parts.size() ? state->parts[size_t(child)] : nullptr;
  }

  // Makes the collider's shape from its present settings and scale, then files it under its
  // nearest body or on its own. Expects a state that holds neither a shape nor an object, as
  // `Detach` leaves it.
  void Attach(Collider2DState& c) {
    Collider2D& collider = *c.collider;
    Transform* t = collider.transform().Get();
    c.scale = t->lossyScale();
    c.stamp = t->poseStamp();
    c.layer = collider.gameObject()->layer();
    c.trigger = collider.isTrigger_;
    // The shape gets the scale without its sign, so a mirrored object keeps a proper size.
    c.shape = collider.MakeShape(Vector2(std::fabs(c.scale.x), std::fabs(c.scale.y)));
    c.body = nullptr;
    c.childIndex = -1;
    // The state stays registered without a shape, and the collider touches nothing.
    if (!c.shape) return;  // data only
    c.shape->setUserPointer(&collider);
    c.body = NearestBody(collider);
    Body2D* state = c.body ? c.body->state() : nullptr;
    // With the body at (2, 0) turned by 90 degrees and the collider at (2, 1), the pose in the
    // body is (1, 0).
    if (state) c.inBody = PlanarPose(*c.body->transform()).inverse() * PlanarPose(*t, collider.offset_);
    if (state && !c.trigger) {
      c.childIndex = int(state->parts.size());
      state->parts.push_back(&collider);
      state->compound->addChildShape(c.inBody, c.shape);
      // Drops what Bullet cached for the body's pairs, which was worked out with the old set of
      // children.
      if (state->body->getBroadphaseHandle())
        dynamics_->getPairCache()->cleanProxyFromPairs(state->body->getBroadphaseHandle(), dispatcher_.get());
      Refresh(*state);
      return;
    }
    c.object = new btCollisionObject();
    c.object->setCollisionShape(c.shape);
    c.object->setUserPointer(&collider);
    c.object->setUserIndex(kColliderEntity);
    // A trigger reports its contacts, but the solver does not push anything apart for them.
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (state) {
      // A follower moves with its body, so it is kinematic and kept from falling asleep.
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      c.object->setActivationState(DISABLE_DEACTIVATION);
      state->followers.push_back(&collider);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    c.object->setCollisionFlags(flags);
    // Placed before it is added, so that the broadphase starts with the right bounds.
    PlaceObject(c);
    dynamics_->addCollisionObject(c.object, -1, -1);
  }

  // Undoes `Attach` but leaves the state registered, ready to be attached again.
  void Detach(Collider2DState& c) {
    Body2D* state = c.body ? c.body->state() : nullptr;
    if (c.object) {
      dynamics_->removeCollisionObject(c.object);
      delete c.object;
      c.object = nullptr;
      if (state) std::erase(state->followers, c.collider);
    } else if (state && c.childIndex >= 0) {
      const int index = c.childIndex;
      state->compound->removeChildShapeByIndex(index);
      // Bullet fills the gap with its last child, and `parts` has to do the same to stay in step.
      // Removing index 0 from A, B, C leaves C, B, and C's `childIndex` becomes 0. If the last one
      // was removed, there is nothing to renumber.
      state->parts[size_t(index)] = state->parts.back();
      state->parts.pop_back();
      if (size_t(index) < state->parts.size()) state->parts[size_t(index)]->state_->childIndex = index;
      if (state->body->getBroadphaseHandle())
        dynamics_->getPairCache()->cleanProxyFromPairs(state->body->getBroadphaseHandle(), dispatcher_.get());
      Refresh(*state);
    }
    // Freed only now, after the object or the compound has let go of it.
    delete c.shape;
    c.shape = nullptr;
    c.body = nullptr;
    c.childIndex = -1;
  }

  void PlaceObject(Collider2DState& c) {
    // A part has no object of its own; its body carries it.
    if (!c.object) return;
    const btTransform pose = PlanarPose(*c.collider->transform(), c.collider->offset_);
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    if (c.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(c.object);
  }

  // Makes the Bullet hinge once the bodies are in the world, and returns without one until then,
  // for `Sync` to try again.
  void Build(Joint2DState& state) {
    HingeJoint2D& joint = *state.joint;
    Rigidbody2D* own = joint.GetComponent<Rigidbody2D>().Get();
    if (!own || !own->state_) return;
    Rigidbody2D* connected = joint.connectedBody_.Get();
    if (connected && !connected->state_) return;
    Transform* t = joint.transform().Get();
    const Vector3 anchor = t->TransformPoint(Vector3(joint.anchor_.x, joint.anchor_.y, 0));
    Vector2 connectedAnchor;
    // The connected anchor is worked out to lie on this joint's anchor and stored back, so scripts
    // read the value in use. Without a connected body, it is a point in the world.
    if (joint.autoConfigureConnectedAnchor_) {
      const Vector3 local = connected ? connected->transform()->InverseTransformPoint(anchor) : anchor;
      joint.connectedAnchor_ = {local.x, local.y};
      connectedAnchor = {anchor.x, anchor.y};
    } else if (connected) {
      const Vector3 world = connected->transform()->TransformPoint(
          Vector3(joint.connectedAnchor_.x, joint.connectedAnchor_.y, 0));
      connectedAnchor = {world.x, world.y};
    } else {
      connectedAnchor = joint.connectedAnchor_;
    }
    btRigidBody& b = *own->state_->body;
    // The connected side is A and the joint's own body is B. Without a connected body, Bullet's
    // fixed body takes its place, and its frame is given in world space.
    btRigidBody& a = connected ? *connected->state_->body : btTypedConstraint::getFixedBody();
    const btTransform atOwn(btQuaternion::getIdentity(), btVector3(anchor.x, anchor.y, 0));
    const btTransform atConnected(btQuaternion::getIdentity(),
                                  btVector3(connectedAnchor.x, connectedAnchor.y, 0));
    // Both frames are aligned with the world's axes at this moment, so the hinge angle counts from
    // the pose in which the joint is built.
    const btTransform frameInA = connected ? a.getWorldTransform().inverse() * atConnected : atConnected;
    const btTransform frameInB = b.getWorldTransform().inverse() * atOwn;
    state.constraint = std::make_unique<btHingeConstraint>(a, b, frameInA, frameInB, false);
    state.own = own;
    state.connected = connected;
    // The second argument turns collisions between the two bodies off, hence the negation.
    dynamics_->addConstraint(state.constraint.get(), !joint.enableCollision_);
  }

  void ApplyPending(Body2D& state, float step) {
    Rigidbody2D& r = *state.rigidbody;
    btRigidBody& body = *state.body;
    if (r.bodyType_ != RigidbodyType2D::Dynamic) {
      // Forces on a body that is not dynamic are dropped, so they do not pile up and act if it
      // becomes dynamic later.
      state.force = state.impulse = Vector2::zero;
      state.torque = state.angularImpulse = 0;
      if (state.moveToPosition || state.moveToRotation) {
        btTransform pose = body.getWorldTransform();
        if (state.moveToPosition)
          pose.setOrigin(btVector3(state.targetPosition.x, state.targetPosition.y, 0));
        if (state.moveToRotation)
          pose.setRotation(btQuaternion(btVector3(0, 0, 1), state.targetRotation / kDegrees));
        // The interpolation transform is left behind on purpose: Bullet takes the difference as
        // motion, so a move of 0.1 in a step of 0.02 counts as 5 units a second to whatever it
        // touches.
        body.setWorldTransform(pose);
      }
      state.stepStartVelocity = {body.getLinearVelocity().x(), body.getLinearVelocity().y()};
      return;
    }
    if (state.moveToPosition || state.moveToRotation) {
      btTransform pose = body.getWorldTransform();
      if (state.moveToPosition) pose.setOrigin(btVector3(state.targetPosition.x, state.targetPosition.y, 0));
      if (state.moveToRotation)
        pose.setRotation(btQuaternion(btVector3(0, 0, 1), state.targetRotation / kDegrees));
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      state.moveToPosition = state.moveToRotation = false;
    }
    const float inverseMass = 1 / std::max(r.mass_, 1e-7f);
    // A force acts for the length of the step, an impulse at once. On a mass of 2 with a step of
    // 0.02, a force of 10 adds 0.1 to the speed, and an impulse of 10 adds 5.
    const Vector2 dv = state.force * (inverseMass * step) + state.impulse * inverseMass;
    const float inverseInertia = body.getInvInertiaTensorWorld()[2][2];
    const float dw = (state.torque * step + state.angularImpulse) * inverseInertia;
    // Wakes the body before the test below, which would otherwise skip a sleeping one and lose the
    // push.
    if (dv != Vector2::zero || dw != 0) body.activate(true);
    if (body.isActive()) {
      body.setLinearVelocity(body.getLinearVelocity() + btVector3(dv.x, dv.y, 0));
      // The angular factor removes turning about x and y, and about z too when the rotation is
      // frozen.
      body.setAngularVelocity((body.getAngularVelocity() + btVector3(0, 0, dw)) * body.getAngularFactor());
    }
    state.force = state.impulse = Vector2::zero;
    state.torque = state.angularImpulse = 0;
    // Planar drag keeps v / (1 + drag·dt) a step; Bullet's damping keeps v·(1 - d)^dt.
    auto damping = [step](float drag) { return 1 - std::pow(1 / (1 + drag * step), 1 / step); };
    // A drag of 1 with a step of 0.02 gives 1 - (1 / 1.02)^50, about 0.628, which Bullet turns
    // back into 1 / 1.02 over the step.
    body.setDamping(damping(r.drag_), damping(r.angularDrag_));
    state.stepStartVelocity = {body.getLinearVelocity().x(), body.getLinearVelocity().y()};
  }

  // Carries the body's pose into the transform after the step, for an active dynamic body or
  // another kind that was told to move.
  void WriteBack(Body2D& state) {
    Rigidbody2D& r = *state.rigidbody;
    btRigidBody& body = *state.body;
    Transform* t = r.transform().Get();
    const bool moved = r.bodyType_ == RigidbodyType2D::Dynamic
                           ? body.isActive()
                           : (state.moveToPosition || state.moveToRotation);
    state.moveToPosition = state.moveToRotation = false;
    if (!moved) return;
    const btTransform pose = body.getWorldTransform();
    // A pose that is no longer finite is not passed on. The body goes back to where its transform
    // still stands and loses its speed.
    if (!std::isfinite(pose.getOrigin().x()) || !std::isfinite(pose.getOrigin().y())) {
      Place(state);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      return;
    }
    const Vector3 euler = t->eulerAngles();
    // Only x, y and the turn about z come from the simulation; depth and the other two angles stay
    // as they were.
    t->SetPosition(Vector3(pose.getOrigin().x(), pose.getOrigin().y(), t->position().z));
    t->SetRotation(Quaternion::Euler(euler.x, euler.y, TurnOf(pose) * kDegrees));
    // Records the simulation's own write, for the body and its colliders. Without this, the next
    // `Sync` would take it for a script's and place the body again.
    state.stamp = t->poseStamp();
    for (Collider2D* part : state.parts) part->state_->stamp = part->transform()->poseStamp();
    for (Collider2D* follower : state.followers) {
      PlaceObject(*follower->state_);
      follower->state_->stamp = follower->transform()->poseStamp();
    }
  }

  // ---- Contacts --------------------------------------------------------------------------------------

  struct Pair {
    // Made from both instance ids, the lower one first, so a pair has the same key from step to
    // step.
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    Vector2 point, normalOnA;
  };

  // Compares the pairs that touch now with those of the last step and sends enter, stay and exit
  // messages for the difference.
  void Contacts() {
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        Collider2D* a = ColliderOf(manifold->getBody0(), point.m_index0);
        Collider2D* b = ColliderOf(manifold->getBody1(), point.m_index1);
        if (!a || !b || !a->state_ || !b->state_) continue;
        const bool trigger = a->state_->trigger || b->state_->trigger;
        // Solid colliders count as touching with a gap of up to 0.01, so a resting contact does
        // not flicker. Triggers have to touch or overlap.
        if (point.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
        Vector2 normal(point.m_normalWorldOnB.x(), point.m_normalWorldOnB.y());
        // Bullet may list the two in either order. When they are swapped the normal turns too, so
        // it goes on pointing towards `a`.
        if (a->GetInstanceID() > b->GetInstanceID()) {
          std::swap(a, b);
          normal = -normal;
        }
        // Ids 7 and 3 become 3 in the upper half and 7 in the lower, whichever came first.
        const uint64_t key = (uint64_t(uint32_t(a->GetInstanceID())) << 32) | uint32_t(b->GetInstanceID());
        const btVector3 at = point.getPositionWorldOnB();
        current_.push_back({key, a, b, trigger, Vector2(at.x(), at.y()), normal});
      }
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Sorting brings equal keys together, and one contact point of each pair is kept.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    struct Message {
      int kind;  // 0 enter, 1 stay, 2 exit
      Pair pair;
    };
    std::vector<Message> messages;
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. With keys 1, 2 before and 2, 3 now, it gives exit for
    // 1, stay for 2 and enter for 3.
    while (i < previous_.size() || j < current_.size()) {
      if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
        messages.push_back({2, previous_[i++]});
      } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
        messages.push_back({0, current_[j++]});
      } else {
        messages.push_back({1, current_[j]});
        ++i, ++j;
      }
    }
    // Stored before any handler runs, so that a collider removed by a handler is also erased from
    // what the next step compares with.
    previous_ = current_;
    // References to all the colliders are taken before the first message, since a handler may
    // destroy one that a later message names. `Send` goes by these and not by the pair's pointers.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> refs;
    for (const Message& m : messages) refs.push_back({Ref<Collider2D>(m.pair.a), Ref<Collider2D>(m.pair.b)});
    for (size_t k = 0; k < messages.size(); ++k)
      Send(messages[k].kind, messages[k].pair, refs[k].first, refs[k].second);
  }

  // Delivers one message to both sides, each with the other collider as its argument.
  void Send(int kind, const Pair& pair, const Ref<Collider2D>& aRef, const Ref<Collider2D>& bRef) {
    static constexpr Handler triggers[] = {Handler::OnTriggerEnter2D, Handler::OnTriggerStay2D,
                                           Handler::OnTriggerExit2D};
    static constexpr Handler collisions[] = {Handler::OnCollisionEnter2D, Handler::OnCollisionStay2D,
                                             Handler::OnCollisionExit2D};
    const Handler handler = pair.trigger ? triggers[kind] : collisions[kind];
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? aRef.Get() : bRef.Get();
      Collider2D* other = side == 0 ? bRef.Get() : aRef.Get();
      // Looked at again for the second side, as the first side's handlers may have taken a
      // collider out of the world.
      if (!self || !other || !self->state_ || !other->state_) return;
      // The collider's own object hears of it, and so does its body's object if that is a
      // different one.
      GameObject* receivers[2] = {self->gameObject().Get(), nullptr};
      if (Rigidbody2D* body = self->state_->body; body && body->gameObject().Get() != receivers[0])
        receivers[1] = body->gameObject().Get();
      for (GameObject* receiver : receivers) {
        if (!receiver || receiver->destroyed()) continue;
        if (pair.trigger) {
          const Ref<Collider2D> otherRef(other);
          world_.CallOnObject(receiver, handler, &otherRef);
          continue;
        }
        Collision2D collision;
        Rigidbody2D* otherBody = other->state_->body;
        collision.collider = Ref<Collider2D>(other);
        collision.otherCollider = Ref<Collider2D>(self);
        collision.rigidbody = Ref<Rigidbody2D>(otherBody);
        collision.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
        collision.transform = collision.gameObject->transform();
        // An exit has no contact point to show. The stored normal points towards `a`, so the
        // second side gets it reversed.
        if (kind != 2) collision.contacts.Add({pair.point, side == 0 ? pair.normalOnA : -pair.normalOnA, 0});
        const Body2D* mine = self->state_->body ? self->state_->body->state() : nullptr;
        const Body2D* theirs = otherBody ? otherBody->state() : nullptr;
        // The other's velocity less one's own, with a collider without a body counted as still.
        // Falling at (0, -5) onto a floor gives (0, 5).
        collision.relativeVelocity = (theirs ? theirs->stepStartVelocity : Vector2::zero) -
                                     (mine ? mine->stepStartVelocity : Vector2::zero);
        world_.CallOnObject(receiver, handler, &collision);
      }
    }
  }

  struct Filter : btOverlapFilterCallback {
    const Physics2DWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return world->Allowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  // The order of these members matters: `dynamics_` holds pointers to the configuration,
  // dispatcher, broadphase and solver, and since it is declared after them it is destroyed first.
  World& world_;
  btDefaultCollisionConfiguration configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  Filter filter_;
  std::vector<Collider2DState*> colliders_;
  std::vector<Body2D*> bodies_;
  std::vector<Joint2DState*> joints_;
  std::vector<Pair> previous_, current_;
};

namespace {
// Registered during static initialisation; the factory makes a planar world for the `World` it is
// given.
const EngineSystemRegistration registration(101, [](World& world) {
  return std::make_unique<Physics2DWorld>(world);
});
}  // namespace

}  // namespace engine::detail

namespace engine {

using detail::Physics2DWorld;

namespace {
constexpr float kDegrees = 57.29577951f;
}

// ---- Rigidbody2D -------------------------------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
  if (state_)
    if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveBody(this);
}
void Rigidbody2D::OnEnable() { Physics2DWorld::Get().AddBody(this); }
void Rigidbody2D::OnDisable() {
  if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveBody(this);
}
// Passes a changed setting to Bullet if the body is in the world; otherwise `AddBody` reads the
// fields later.
void Rigidbody2D::Refresh() {
  if (state_) Physics2DWorld::Get().Refresh(*state_);
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and not-a-number masses all fail the test and become the smallest mass in use.
  mass_ = mass > 0 ? mass : 1e-7f;
  Refresh();
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Refresh();
}
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  Refresh();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Refresh();
}
void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  // While the component is not live only the flag changes, and `AddBody` looks at it on enabling.
  if (!liveness()) return;
  if (simulated)
    Physics2DWorld::Get().AddBody(this);
  else
    Physics2DWorld::Get().RemoveBody(this);
}

// Outside the world this is the stored value, which `RemoveBody` brings up to date, so speed
// survives disabling and enabling. A sleeping dynamic body reads as zero.
Vector2 Rigidbody2D::velocity() const {
  if (!state_) return velocity_;
  if (bodyType_ == RigidbodyType2D::Dynamic && !state_->body->isActive()) return Vector2::zero;
  const btVector3 v = state_->body->getLinearVelocity();
  return {v.x(), v.y()};
}
void Rigidbody2D::SetVelocity(Vector2 velocity) {
  // A value that is not finite is ignored and does not reach the simulation.
  if (!IsFinite(velocity)) return;
  velocity_ = velocity;
  if (!state_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  state_->body->setLinearVelocity(btVector3(velocity.x, velocity.y, 0));
  state_->body->activate(true);
}
float Rigidbody2D::angularVelocity() const {
  if (!state_) return angularVelocity_;
  if (bodyType_ == RigidbodyType2D::Dynamic && !state_->body->isActive()) return 0;
  return state_->body->getAngularVelocity().z() * kDegrees;
}
void Rigidbody2D::SetAngularVelocity(float degrees) {
  if (!std::isfinite(degrees)) return;
  angularVelocity_ = degrees;
  if (!state_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Bullet counts in radians: 180 degrees a second becomes 3.1416.
  state_->body->setAngularVelocity(btVector3(0, 0, freezeRotation_ ? 0 : degrees / kDegrees));
  state_->body->activate(true);
}

Vector2 Rigidbody2D::position() const {
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}
// Writes only the transform, keeping its depth; the body follows when `Sync` sees the new stamp.
void Rigidbody2D::SetPosition(Vector2 position) {
  transform()->SetPosition(Vector3(position.x, position.y, transform()->position().z));
}
float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }
void Rigidbody2D::SetRotation(float degrees) {
  const Vector3 e = transform()->eulerAngles();
  transform()->SetRotation(Quaternion::Euler(e.x, e.y, degrees));
}

// Adds to what the next step will apply, so two forces of 5 act as one of 10. Outside the world
// the call has no effect.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!state_ || !IsFinite(force)) return;
  (mode == ForceMode2D::Force ? state_->force : state_->impulse) += force;
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!state_ || !std::isfinite(torque)) return;
  (mode == ForceMode2D::Force ? state_->torque : state_->angularImpulse) += torque;
}
// The target waits for the next step, and a second call before then replaces it. Outside the world
// the transform is set at once.
void Rigidbody2D::MovePosition(Vector2 position) {
  if (!IsFinite(position)) return;
  if (!state_) return SetPosition(position);
  state_->moveToPosition = true;
  state_->targetPosition = position;
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (!state_) return SetRotation(degrees);
  state_->moveToRotation = true;
  state_->targetRotation = degrees;
}

// ---- Colliders ---------------------------------------------------------------------------------------

Collider2D::~Collider2D() {
  if (state_)
    if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveCollider(this);
}
void Collider2D::OnEnable() { Physics2DWorld::Get().AddCollider(this); }
void Collider2D::OnDisable() {
  if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveCollider(this);
}
// Has an effect only in the world; elsewhere the new settings wait for `Attach`.
void Collider2D::ShapeChanged() {
  if (state_) Physics2DWorld::Get().RebuildCollider(this);
}
void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A trigger has an object of its own while a solid collider may be part of a body, so the
  // collider has to be filed anew.
  ShapeChanged();
}
void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}
Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  // In the world, the answer is the owner that `Attach` found, which may be none. Outside it, the
  // parents are searched.
  if (state_) return Ref<Rigidbody2D>(state_->body);
  return GetComponentInParent<Rigidbody2D>();
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}
btCollisionShape* BoxCollider2D::MakeShape(Vector2 scale) const {
  // A size of 2×1 under a scale of (1.5, 1) gives half extents of 1.5 and 0.5. The minimum keeps a
  // box of zero size from becoming a degenerate shape.
  const float hx = std::max(std::fabs(size_.x * scale.x) * 0.5f, 0.001f);
  const float hy = std::max(std::fabs(size_.y * scale.y) * 0.5f, 0.001f);
  auto* box = new btBoxShape(btVector3(hx, hy, detail::kDepth));
  // The margin lies inside the box, so it is held to half the smaller half extent: at 0.001 it is
  // 0.0005, and some core remains.
  box->setMargin(std::min({0.01f, hx * 0.5f, hy * 0.5f}));
  return box;
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}
btCollisionShape* CircleCollider2D::MakeShape(Vector2 scale) const {
  // A circle cannot be stretched, so the larger scale wins: radius 0.5 under (2, 1) becomes 1.
  const float r = std::max(std::fabs(radius_) * std::max(scale.x, scale.y), 0.001f);
  // A cylinder along z is a circle where the plane cuts it.
  return new btCylinderShapeZ(btVector3(r, r, detail::kDepth));
}

// Cuts paths off the end or adds empty ones until the count fits; a negative count is taken as 0.
void PolygonCollider2D::SetPathCount(int count) {
  count = std::max(count, 0);
  while (paths_.Count() > count) paths_.RemoveAt(paths_.Count() - 1);
  while (paths_.Count() < count) paths_.Add({});
}
List<Vector2> PolygonCollider2D::GetPath(int index) const { return paths_[index]; }
void PolygonCollider2D::SetPath(int index, const List<Vector2>& points) {
  // Setting a path past the end makes room first: index 3 on a single path gives four, with empty
  // ones between.
  if (index >= paths_.Count() && index >= 0) SetPathCount(index + 1);
  paths_[index] = points;
}
// Replaces the first path and leaves the others as they are.
void PolygonCollider2D::SetPoints(const List<Vector2>& points) { SetPath(0, points); }

// ---- HingeJoint2D ------------------------------------------------------------------------------------

HingeJoint2D::~HingeJoint2D() {
  if (state_)
    if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveJoint(this);
}
void HingeJoint2D::Awake() {
  // A joint needs a body to hold, so one is added to an object that has none.
  if (!GetComponent<Rigidbody2D>()) gameObject()->AddComponent<Rigidbody2D>();
}
void HingeJoint2D::OnEnable() { Physics2DWorld::Get().AddJoint(this); }
void HingeJoint2D::OnDisable() {
  if (Physics2DWorld* physics = Physics2DWorld::GetOrNull()) physics->RemoveJoint(this);
}
// Drops the constraint and registers the joint again; the next `Sync` builds it from the current
// fields, and its angle then counts from that pose.
void HingeJoint2D::Rebuild() {
  if (!state_) return;
  Physics2DWorld& physics = Physics2DWorld::Get();
  physics.RemoveJoint(this);
  physics.AddJoint(this);
}
void HingeJoint2D::SetConnectedBody(const Ref<Rigidbody2D>& body) {
  connectedBody_ = body;
  Rebuild();
}
void HingeJoint2D::SetAnchor(Vector2 anchor) {
  anchor_ = anchor;
  Rebuild();
}
void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}
void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  Rebuild();
}
void HingeJoint2D::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Rebuild();
}

// The constraint measures the turn the other way round to the plane's anticlockwise degrees.
float HingeJoint2D::jointAngle() const {
  // A hinge angle of -0.5236 radians reads as 30 degrees. Before the constraint is built, the
  // angle is 0.
  return state_ && state_->constraint ? -state_->constraint->getHingeAngle() * kDegrees : 0;
}
float HingeJoint2D::jointSpeed() const {
  if (!state_ || !state_->constraint) return 0;
  const btHingeConstraint& c = *state_->constraint;
  // B is the joint's own body and A the connected one, so the speed is positive when its own side
  // turns anticlockwise against the other.
  return (c.getRigidBodyB().getAngularVelocity().z() - c.getRigidBodyA().getAngularVelocity().z()) * kDegrees;
}

// Called before the step, and only with a built constraint, so that changed settings act without a
// rebuild.
void HingeJoint2D::ApplyDrives(float step) {
  btHingeConstraint& c = *state_->constraint;
  // Limits change sign and so swap places: -30 to 90 degrees is passed as -1.571 to 0.524 radians.
  if (useLimits_)
    c.setLimit(-limits_.max / kDegrees, -limits_.min / kDegrees);
  else
    c.setLimit(1, -1);  // lower above upper: free
  // Bullet wants the largest impulse in a step and not a torque: 100 over a step of 0.02 is passed
  // as 2.
  c.enableAngularMotor(useMotor_, -motor_.motorSpeed / kDegrees, motor_.maxMotorTorque * step);
  // A motor cannot turn bodies that are asleep, so both are woken.
  if (useMotor_) {
    c.getRigidBodyA().activate();
    c.getRigidBodyB().activate();
  }
}

// ---- Physics2D and hits ------------------------------------------------------------------------------

Vector2 Physics2D::gravity() { return Physics2DWorld::Get().gravity; }
void Physics2D::SetGravity(Vector2 gravity) {
  if (!IsFinite(gravity)) return;
  Physics2DWorld& physics = Physics2DWorld::Get();
  physics.gravity = gravity;
  // Bodies hold their own scaled gravity, so those in the world have to be refreshed to take up
  // the new value.
  for (const Ref<Rigidbody2D>& body : World::current().FindObjectsOfType<Rigidbody2D>())
    if (body->state()) physics.Refresh(*body->state());
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return Physics2DWorld::Get().Raycast(origin, direction, distance, layerMask);
}

Ref<Rigidbody2D> RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : Ref<Rigidbody2D>();
}
// The body's transform where there is one, otherwise the collider's; empty when the ray hit
// nothing.
Ref<Transform> RaycastHit2D::transform() const {
  if (!collider) return {};
  if (Ref<Rigidbody2D> body = collider->attachedRigidbody()) return body->transform();
  return collider->transform();
}

namespace {
// Setting the property by name goes through `SetGravity`, so its check and its refresh of the
// bodies apply here too.
const StaticPropertyRegistration gravity2D("Physics2D.gravity",
                                           {[] { return Value(Physics2D::gravity()); },
                                            [](const Value& v) { Physics2D::SetGravity(v.AsVector2()); }});
}  // namespace

}  // namespace engine

ENUM(engine::ForceMode2D, Force, Impulse);
ENUM(engine::RigidbodyType2D, Dynamic, Kinematic, Static);
RECORD(engine::ContactPoint2D, FIELDS(point, normal, separation));
RECORD(engine::Collision2D,
       FIELDS(collider, otherCollider, rigidbody, gameObject, transform, contacts, relativeVelocity));
RECORD(engine::RaycastHit2D, FIELDS(point, normal, distance, fraction, collider));
RECORD(engine::JointMotor2D, FIELDS(motorSpeed, maxMotorTorque));
RECORD(engine::JointAngleLimits2D, FIELDS(min, max));
COMPONENT(engine::Rigidbody2D,
          PROPERTIES((mass, mass, SetMass), (gravityScale, gravityScale, SetGravityScale),
                     (drag, drag, SetDrag), (angularDrag, angularDrag, SetAngularDrag),
                     (bodyType, bodyType, SetBodyType), (isKinematic, isKinematic, SetIsKinematic),
                     (freezeRotation, freezeRotation, SetFreezeRotation),
                     (simulated, simulated, SetSimulated), (velocity, velocity, SetVelocity),
                     (angularVelocity, angularVelocity, SetAngularVelocity)));
COMPONENT(engine::Collider2D, PROPERTIES((isTrigger, isTrigger, SetIsTrigger), (offset, offset, SetOffset),
                                         (usedByEffector, usedByEffector, SetUsedByEffector),
                                         (attachedRigidbody, attachedRigidbody)));
COMPONENT(engine::BoxCollider2D, BASE(engine::Collider2D), PROPERTIES((size, size, SetSize)));
COMPONENT(engine::CircleCollider2D, BASE(engine::Collider2D), PROPERTIES((radius, radius, SetRadius)));
COMPONENT(engine::PolygonCollider2D, BASE(engine::Collider2D),
          PROPERTIES((pathCount, pathCount, SetPathCount), (points, points, SetPoints)));
// `jointAngle` and `jointSpeed` come without a setter, as they are measured from the constraint.
COMPONENT(
    engine::HingeJoint2D,
    PROPERTIES((connectedBody, connectedBody, SetConnectedBody), (anchor, anchor, SetAnchor),
               (connectedAnchor, connectedAnchor, SetConnectedAnchor),
               (autoConfigureConnectedAnchor, autoConfigureConnectedAnchor, SetAutoConfigureConnectedAnchor),
               (enableCollision, enableCollision, SetEnableCollision), (useMotor, useMotor, SetUseMotor),
               (motor, motor, SetMotor), (useLimits, useLimits, SetUseLimits), (limits, limits, SetLimits),
               (jointAngle, jointAngle), (jointSpeed, jointSpeed)));
