// The 3D simulation: members joining and leaving, the step, and the contacts it sends.

#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/settings.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/debug.h"

namespace engine::detail {

namespace {

/// Contacts this far apart still count as touching: the solver keeps them and so does the engine.
constexpr float kContactOffset = 0.01f;
/// Below this many units a second of sliding, a contact holds with its static friction.
constexpr float kStaticFrictionSpeed = 0.1f;

// Ranks the modes by hand because the enum's numbers do not follow the order of precedence:
// Multiply is 1 and Minimum is 2 there, while here Minimum ranks 1 and Multiply 2.
int Priority(PhysicMaterialCombine mode) {
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return 0;
    case PhysicMaterialCombine::Minimum:
      return 1;
    case PhysicMaterialCombine::Multiply:
      return 2;
    case PhysicMaterialCombine::Maximum:
      return 3;
  }
  return 0;
}

// The mode with the higher priority decides for both sides, so swapping the two sides gives the
// same result. Average on 0.2 against Maximum on 0.8, for example, takes Maximum and returns 0.8.
float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
  const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Average:
      return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return a;
}

// Gives a usable material in each case: a null collider or one without a shared material gets a
// single default-constructed one, so callers need no null check.
const PhysicMaterial& MaterialOf(const Collider* collider) {
  static const PhysicMaterial fallback;
  if (!collider) return fallback;
  const PhysicMaterial* material = collider->sharedMaterial().Get();
  return material ? *material : fallback;
}

/// Bullet asks this for every new contact point: the two materials decide its friction and bounce.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
  // Attach stores the Collider on the shape it makes, so a part of a compound is found through its
  // own child shape. A shape without that pointer, such as a body's placeholder, gives null and so
  // the default material.
  const auto* c0 = static_cast<const Collider*>(wrap0->getCollisionShape()->getUserPointer());
  const auto* c1 = static_cast<const Collider*>(wrap1->getCollisionShape()->getUserPointer());
  const PhysicMaterial& m0 = MaterialOf(c0);
  const PhysicMaterial& m1 = MaterialOf(c1);
  btVector3 v0(0, 0, 0), v1(0, 0, 0);
  // The upcast gives null for an object that is not a rigid body, such as a static collider, a
  // trigger or a controller, and its velocity then stays zero.
  if (const btRigidBody* b = btRigidBody::upcast(wrap0->getCollisionObject()))
    v0 = b->getVelocityInLocalPoint(point.getPositionWorldOnA() - b->getCenterOfMassPosition());
  if (const btRigidBody* b = btRigidBody::upcast(wrap1->getCollisionObject()))
    v1 = b->getVelocityInLocalPoint(point.getPositionWorldOnB() - b->getCenterOfMassPosition());
  // Taking out the part along the normal leaves the sliding speed. On a floor with normal (0, 1,
  // 0), a relative velocity of (3, -4, 0) has a dot product of -4 and leaves (3, 0, 0).
  btVector3 slide = v0 - v1;
  slide -= point.m_normalWorldOnB * slide.dot(point.m_normalWorldOnB);
  // Squares are compared to save a root: sliding at 0.05 gives 0.0025, under the 0.01 limit, so
  // the contact takes static friction.
  const bool resting = slide.length2() < kStaticFrictionSpeed * kStaticFrictionSpeed;
  point.m_combinedFriction =
      Combine(resting ? m0.staticFriction : m0.dynamicFriction,
              resting ? m1.staticFriction : m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine);
  point.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
  return true;
}

}  // namespace

/// What the pair filter knows of one side.
struct SideInfo {
  // The body that owns the side, null for a static collider or a controller.
  Rigidbody* body = nullptr;
  // True when contacts can push this side. Static colliders, controllers, triggers and kinematic
  // bodies have it false.
  bool dynamic = false;
  bool trigger = false;
  bool controller = false;
  bool solid = true;  ///< false for a body with no part and for a controller that detects nothing
  int layer = 0;
};

// The user index says what the user pointer holds, a BodyState or a Collider. It has to be read
// first, because the casts from the untyped pointer check nothing.
static SideInfo SideOf(const btCollisionObject* object) {
  SideInfo side;
  if (object->getUserIndex() == kBodyEntity) {
    const auto* state = static_cast<const BodyState*>(object->getUserPointer());
    side.body = state->rigidbody;
    side.dynamic = !state->kinematic;
    side.layer = state->layer;
    // A body without parts still carries its placeholder sphere in the world, and this keeps that
    // sphere from touching anything.
    side.solid = !state->parts.empty();
  } else if (object->getUserIndex() == kColliderEntity) {
    const auto* collider = static_cast<const Collider*>(object->getUserPointer());
    const Collider::Internal* internal = collider->internal();
    side.body = internal->body;
    side.dynamic = false;  // a trigger that follows a body never pushes
    side.trigger = internal->trigger;
    side.controller = internal->controller;
    side.layer = internal->layer;
    // The cast is valid because Attach sets the controller flag from a dynamic_cast to this very
    // type.
    if (side.controller) side.solid = static_cast<const CharacterController*>(collider)->detectCollisions();
  } else {
    side.solid = false;
  }
  return side;
}

// Once set on the pair cache, this callback replaces Bullet's own test of groups and masks, which
// is why objects are added with -1 for both: PairAllowed alone decides.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_.PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Decides from the current state of both sides, but Bullet asks only when a pair forms. Whatever
// changes a layer or the kinematic flag must therefore reinsert the object, or old pairs live on
// under the old answer.
bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const SideInfo sa = SideOf(a), sb = SideOf(b);
  if (!sa.solid || !sb.solid) return false;
  // Parts and triggers of one body never meet each other.
  if (sa.body && sa.body == sb.body) return false;
  if (!LayersCollide(sa.layer, sb.layer)) return false;
  // A trigger needs a body or a controller on at least one side: a static trigger against a wall
  // reports nothing, while a trigger carried by a body does meet the wall.
  if (sa.trigger || sb.trigger) return sa.body || sb.body || sa.controller || sb.controller;
  // Solid pairs need a side that can be pushed, so two kinematic bodies, or a kinematic body and a
  // wall, form no pair.
  return sa.dynamic || sb.dynamic;
}

// Maps a Bullet object and child index back to a Collider. Null means the index names no part, and
// callers have to skip such a hit.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderEntity) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyEntity) {
    const auto* state = static_cast<const BodyState*>(object->getUserPointer());
    // With one part the body may use that part's shape directly instead of the compound, and then
    // the child index means nothing, so it is ignored.
    if (state->parts.size() == 1) return state->parts[0];
    if (childIndex >= 0 && size_t(childIndex) < state->parts.size()) return state->parts[size_t(childIndex)];
  }
  return nullptr;
}

// ---- The world ---------------------------------------------------------------------------------------

static const EngineSystemRegistration registration(100, [](World& world) {
  return std::make_unique<PhysicsWorld>(world);
});

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The dynamics world keeps raw pointers to the four objects made above, so they have to exist
  // before it and outlive it.
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(btVector3(0, 0, 0));  // each body carries its own
  filter_ = std::make_unique<PairFilter>(*this);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->getDispatchInfo().m_useContinuous = true;
  // Bullet pushes a shallow overlap apart through the bodies' velocities, so a body that has landed
  // keeps a few millionths of a unit a second of rise for as long as it rests. Every overlap is pushed
  // apart on the side, leaving the velocity as the contact made it: zero across a resting contact.
  dynamics_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  layers_ = world.settings().collides;
  // This hook is a global of Bullet, shared by all worlds in the process. Bullet calls it for
  // contacts where an object has CF_CUSTOM_MATERIAL_CALLBACK, so Attach and AddBody both set that
  // flag.
  gContactAddedCallback = &CombineMaterials;
}

// Joints go first, since a constraint refers to the bodies it ties. The back pointers in the
// components are cleared along the way, so a component that outlives the world sees itself as
// outside it rather than pointing to freed state.
PhysicsWorld::~PhysicsWorld() {
  for (JointState* joint : joints_) {
    DropJointConstraint(*joint);
    joint->joint->state_ = nullptr;
    delete joint;
  }
  // Shapes are deleted here for parts too: the collider's entry owns its shape, and the body's
  // compound only refers to it.
  for (Collider::Internal* internal : colliders_) {
    if (internal->object) dynamics_->removeCollisionObject(internal->object);
    delete internal->object;
    delete internal->shape;
    internal->collider->internal_ = nullptr;
    delete internal;
  }
  for (BodyState* state : bodies_) {
    dynamics_->removeRigidBody(state->body.get());
    state->rigidbody->state_ = nullptr;
    delete state;
  }
}

PhysicsWorld* PhysicsWorld::GetOrNull() {
  World* world = World::currentOrNull();
  return world ? world->system<PhysicsWorld>() : nullptr;
}

// The same lookup as GetOrNull, for callers that cannot go on without a world.
PhysicsWorld& PhysicsWorld::Get() {
  PhysicsWorld* physics = GetOrNull();
  if (!physics) throw InvalidOperationException("No world is running, so there is no physics");
  return *physics;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  for (BodyState* state : bodies_) {
    // Each body carries its own gravity, so the new value reaches it through UpdateMass, which the
    // dirty mark brings about at the next Sync.
    state->massDirty = true;
    state->body->activate(true);
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Wraps the layer into 0 to 31, so that the shift and the table index stay in range: 33 becomes
  // 1.
  a &= 31, b &= 31;
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (collide) {
    // Both rows are written, so the table stays symmetric and the answer does not depend on which
    // side is asked first.
    layers_[size_t(a)] |= bitB;
    layers_[size_t(b)] |= bitA;
  } else {
    layers_[size_t(a)] &= ~bitB;
    layers_[size_t(b)] &= ~bitA;
  }
  // Pairs are filtered when they form: make them form again.
  for (BodyState* state : bodies_) ReinsertObject(state->body.get(), true);
  // A solid part of a body has no object of its own; reinserting its body above has covered it.
  for (Collider::Internal* internal : colliders_)
    if (internal->object) ReinsertObject(internal->object, false);
}

// Removing an object drops its broadphase proxy and the pairs with it; adding it again makes them
// form anew through PairFilter.
void PhysicsWorld::ReinsertObject(btCollisionObject* object, bool isBody) {
  if (isBody) {
    auto* body = static_cast<btRigidBody*>(object);
    dynamics_->removeRigidBody(body);
    dynamics_->addRigidBody(body, -1, -1);
  } else {
    dynamics_->removeCollisionObject(object);
    dynamics_->addCollisionObject(object, -1, -1);
  }
}

// ---- Colliders ---------------------------------------------------------------------------------------

static Rigidbody* NearestBody(const Collider& collider) {
  // A controller never joins a body, even when there is one on its own object or above it.
  if (dynamic_cast<const CharacterController*>(&collider)) return nullptr;
  // Walks from the collider's own object upwards, and the first body that is in the world wins. A
  // body without state is passed over, so its colliders go to one further up or become static.
  for (Transform* t = collider.transform().Get(); t; t = t->parentTransform())
    for (Component* component : t->object()->components())
      if (auto* body = dynamic_cast<Rigidbody*>(component); body && body->state() && !body->destroyed())
        return body;
  return nullptr;
}

static Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Null for a collider that is out of the world or has no body.
BodyState* PhysicsWorld::BodyOf(const Collider* collider) const {
  const Collider::Internal* internal = collider->internal();
  return internal && internal->body ? internal->body->state() : nullptr;
}

// A set internal_ pointer is the mark of membership, so a second call does nothing.
void PhysicsWorld::AddCollider(Collider* collider) {
  if (collider->internal_) return;
  auto* internal = new Collider::Internal();
  internal->collider = collider;
  collider->internal_ = internal;
  colliders_.push_back(internal);
  Attach(*internal);
}

// Purging drops the collider's pairs, so no Exit is queued for it in the next step. With
// keepContacts the pairs stay, and the next step compares them with what it finds; SendOne still
// drops the message if the collider is out of the world by then.
void PhysicsWorld::RemoveCollider(Collider* collider, bool keepContacts) {
  Collider::Internal* internal = collider->internal_;
  if (!internal) return;
  Detach(*internal);
  if (!keepContacts) PurgeContacts(collider);
  std::erase(colliders_, internal);
  collider->internal_ = nullptr;
  delete internal;
}

// Keeps the collider's entry and its remembered contacts, so a pair that still touches in the next
// step goes on as Stay instead of Exit and Enter.
void PhysicsWorld::RebuildCollider(Collider* collider) {
  if (!collider->internal_) return;
  Detach(*collider->internal_);
  Attach(*collider->internal_);
}

// Takes a new entry or one that Detach has cleared. A solid collider under a body becomes a child
// of that body's compound and gets no object; a static collider, a trigger or a controller gets a
// collision object of its own.
void PhysicsWorld::Attach(Collider::Internal& internal) {
  Collider& collider = *internal.collider;
  Transform* transform = collider.transform().Get();
  internal.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  internal.scale = transform->lossyScale();
  // Shapes take sizes without sign, so a mirrored scale of (-2, 1, 1) builds the shape for (2, 1,
  // 1). The signed scale is what the entry keeps, for Sync to compare.
  internal.shape = collider.MakeShape(Abs(internal.scale));
  internal.shape->setUserPointer(&collider);
  // A controller is treated as solid even when its trigger flag is set.
  internal.trigger = collider.isTrigger_ && !internal.controller;
  internal.layer = collider.gameObject()->layer();
  internal.stamp = transform->poseStamp();
  internal.body = NearestBody(collider);
  internal.childIndex = -1;

  Vector3 position;
  Quaternion rotation;
  collider.ShapePose(position, rotation);
  BodyState* state = internal.body ? internal.body->state() : nullptr;
  if (state) {
    Transform* bodyTransform = internal.body->transform().Get();
    // The shape's pose as seen from the body: with the body at x = 5 and the shape at x = 7, both
    // unrotated, it is 2 along x. It stays the same while the body moves, and changes when the
    // collider moves within it.
    internal.inBody =
        Pose(bodyTransform->position(), bodyTransform->rotation()).inverse() * Pose(position, rotation);
  }
  if (state && !internal.trigger) {
    // The index has to be the same in parts and in the compound's child list, because ColliderOf
    // turns Bullet's child index straight into a part. Both lists therefore grow together.
    internal.childIndex = int(state->parts.size());
    state->parts.push_back(&collider);
    // The compound's origin is the centre of mass, not the object's origin, hence the shift. It
    // uses the centre from before this part, and UpdateMass below places all children again.
    state->compound->addChildShape(
        btTransform(btQuaternion::getIdentity(), -state->centerOfMass) * internal.inBody, internal.shape);
    state->massDirty = true;
    // Cached pairs may hold contact data built for the old set of children, so they are dropped.
    // There is no handle, and nothing to drop, until the body is in the world.
    if (state->body->getBroadphaseHandle())
      dynamics_->getPairCache()->cleanProxyFromPairs(state->body->getBroadphaseHandle(), dispatcher_.get());
    UpdateMass(*state);
    return;
  }
  auto* object = new btCollisionObject();
  internal.object = object;
  object->setCollisionShape(internal.shape);
  object->setUserPointer(&collider);
  object->setUserIndex(kColliderEntity);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (internal.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // An object that follows a body or is moved by a controller is kinematic, and the rest are
  // static. It is kept from falling asleep because Bullet skips a pair when both of its sides are
  // inactive, which would lose a trigger's contact with a sleeping body.
  if (state || internal.controller) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  object->setCollisionFlags(flags);
  // Solid parts have returned above, so what follows a body here is a trigger. Teleport and
  // WriteBack move it along with the body.
  if (state) state->followers.push_back(&collider);
  // Placed before it is added, so that its broadphase box is right from the start.
  PlaceObject(internal);
  dynamics_->addCollisionObject(object, -1, -1);
  // Sleeping bodies would not notice a new obstacle beside or inside them.
  if (!state) WakeAround(*object);
}

// Undoes Attach but leaves the entry in colliders_ and its contacts alone, so Attach can follow at
// once.
void PhysicsWorld::Detach(Collider::Internal& internal) {
  BodyState* state = internal.body ? internal.body->state() : nullptr;
  if (internal.object) {
    dynamics_->removeCollisionObject(internal.object);
    delete internal.object;
    internal.object = nullptr;
    if (state) std::erase(state->followers, internal.collider);
  } else if (state && internal.childIndex >= 0) {
    const int index = internal.childIndex;
    state->compound->removeChildShapeByIndex(index);  // moves the last child into its place
    // Mirrors the compound's swap, so that the indices still match. Removing index 0 from A, B, C
    // leaves C, B, and C's childIndex becomes 0; removing the last part leaves no index to
    // correct.
    state->parts[size_t(index)] = state->parts.back();
    state->parts.pop_back();
    if (size_t(index) < state->parts.size()) state->parts[size_t(index)]->internal_->childIndex = index;
    if (state->body->getBroadphaseHandle())
      dynamics_->getPairCache()->cleanProxyFromPairs(state->body->getBroadphaseHandle(), dispatcher_.get());
    state->massDirty = true;
    // Has to run before the shape is deleted below: a body with one part may be using that very
    // shape, and this gives it another.
    UpdateMass(*state);
  }
  delete internal.shape;
  internal.shape = nullptr;
  internal.body = nullptr;
  internal.childIndex = -1;
}

void PhysicsWorld::PlaceObject(Collider::Internal& internal) {
  // A solid part has no object; its place is kept by its body.
  if (!internal.object) return;
  Vector3 position;
  Quaternion rotation;
  internal.collider->ShapePose(position, rotation);
  const btTransform pose = Pose(position, rotation);
  internal.object->setWorldTransform(pose);
  internal.object->setInterpolationWorldTransform(pose);
  // Attach calls this before the object is in the world, when there is no box to update yet.
  if (internal.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(internal.object);
}

// Wakes the dynamic bodies whose boxes touch the object's box. Static and kinematic ones have no
// sleep to be woken from.
void PhysicsWorld::WakeAround(const btCollisionObject& object) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
        if (!body->isStaticOrKinematicObject()) body->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  // A body at rest may lie up to the contact offset away, so the box is grown by that much to
  // reach it.
  const btVector3 margin(kContactOffset, kContactOffset, kContactOffset);
  broadphase_->aabbTest(lo - margin, hi + margin, waker);
}

// The pairs refer to the collider by pointer, so they must go when it leaves for good, or the next
// step would queue an Exit through a stale one.
void PhysicsWorld::PurgeContacts(const Collider* collider) {
  auto touches = [collider](const ContactPair& pair) { return pair.a == collider || pair.b == collider; };
  std::erase_if(previous_, touches);
  std::erase_if(current_, touches);
}

// ---- Bodies ------------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
  if (rigidbody->state_) return;
  auto* state = new BodyState();
  state->rigidbody = rigidbody;
  state->compound = std::make_unique<btCompoundShape>();
  // Bullet needs some shape even while the body has no colliders. SideOf reports such a body as
  // not solid, so this tiny sphere meets nothing.
  state->placeholder = std::make_unique<btSphereShape>(0.001f);
  // The mass here is provisional, since UpdateMass sets mass and inertia below. There is no motion
  // state because Teleport and WriteBack carry the poses themselves.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass_, nullptr, state->placeholder.get());
  state->body = std::make_unique<btRigidBody>(info);
  state->body->setUserPointer(state);
  state->body->setUserIndex(kBodyEntity);
  // Without this flag, adding the body would overwrite its gravity with the world's, which is
  // zero.
  state->body->setFlags(state->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  state->body->setCollisionFlags(state->body->getCollisionFlags() |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  state->body->setFriction(0.6f);
  // A body falls asleep after two seconds slower than these; Bullet's own are for bigger worlds.
  state->body->setSleepingThresholds(0.1f, 0.1f);
  state->layer = rigidbody->gameObject()->layer();
  // Set before UpdateMass, so that it sees no change of kind on this first run.
  state->kinematic = rigidbody->isKinematic_;
  rigidbody->state_ = state;
  bodies_.push_back(state);
  // Done before the body is added, because Bullet sorts bodies into its lists by the mass and
  // flags they have at that moment.
  UpdateMass(*state);
  dynamics_->addRigidBody(state->body.get(), -1, -1);
  // Takes up the velocities that RemoveBody stored, so a body that is taken out and put back goes
  // on moving.
  state->body->setLinearVelocity(ToBt(rigidbody->velocity_));
  state->body->setAngularVelocity(ToBt(rigidbody->angularVelocity_));

  // The colliders at and below the body that it now owns leave the world's statics (or a body above).
  for (const Ref<Collider>& collider : rigidbody->GetComponentsInChildren<Collider>())
    if (collider->internal_ && NearestBody(*collider) == rigidbody) RebuildCollider(collider.Get());
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody) {
  BodyState* state = rigidbody->state_;
  if (!state) return;
  // A constraint may not outlive a body it ties. The joints themselves stay registered, and Sync
  // builds them again once both bodies are back.
  for (JointState* joint : joints_)
    if (joint->own == rigidbody || joint->connected == rigidbody) DropJointConstraint(*joint);
  rigidbody->velocity_ = FromBt(state->body->getLinearVelocity());
  rigidbody->angularVelocity_ = FromBt(state->body->getAngularVelocity());
  // Cleared before the colliders are attached again below, so that NearestBody passes this body
  // over.
  rigidbody->state_ = nullptr;
  // A copy, because the body's own lists are emptied before the colliders find their new place.
  std::vector<Collider*> owned = state->parts;
  owned.insert(owned.end(), state->followers.begin(), state->followers.end());
  for (Collider* collider : owned) {
    Collider::Internal& internal = *collider->internal_;
    // Take it off this body by hand: the body no longer answers to NearestBody.
    if (internal.object) {
      dynamics_->removeCollisionObject(internal.object);
      delete internal.object;
      internal.object = nullptr;
    }
    delete internal.shape;
    internal.shape = nullptr;
    internal.body = nullptr;
    internal.childIndex = -1;
  }
  while (state->compound->getNumChildShapes() > 0) state->compound->removeChildShapeByIndex(0);
  state->parts.clear();
  state->followers.clear();
  dynamics_->removeRigidBody(state->body.get());
  std::erase(bodies_, state);
  delete state;
  // Each collider now joins the next body further up or stands alone. Contacts are not purged, so
  // pairs that still touch go on as Stay.
  for (Collider* collider : owned)
    if (collider->internal_) Attach(*collider->internal_);
}

// Applies changed settings at once. Out of the world there is nothing to do, as AddBody reads the
// fields when the body joins.
void PhysicsWorld::RefreshBody(Rigidbody* rigidbody) {
  BodyState* state = rigidbody->state_;
  if (!state) return;
  state->massDirty = true;
  UpdateMass(*state);
}

namespace {

// Serves to share out a body's mass among its parts, so the ratios matter more than the exact
// figures.
float VolumeOf(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // From half extents: (0.5, 1, 2) gives 8 · 1 = 8, the volume of a box of 1 by 2 by 4.
      return 8 * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4.18879f * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const float r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
      // Bullet's half height leaves out the caps, so this is a cylinder plus one whole sphere.
      // Radius 0.5 and half height 0.5 give about 0.785 + 0.524 = 1.309.
      return 3.14159265f * r * r * h + 4.18879f * r * r * r;
    }
    // Other shapes count as their bounding box, which is too much for anything that does not fill
    // it.
    default: {
      btVector3 lo, hi;
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 size = hi - lo;
      return size.x() * size.y() * size.z();
    }
  }
}

}  // namespace

// Recomputes what Bullet holds about the body from its settings and parts: centre of mass,
// inertia, shape, kind, gravity, frozen axes and sweep sizes. Each part must have its shape and
// inBody pose by now. It ends in Teleport, because moving the centre of mass moves the origin of
// Bullet's body.
void PhysicsWorld::UpdateMass(BodyState& state) {
  Rigidbody& rigidbody = *state.rigidbody;
  btRigidBody& body = *state.body;
  const bool wasKinematic = state.kinematic;
  state.kinematic = rigidbody.isKinematic_;

  // Uniform density: the centre of mass is the parts' centres weighted by volume.
  float volume = 0;
  btVector3 center(0, 0, 0);
  std::vector<float> volumes(state.parts.size());
  for (size_t i = 0; i < state.parts.size(); ++i) {
    const Collider::Internal& part = *state.parts[i]->internal_;
    // The floor keeps the total above zero, so that a flattened collider does not cause a division
    // by zero.
    volumes[i] = std::max(VolumeOf(*part.shape), 1e-9f);
    volume += volumes[i];
    center += part.inBody.getOrigin() * volumes[i];
  }
  // For example, volume 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3.
  state.centerOfMass = volume > 0 ? center / volume : btVector3(0, 0, 0);

  // Bullet reads a mass of zero as static, so a dynamic body keeps at least a trace.
  const float mass = std::max(rigidbody.mass_, 1e-7f);
  btVector3 inertia(0, 0, 0);
  for (size_t i = 0; i < state.parts.size(); ++i) {
    const Collider::Internal& part = *state.parts[i]->internal_;
    const btTransform local = btTransform(btQuaternion::getIdentity(), -state.centerOfMass) * part.inBody;
    // False puts off the compound's bounds, which are computed once after the loop instead of once
    // for each part.
    state.compound->updateChildTransform(int(i), local, false);
    const float partMass = mass * volumes[i] / volume;
    btVector3 own;
    part.shape->calculateLocalInertia(partMass, own);
    const btMatrix3x3& r = local.getBasis();
    const btVector3 d = local.getOrigin();
    for (int axis = 0; axis < 3; ++axis) {
      float rotated = 0;
      // Turns the part's own inertia into the body's axes and keeps the diagonal, which is the
      // form setMassProps takes.
      for (int k = 0; k < 3; ++k) rotated += r[axis][k] * r[axis][k] * own[k];
      // The parallel axis rule adds the part's mass times its squared distance from each axis. A
      // part of mass 2 at (3, 0, 0) adds nothing about x and 2 · 9 = 18 about y and about z.
      inertia[axis] += rotated + partMass * (d.length2() - d[axis] * d[axis]);
    }
  }
  // Without parts there is no shape to derive inertia from; this gives torque a finite effect,
  // equal about each axis.
  if (state.parts.empty()) inertia = btVector3(mass, mass, mass);
  state.compound->recalculateLocalAabb();
  // A body of one collider at its centre of mass, the usual kind, skips the compound.
  btCollisionShape* shape = state.compound.get();
  if (state.parts.empty()) {
    shape = state.placeholder.get();
  } else if (state.parts.size() == 1) {
    const btTransform& local = state.compound->getChildTransform(0);
    // The centre of mass of a single part is that part's origin, so in practice the rotation
    // decides: a collider turned against its body keeps the compound, which holds the turn.
    if (local.getOrigin().fuzzyZero() &&
        local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f)
      shape = state.parts[0]->internal_->shape;
  }
  body.setCollisionShape(shape);

  // Read before setMassProps and written back after it. Bullet marks a body of zero mass as
  // static, and writing back the earlier flags keeps that mark off a kinematic body.
  int flags = body.getCollisionFlags();
  if (state.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Left over from a kinematic spell. A plain setActivationState does not replace
    // DISABLE_DEACTIVATION, so the state has to be forced, or the body would never sleep again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // Bullet keeps gravity as a force, worked out from the mass, so this comes after setMassProps.
  body.setGravity(rigidbody.useGravity_ && !state.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  const int bits = int(rigidbody.constraints_);
  // A factor of 0 takes away motion along or about that world axis. Constraints of 80, which is 16
  // + 64, give an angular factor of (0, 1, 0), and the body turns about y alone.
  body.setLinearFactor(btVector3(bits & 2 ? 0 : 1, bits & 4 ? 0 : 1, bits & 8 ? 0 : 1));
  body.setAngularFactor(btVector3(bits & 16 ? 0 : 1, bits & 32 ? 0 : 1, bits & 64 ? 0 : 1));

  // Fast bodies sweep their motion, so that they cannot pass through thin colliders.
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 0.001f);
  // A cube of side 1 has a smallest half of 0.5, so it sweeps once it moves more than 0.25 in a
  // step, using a sphere of radius 0.4. Being smaller than the body, the sphere does not catch on
  // a floor the body slides along.
  state.sweepThreshold = smallest * 0.5f;
  state.sweepRadius = smallest * 0.8f;

  state.massDirty = false;
  // PairAllowed gives another answer once the kind has changed, and pairs are filtered when they
  // form, so the body goes out and in again.
  if (body.isInWorld() && wasKinematic != state.kinematic) ReinsertObject(&body, true);
  Teleport(state);
}

// Puts the body where its transform is and leaves a dynamic body's velocity alone. The held pose
// and the stamp are renewed too: frozen axes then hold the new place, and Sync does not take this
// move for another one.
void PhysicsWorld::Teleport(BodyState& state) {
  Transform* transform = state.rigidbody->transform().Get();
  const Vector3 position = transform->position();
  const Quaternion rotation = transform->rotation();
  // Bullet's body sits at the centre of mass. An object at (5, 0, 0), turned 90 degrees about z,
  // with its centre of mass at (0, 1, 0), puts the body at (4, 0, 0).
  const btTransform pose =
      Pose(position, rotation) * btTransform(btQuaternion::getIdentity(), state.centerOfMass);
  state.body->setWorldTransform(pose);
  // Set along with the current pose, since Bullet would otherwise read the jump of a kinematic
  // body as velocity.
  state.body->setInterpolationWorldTransform(pose);
  state.body->setCenterOfMassTransform(pose);
  if (state.body->getBroadphaseHandle()) dynamics_->updateSingleAabb(state.body.get());
  if (!state.kinematic) state.body->activate(true);
  state.heldPosition = position;
  state.heldRotation = rotation;
  state.stamp = transform->poseStamp();
  for (Collider* follower : state.followers) PlaceObject(*follower->internal_);
}

// ---- Joints ------------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint* joint) {
  if (joint->state_) return;
  auto* state = new JointState();
  state->joint = joint;
  joint->state_ = state;
  // Only registers the joint. Sync builds the constraint when the bodies it needs are in the
  // world.
  joints_.push_back(state);
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
  JointState* state = joint->state_;
  if (!state) return;
  DropJointConstraint(*state);
  std::erase(joints_, state);
  joint->state_ = nullptr;
  delete state;
}

// Takes the constraint away but keeps the joint registered, so the next Sync tries to build it
// again.
void PhysicsWorld::DropJointConstraint(JointState& state) {
  if (!state.constraint) return;
  dynamics_->removeConstraint(state.constraint.get());
  state.constraint.reset();
  state.own = state.connected = nullptr;
}

static btMatrix3x3 BasisAlong(btVector3 axis) {
  btVector3 y, z;
  btPlaneSpace1(axis, y, z);
  // The matrix is filled row by row, which makes axis, y and z its columns. The axis thus becomes
  // the frame's x, the one BuildJoint leaves free for a hinge.
  return btMatrix3x3(axis.x(), y.x(), z.x(), axis.y(), y.y(), z.y(), axis.z(), y.z(), z.z());
}

void PhysicsWorld::BuildJoint(JointState& state) {
  Joint& joint = *state.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>().Get();
  // Leaves the constraint unset, and Sync asks again in each step until the body is there.
  if (!own || !own->state_) return;
  Rigidbody* connected = joint.connectedBody_.Get();
  if (connected && !connected->state_) return;  // it joins when the connected body does
  BodyState& ownState = *own->state_;
  // The frames below are measured from the centre of mass, so it has to be up to date.
  if (ownState.massDirty) UpdateMass(ownState);
  Transform* transform = joint.transform().Get();

  const Vector3 anchor = transform->TransformPoint(joint.anchor_);
  Vector3 axis = transform->TransformDirection(joint.axis_).normalized();
  // A zero axis gives no direction to build a basis from, so x stands in.
  if (axis == Vector3::zero) axis = Vector3::right;
  Vector3 connectedAnchor;
  if (joint.autoConfigureConnectedAnchor_) {
    // The result is stored back in the connected body's space, or the world's without one, so that
    // reading the property gives the anchor in use. Both anchors then coincide, and the joint
    // starts without strain.
    joint.connectedAnchor_ = connected ? connected->transform()->InverseTransformPoint(anchor) : anchor;
    connectedAnchor = anchor;
  } else {
    connectedAnchor =
        connected ? connected->transform()->TransformPoint(joint.connectedAnchor_) : joint.connectedAnchor_;
  }
  const btMatrix3x3 basis = BasisAlong(ToBt(axis));
  const btTransform atOwn(basis, ToBt(anchor));
  const btTransform atConnected(basis, ToBt(connectedAnchor));
  btRigidBody& b = *ownState.body;
  // Without a connected body the joint holds to Bullet's fixed body, and its frame is then simply
  // the pose in the world.
  btRigidBody& a = connected ? *connected->state_->body : btTypedConstraint::getFixedBody();
  const btTransform frameInA = connected ? a.getCenterOfMassTransform().inverse() * atConnected : atConnected;
  const btTransform frameInB = b.getCenterOfMassTransform().inverse() * atOwn;
  state.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameInA, frameInB, RO_XYZ);
  btGeneric6DofSpring2Constraint& c = *state.constraint;
  // Equal limits of zero lock the three directions, so the two anchors are held together.
  c.setLinearLowerLimit(btVector3(0, 0, 0));
  c.setLinearUpperLimit(btVector3(0, 0, 0));
  if (dynamic_cast<HingeJoint*>(&joint)) {
    c.setAngularLowerLimit(btVector3(1, 0, 0));  // lower above upper: the hinge axis turns freely
    c.setAngularUpperLimit(btVector3(-1, 0, 0));
  } else {
    // A joint that is not a hinge locks its rotation as well and holds the two bodies as one
    // piece.
    c.setAngularLowerLimit(btVector3(0, 0, 0));
    c.setAngularUpperLimit(btVector3(0, 0, 0));
  }
  c.setJointFeedback(&state.feedback);
  // Cleared so that the load from an earlier constraint cannot break the new one.
  state.feedback = btJointFeedback();
  state.own = own;
  state.connected = connected;
  // Bullet's flag means the opposite of enableCollision: true turns off contacts between the two
  // linked bodies.
  dynamics_->addConstraint(&c, !joint.enableCollision_);
  b.activate(true);
  if (connected) a.activate(true);
}

// The joint stops holding at once, while OnJointBreak waits in breaks_ until the step's contact
// messages have gone out.
void PhysicsWorld::BreakJoint(JointState& state, float force) {
  DropJointConstraint(state);
  Joint* joint = state.joint;
  breaks_.push_back({Ref<Joint>(joint), force});
  world_.Destroy(joint);
}

// Runs twice in a step. Before the simulation, zeroOnly breaks joints whose limit is zero or less,
// whatever their load; afterwards the load that Bullet reported is compared with the limits.
void PhysicsWorld::CheckJoints(bool zeroOnly) {
  // A copy, so that joints_ may change while joints break.
  std::vector<JointState*> joints = joints_;
  for (JointState* state : joints) {
    Joint& joint = *state->joint;
    // A joint already waiting in breaks_ must not break again, or it would send a second message.
    if (joint.destroyed() || std::any_of(breaks_.begin(), breaks_.end(),
                                         [&](const PendingBreak& b) { return b.joint.Get() == &joint; }))
      continue;
    const float force = state->feedback.m_appliedForceBodyB.length();
    const float torque = state->feedback.m_appliedTorqueBodyB.length();
    if (zeroOnly) {
      if (joint.breakForce_ <= 0 || joint.breakTorque_ <= 0) BreakJoint(*state, force);
    } else if (state->constraint && (force > joint.breakForce_ || torque > joint.breakTorque_)) {
      BreakJoint(*state, force);
    }
  }
}

// ---- Keeping up with scripts -------------------------------------------------------------------------

void PhysicsWorld::Sync() {
  // Colliders come before bodies because a moved part marks its body's mass dirty, and joints come
  // last because they need final centres of mass. Rebuilding a collider leaves colliders_ as it
  // is, so the loop can go on.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider::Internal& internal = *colliders_[i];
    Collider& collider = *internal.collider;
    Transform* transform = collider.transform().Get();
    const uint64_t stamp = transform->poseStamp();
    const int layer = collider.gameObject()->layer();
    // WriteBack records the stamps of what it moves, so a different stamp here means that
    // something else moved the object.
    if (stamp != internal.stamp) {
      internal.stamp = stamp;
      // The shape is built for one scale and attached to one body, so a change of either means
      // starting afresh.
      if (transform->lossyScale() != internal.scale || NearestBody(collider) != internal.body) {
        RebuildCollider(&collider);
        continue;
      }
      if (!internal.body) {
        PlaceObject(internal);
        // A collider without a body has an object of its own, so the pointer is set here.
        WakeAround(*internal.object);
      } else if (collider.gameObject() != internal.body->gameObject()) {
        // A part or trigger that moved within its body.
        Transform* bodyTransform = internal.body->transform().Get();
        Vector3 position;
        Quaternion rotation;
        collider.ShapePose(position, rotation);
        const btTransform inBody =
            Pose(bodyTransform->position(), bodyTransform->rotation()).inverse() * Pose(position, rotation);
        // When a script moves a whole body, the stamps of its children change too, but their poses
        // within it do not. The comparison spares the body a needless mass update.
        const bool moved = !(inBody.getOrigin() - internal.inBody.getOrigin()).fuzzyZero() ||
                           inBody.getRotation().angleShortestPath(internal.inBody.getRotation()) > 1e-5f;
        internal.inBody = inBody;
        if (internal.object)
          PlaceObject(internal);
        else if (moved)
          internal.body->state()->massDirty = true;
      } else if (internal.object) {
        PlaceObject(internal);
      }
    }
    if (layer != internal.layer) {
      // A solid part just records its layer, as its pairs go by the layer of the body's object.
      internal.layer = layer;
      if (internal.object) ReinsertObject(internal.object, false);
    }
  }
  for (BodyState* state : bodies_) {
    Transform* transform = state->rigidbody->transform().Get();
    // UpdateMass ends with Teleport, so a body that is both dirty and moved is handled by the
    // first branch alone.
    if (state->massDirty)
      UpdateMass(*state);
    else if (transform->poseStamp() != state->stamp)
      Teleport(*state);
    const int layer = state->rigidbody->gameObject()->layer();
    if (layer != state->layer) {
      state->layer = layer;
      ReinsertObject(state->body.get(), true);
    }
  }
  // Picks up new joints, those whose bodies have just joined and those that RemoveBody let go.
  for (JointState* joint : joints_)
    if (!joint->constraint) BuildJoint(*joint);
}

// ---- The step ----------------------------------------------------------------------------------------

void PhysicsWorld::ApplyPending(BodyState& state, float step) {
  Rigidbody& rigidbody = *state.rigidbody;
  btRigidBody& body = *state.body;
  auto clear = [&] {
    state.force = state.acceleration = state.impulse = state.velocityChange = Vector3::zero;
    state.torque = state.angularAcceleration = state.angularImpulse = state.angularVelocityChange =
        Vector3::zero;
  };
  // Forces do not move a kinematic body, and they are thrown away here so that they do not pile up
  // until it turns dynamic.
  if (state.kinematic) {
    clear();
    // The two flags stay set here, as WriteBack needs them to bring the transform to the target
    // after the step.
    if (state.moveToPosition || state.moveToRotation) {
      Transform* transform = rigidbody.transform().Get();
      const Vector3 position = state.moveToPosition ? state.targetPosition : transform->position();
      const Quaternion rotation = state.moveToRotation ? state.targetRotation : transform->rotation();
      // Only the current pose moves: Bullet reads the motion from the two as the body's velocity.
      body.setWorldTransform(Pose(position, rotation) *
                             btTransform(btQuaternion::getIdentity(), state.centerOfMass));
    }
    state.stepStart = body.getWorldTransform().getOrigin();
    state.stepStartVelocity = FromBt(body.getLinearVelocity());
    return;
  }
  // A dynamic body jumps to its target before the step and gains no velocity from it. Renewing the
  // held pose lets frozen axes keep the target instead of pulling the body back.
  if (state.moveToPosition || state.moveToRotation) {
    Transform* transform = rigidbody.transform().Get();
    const Vector3 position = state.moveToPosition ? state.targetPosition : transform->position();
    const Quaternion rotation = state.moveToRotation ? state.targetRotation : transform->rotation();
    const btTransform pose =
        Pose(position, rotation) * btTransform(btQuaternion::getIdentity(), state.centerOfMass);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    state.moveToPosition = state.moveToRotation = false;
    state.heldPosition = position;
    state.heldRotation = rotation;
  }
  const float inverseMass = 1.0f / std::max(rigidbody.mass_, 1e-7f);
  // Forces and accelerations are spread over the step, impulses and velocity changes are not. With
  // mass 2 and a step of 0.02, a force of 10 gives 0.1 and an impulse of 4 gives 2, together 2.1.
  const Vector3 dv = (state.force * inverseMass + state.acceleration) * step + state.impulse * inverseMass +
                     state.velocityChange;
  const btVector3 angularImpulse = ToBt(state.torque * step + state.angularImpulse);
  const btVector3 dw = body.getInvInertiaTensorWorld() * angularImpulse +
                       ToBt(state.angularAcceleration * step + state.angularVelocityChange);
  clear();
  // A sleeping body wakes for a real change; a force of zero leaves it asleep.
  if (dv != Vector3::zero || !dw.fuzzyZero()) body.activate(true);
  if (body.isActive()) {
    btVector3 v = (body.getLinearVelocity() + ToBt(dv)) * body.getLinearFactor();
    btVector3 w = (body.getAngularVelocity() + dw) * body.getAngularFactor();
    const float cap = rigidbody.maxAngularVelocity_;
    // Scales the speed and keeps the axis: (0, 10, 0) under a cap of 7 becomes (0, 7, 0). Contacts
    // may speed the body up again, so WriteBack applies the cap once more.
    if (w.length2() > cap * cap) w *= cap / w.length();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
  // The engine's drags take v·(1 - drag·dt) a step; Bullet's damping takes v·(1 - d)^dt.
  auto damping = [step](float drag) {
    const float keep = 1.0f - drag * step;
    // With drag 1 and a step of 0.02, keep is 0.98, its 50th power is about 0.364 and the damping
    // 0.636; over one step Bullet then multiplies by 0.98 again. A drag that would take all the
    // speed, or more, within a step gives 1, a full stop.
    return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / step);
  };
  body.setDamping(damping(rigidbody.drag_), damping(rigidbody.angularDrag_));
  state.stepStart = body.getWorldTransform().getOrigin();
  // Kept for Collision.relativeVelocity: after the step, the contact has already taken away the
  // speed at which the two sides met.
  state.stepStartVelocity = body.isActive() ? FromBt(body.getLinearVelocity()) : Vector3::zero;
}

void PhysicsWorld::WriteBack(BodyState& state) {
  Rigidbody& rigidbody = *state.rigidbody;
  btRigidBody& body = *state.body;
  Transform* transform = rigidbody.transform().Get();
  if (state.kinematic) {
    if (!state.moveToPosition && !state.moveToRotation) return;
    if (state.moveToPosition) transform->SetPosition(state.targetPosition);
    if (state.moveToRotation) transform->SetRotation(state.targetRotation);
    state.moveToPosition = state.moveToRotation = false;
  } else {
    // A sleeping body has not moved, so its transform and stamps stay as they are.
    if (!body.isActive()) return;
    btTransform pose = body.getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    // Reverses the shift that Teleport makes: a body at (4, 0, 0), turned 90 degrees about z, with
    // its centre of mass at (0, 1, 0), gives the object back its (5, 0, 0).
    Vector3 position = FromBt(pose.getOrigin() - pose.getBasis() * state.centerOfMass);
    // The transform still has the last finite pose, since nothing has been written to it yet, so
    // Teleport can restore the body from there.
    if (!IsFinite(position) || !IsFinite(rotation)) {
      Debug::LogError("The body of \"" + rigidbody.name() + "\" left the finite world and was put back");
      Teleport(state);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      return;
    }
    const int bits = int(rigidbody.constraints_);
    Quaternion held = rotation;
    bool restore = false;
    // The factors from UpdateMass stop velocity along frozen axes; putting back the held
    // coordinate removes whatever drift is left.
    if (bits & 14) {
      if (bits & 2) position.x = state.heldPosition.x;
      if (bits & 4) position.y = state.heldPosition.y;
      if (bits & 8) position.z = state.heldPosition.z;
      restore = true;
    }
    // Rotation is put back only when all three axes are frozen, 16 + 32 + 64 = 112. With one or
    // two frozen, the angular factor alone holds them.
    if ((bits & 112) == 112) {
      held = state.heldRotation;
      restore = true;
    }
    if (restore) {
      // The corrected pose goes to Bullet as well, or body and transform would drift apart.
      pose = Pose(position, held) * btTransform(btQuaternion::getIdentity(), state.centerOfMass);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
    }
    state.heldPosition = position;
    state.heldRotation = held;
    const float cap = rigidbody.maxAngularVelocity_;
    const btVector3 w = body.getAngularVelocity();
    if (w.length2() > cap * cap) body.setAngularVelocity(w * (cap / w.length()));
    transform->SetPosition(position);
    transform->SetRotation(held);
  }
  // Recording the stamps marks these moves as the simulation's own; otherwise the next Sync would
  // teleport each body that had moved. Parts and followers are included, because their transforms
  // move with the body's.
  state.stamp = transform->poseStamp();
  for (Collider* part : state.parts) part->internal_->stamp = part->transform()->poseStamp();
  for (Collider* follower : state.followers) {
    PlaceObject(*follower->internal_);
    follower->internal_->stamp = follower->transform()->poseStamp();
  }
}

// The order matters. Sync takes in what scripts changed before forces act; contacts are collected
// before the sweep, which adds to the same records; WriteBack comes after the sweep has settled
// the final poses; and messages go last, because their handlers may change anything.
void PhysicsWorld::FixedStep(float step) {
  lastStep_ = step;
  Sync();
  CheckJoints(true);
  for (BodyState* state : bodies_) ApplyPending(*state, step);
  for (JointState* joint : joints_)
    if (joint->constraint)
      if (auto* hinge = dynamic_cast<HingeJoint*>(joint->joint)) hinge->ApplyDrives();
  // With 0 substeps Bullet advances exactly once by the time given, without gathering leftovers or
  // interpolating.
  dynamics_->stepSimulation(step, 0, step);
  CollectContacts();
  SweepFastBodies();
  for (BodyState* state : bodies_) WriteBack(*state);
  CheckJoints(false);
  QueueContactMessages();
  SendContactMessages();
}

void PhysicsWorld::ComponentDestroyed(Component* component) {
  if (auto* collider = dynamic_cast<Collider*>(component))
    RemoveCollider(collider);
  else if (auto* body = dynamic_cast<Rigidbody*>(component))
    RemoveBody(body);
  else if (auto* joint = dynamic_cast<Joint*>(component))
    RemoveJoint(joint);
}

// ---- Contacts ----------------------------------------------------------------------------------------

static uint64_t KeyOf(const Collider* a, const Collider* b) {
  // The first ID fills the upper half and the second the lower: 3 and 7 give 3 · 2^32 + 7. Callers
  // pass the lower ID first, so a pair has one key. Going through uint32_t keeps a negative ID
  // from spilling into the other half.
  return (uint64_t(uint32_t(a->GetInstanceID())) << 32) | uint32_t(b->GetInstanceID());
}

void PhysicsWorld::CollectContacts() {
  records_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      Collider* c0 = ColliderOf(o0, point.m_index0);
      Collider* c1 = ColliderOf(o1, point.m_index1);
      // A point that cannot be traced to two colliders in the world is dropped.
      if (!c0 || !c1 || !c0->internal_ || !c1->internal_) continue;
      const bool trigger = c0->internal_->trigger || c1->internal_->trigger;
      const float distance = point.getDistance();
      // Bullet also keeps points that are close but do not touch. A trigger counts from real
      // contact on, a solid pair from within the contact offset.
      if (trigger ? distance > 0 : distance > kContactOffset) continue;
      PointRecord record;
      record.trigger = trigger;
      record.separation = distance;
      record.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(point.m_normalWorldOnB);  // from c1 towards c0
      Vector3 impulse = normal * point.getAppliedImpulse();
      // Puts the lower ID first, so that a pair has the same key whichever way round Bullet lists
      // it. The normal and impulse flip along, so that they still describe side a.
      if (c0->GetInstanceID() > c1->GetInstanceID()) {
        std::swap(c0, c1);
        normal = -normal;
        impulse = -impulse;
      }
      record.a = c0;
      record.b = c1;
      record.key = KeyOf(c0, c1);
      record.normalOnA = normal;
      record.impulse = impulse;
      records_.push_back(record);
    }
  }
}

void PhysicsWorld::SweepFastBodies() {
  // A body that moved more than its own size in a step sweeps that motion: it stops at the first solid
  // collider on the way (the next step then meets it), and it touches every trigger before that. Bullet
  // does this only for bodies of one convex shape; ours are compounds.
  struct Crossed : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* mover;
    struct Touch {
      float fraction;
      Collider* collider;
      bool trigger;
    };
    std::vector<Touch> touches;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // The same rule as for ordinary contacts, so a sweep cannot stop at something the body would
      // pass through anyway. The mover itself lies on its own path and is left out.
      return other != mover && world->PairAllowed(mover, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
      const btCollisionObject* object = result.m_hitCollisionObject;
      // For a compound Bullet gives the child's number in the triangle index.
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      Collider* collider = ColliderOf(object, object->getUserIndex() == kBodyEntity ? child : -1);
      if (collider && collider->internal())
        touches.push_back({result.m_hitFraction, collider, collider->internal()->trigger});
      return 1;  // keep looking: every trigger on the way counts
    }
  };
  for (BodyState* state : bodies_) {
    if (state->kinematic || state->parts.empty() || !state->body->isActive()) continue;
    btRigidBody& body = *state->body;
    const btVector3 to = body.getWorldTransform().getOrigin();
    // Measured between centres of mass, from where ApplyPending left the body to where the step
    // took it.
    const btVector3 motion = to - state->stepStart;
    if (motion.length2() <= state->sweepThreshold * state->sweepThreshold) continue;
    btSphereShape sphere(state->sweepRadius);
    Crossed crossed;
    crossed.world = this;
    crossed.mover = &body;
    const btQuaternion rotation = body.getWorldTransform().getRotation();
    dynamics_->convexSweepTest(&sphere, btTransform(rotation, state->stepStart), btTransform(rotation, to),
                               crossed);
    // 1 means that nothing solid was met. With a solid hit at 0.4 and triggers at 0.2 and 0.7, the
    // first trigger is recorded, the second lies beyond the stop, and the body ends at 40 percent
    // of its motion.
    float stop = 1;
    for (const auto& touch : crossed.touches)
      if (!touch.trigger) stop = std::min(stop, touch.fraction);
    // One sphere stands for the whole body, so there is no telling which part touched; the first
    // one is named.
    Collider* own = state->parts.front();
    for (const auto& touch : crossed.touches) {
      if (!touch.trigger || touch.fraction > stop) continue;
      // The normal and impulse are not filled in, as trigger messages pass on the other collider
      // and nothing more.
      PointRecord record{};
      record.trigger = true;
      record.a = own;
      record.b = touch.collider;
      if (own->GetInstanceID() > touch.collider->GetInstanceID()) std::swap(record.a, record.b);
      record.key = KeyOf(record.a, record.b);
      record.point = FromBt(state->stepStart + motion * touch.fraction);
      records_.push_back(record);
    }
    if (stop < 1) {
      btTransform pose = body.getWorldTransform();
      // The velocity is left alone, so the body still moves towards the obstacle in the next step.
      // WriteBack then copies this pose to the transform.
      pose.setOrigin(state->stepStart + motion * stop);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      dynamics_->updateSingleAabb(&body);
    }
  }
}

void PhysicsWorld::QueueContactMessages() {
  // Sort small keys rather than whole records, then lay the points out pair by pair.
  order_.clear();
  for (size_t i = 0; i < records_.size(); ++i) order_.push_back({records_[i].key, uint32_t(i)});
  // The index breaks ties, so the points of a pair keep the order in which they were recorded.
  std::sort(order_.begin(), order_.end());
  points_.clear();
  for (const auto& [key, index] : order_) points_.push_back(records_[index]);
  current_.clear();
  // Equal keys now lie side by side, so each run becomes one pair with its impulses summed.
  // current_ comes out sorted by key, which the merge below depends on.
  for (size_t i = 0; i < points_.size();) {
    ContactPair pair;
    pair.key = points_[i].key;
    pair.a = points_[i].a;
    pair.b = points_[i].b;
    pair.trigger = points_[i].trigger;
    pair.firstPoint = int(i);
    while (i < points_.size() && points_[i].key == pair.key) {
      pair.impulse += points_[i].impulse;
      pair.trigger = pair.trigger || points_[i].trigger;
      ++i;
    }
    pair.pointCount = int(i) - pair.firstPoint;
    current_.push_back(pair);
  }

  enum { kEnter, kStay, kExit };
  // An Exit goes without points, because its pair's firstPoint counted into the points of the step
  // before, which have been replaced.
  auto queue = [this](const ContactPair& pair, int kind, bool withPoints) {
    static constexpr Handler triggerHandlers[] = {Handler::OnTriggerEnter, Handler::OnTriggerStay,
                                                  Handler::OnTriggerExit};
    static constexpr Handler collisionHandlers[] = {Handler::OnCollisionEnter, Handler::OnCollisionStay,
                                                    Handler::OnCollisionExit};
    pending_.push_back({pair.trigger ? triggerHandlers[kind] : collisionHandlers[kind], Ref<Collider>(pair.a),
                        Ref<Collider>(pair.b), pair.trigger, withPoints ? pair.firstPoint : 0,
                        withPoints ? pair.pointCount : 0, withPoints ? pair.impulse : Vector3::zero});
  };
  // Walks two sorted lists side by side. With keys 3 and 5 before and 5 and 8 now, 3 gets Exit, 5
  // gets Stay and 8 gets Enter.
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      queue(previous_[i++], kExit, false);
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      queue(current_[j++], kEnter, true);
    } else {
      if (previous_[i].trigger == current_[j].trigger) {
        queue(current_[j], kStay, true);
      } else {
        // The pair still touches but has changed between trigger and solid: the old kind ends and
        // the new one begins, so that each Enter handler has its matching Exit.
        queue(previous_[i], kExit, false);
        queue(current_[j], kEnter, true);
      }
      ++i, ++j;
    }
  }
  // This step's pairs become the ones the next step compares with.
  previous_.swap(current_);
}

// Asked before a message is put together, so that objects without a handler cost no Collision or
// contact list.
static bool Wants(const GameObject* object, Handler handler) {
  for (const Component* component : object->components())
    if (const TypeInfo* type = component->type();
        type && type->HasHandler(handler) && !component->destroyed())
      return true;
  return false;
}

void PhysicsWorld::SendContactMessages() {
  if (sending_) return;  // a handler that steps the world by hand sends nothing twice
  sending_ = true;
  for (size_t i = 0; i < pending_.size(); ++i) SendOne(pending_[i]);
  pending_.clear();
  std::vector<PendingBreak> breaks;
  // Taken out before sending, so that a joint broken by one of these handlers goes into a fresh
  // list.
  breaks.swap(breaks_);
  for (const PendingBreak& broken : breaks)
    if (Joint* joint = broken.joint.Get()) {
      const float force = broken.force;
      world_.CallOnObject(joint->gameObject().Get(), Handler::OnJointBreak, &force);
    }
  sending_ = false;
}

void PhysicsWorld::SendOne(const PendingContact& message) {
  Collider* a = message.a.Get();
  Collider* b = message.b.Get();
  // A collider hidden, disabled or destroyed since the step has left the world: it hears nothing more.
  if (!a || !b || !a->internal_ || !b->internal_) return;
  // Both sides touched in the step: the second hears of it even when the first one's handler took the
  // other collider out of the world, so what each side's body was is taken now.
  const Ref<Rigidbody> bodies[2] = {Ref<Rigidbody>(a->internal_->body), Ref<Rigidbody>(b->internal_->body)};
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? a : b;
    Collider* other = side == 0 ? b : a;
    // The first side's handlers may have changed things. A receiver that has left the world is
    // skipped, while the other collider merely has to exist still.
    if (!self->internal_ || other->destroyed()) continue;
    // Points and impulses are stored as side a sees them; side b gets them reversed, so a normal
    // of (0, 1, 0) reaches it as (0, -1, 0).
    const float sign = side == 0 ? 1.0f : -1.0f;
    // The collider's object hears of the contact and so does its body's, but when they are the
    // same object it is told once.
    GameObject* receivers[2] = {self->gameObject().Get(), nullptr};
    if (Rigidbody* body = self->internal_->body; body && body->gameObject().Get() != receivers[0])
      receivers[1] = body->gameObject().Get();
    for (GameObject* receiver : receivers) {
      if (!receiver || receiver->destroyed() || !Wants(receiver, message.handler)) continue;
      // As CallOnObject does, but on a list kept from call to call: handlers may add or remove components.
      auto deliver = [&](const void* argument) {
        receivers_.assign(receiver->components().begin(), receiver->components().end());
        for (Component* component : receivers_)
          if (!component->destroyed()) world_.Call(component, message.handler, argument);
      };
      if (message.trigger) {
        // Trigger handlers receive a pointer to the other collider's Ref, collision handlers a
        // pointer to a Collision.
        const Ref<Collider> otherRef(other);
        deliver(&otherRef);
        continue;
      }
      Collision collision;
      Rigidbody* otherBody = bodies[1 - side].Get();
      collision.collider = Ref<Collider>(other);
      collision.rigidbody = Ref<Rigidbody>(otherBody);
      collision.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
      collision.transform = collision.gameObject->transform();
      collision.contacts.vector().reserve(size_t(message.pointCount));
      // For an Exit the count is zero, and the contact list stays empty.
      for (int p = 0; p < message.pointCount; ++p) {
        const PointRecord& record = points_[size_t(message.firstPoint + p)];
        collision.contacts.Add({record.point, record.normalOnA * sign, Ref<Collider>(self),
                                Ref<Collider>(other), record.separation});
      }
      collision.impulse = message.impulse * sign;
      const BodyState* selfState = bodies[side].Get() ? bodies[side].Get()->state() : nullptr;
      const BodyState* otherState = otherBody ? otherBody->state() : nullptr;
      // Velocities from before the step, with a static side or a body that has left the world
      // counting as still. A receiver falling at (0, -5, 0) onto a static floor gets (0, 5, 0).
      collision.relativeVelocity = (otherState ? otherState->stepStartVelocity : Vector3::zero) -
                                   (selfState ? selfState->stepStartVelocity : Vector3::zero);
      deliver(&collision);
    }
  }
}

}  // namespace engine::detail
