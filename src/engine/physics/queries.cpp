// Casts and overlaps, layer masks, and the Physics class that scripts call them through.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <algorithm>
#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/settings.h"
#include "engine/core/static_properties.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::ToBt;

// ---- Layers ------------------------------------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
  // Without a current world there is no layer table, so the answer is -1, as for an unknown name.
  // An empty name is turned away here so that it can't match a layer left unnamed.
  World* world = World::currentOrNull();
  if (!world || name.empty()) return -1;
  return world->settings().LayerByName(name);
}

std::string LayerMask::LayerToName(int layer) {
  World* world = World::currentOrNull();
  // The range check comes before the index: a layer of -1 cast to size_t would land far past the
  // table's end.
  if (!world || layer < 0 || layer > 31) return {};
  return world->settings().layers[size_t(layer)];
}

int LayerMask::MaskOf(std::string_view name) {
  const int layer = NameToLayer(name);
  // Layer 3 gives 1 << 3 = 8. An unknown name gives 0, a mask that selects no layer; shifting by
  // -1 instead would be undefined.
  return layer < 0 ? 0 : 1 << layer;
}

void Codec<LayerMask>::Load(const DataNode& node, LayerMask& out, LoadContext& context) {
  // A mask can be written in two ways: as a list of layer names, or as one integer holding the
  // bits.
  if (node.kind == DataNode::Kind::Sequence) {
    // The names replace whatever mask was there, so an empty list leaves a mask that selects
    // nothing.
    out.value = 0;
    context.ReadSequence(node, [&](const DataNode& item) {
      const std::string name = context.ReadString(item);
      const int layer = LayerMask::NameToLayer(name);
      if (layer < 0) context.Fail(item, "unknown layer " + name);
      // Names add up by their bits: layers 0 and 3 give 1 | 8 = 9, and a name given twice changes
      // nothing.
      out.value |= 1 << layer;
    });
    return;
  }
  // A plain number is the mask itself, with bit n standing for layer n: 5 selects layers 0 and 2.
  out.value = int(context.ReadInteger(node));
}

// ---- Hits --------------------------------------------------------------------------------------------

Ref<Rigidbody> RaycastHit::rigidbody() const {
  // The body is looked up when asked for, not stored with the hit, so it is the one the collider
  // is attached to now. A hit without a collider has none.
  Collider* hit = collider.Get();
  return hit ? hit->attachedRigidbody() : Ref<Rigidbody>();
}

Ref<Transform> RaycastHit::transform() const {
  Collider* hit = collider.Get();
  if (!hit) return {};
  // The body's transform wins over the collider's own, so hitting a collider on a child object
  // reports the object that moves as a whole.
  if (Ref<Rigidbody> body = hit->attachedRigidbody()) return body->transform();
  return hit->transform();
}

// ---- The world's casts -------------------------------------------------------------------------------

namespace detail {

namespace {

int LayerOf(const Collider* collider) { return collider->gameObject()->layer(); }

// The filter that RayCast, ShapeCast and Overlap share. A collider passes if it has physics data,
// its layer's bit is in the mask, and it is not a trigger when triggers are unwanted.
bool Passes(const Collider* collider, int mask, bool triggers, const Collider* exclude) {
  // The checks on the pointers must come first, since the trigger test below reads through
  // internal().
  if (!collider || collider == exclude || !collider->internal()) return false;
  // The & 31 keeps the shift within an int. With mask 9, a collider on layer 3 passes (9 & 8 is
  // not 0) and one on layer 1 does not (9 & 2 is 0). A mask of -1 lets every layer through.
  if (!(mask & (1 << (LayerOf(collider) & 31)))) return false;
  if (collider->internal()->trigger && !triggers) return false;
  // A controller's casts never meet the triggers that follow it, nor its own body.
  return true;
}

// Bullet reports the child of a compound shape in m_triangleIndex. A plain shape comes without
// this info, and -1 then says that no child was named.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// One accepted hit in the middle of a cast, before it becomes a RaycastHit. It holds a raw
// collider pointer, which lasts just for the query.
struct Hit {
  // How far along the cast the hit lies, from 0 at the start to 1 at the end.
  float fraction;
  Collider* collider;
  Vector3 normal;
  // Filled by ShapeCast alone. RayCast leaves it zero and works the point out from the distance.
  Vector3 point;
};

}  // namespace

// Gives a cast of infinite length a finite one that still passes everything in the world. The
// farthest point of a box from anywhere is one of its corners, so the longest distance to a corner
// of the broadphase's box is enough.
float PhysicsWorld::ReachFrom(Vector3 origin) const {
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  // With nothing in the world to hit, any short positive length will do.
  if (colliders_.empty() && bodies_.empty()) return 1;
  float reach = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the corner number choose the high or low side of each axis: corner 5,
    // binary 101, is (hi.x, lo.y, hi.z).
    const btVector3 point(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                          corner & 4 ? hi.z() : lo.z());
    reach = std::max(reach, (point - ToBt(origin)).length());
  }
  // The extra unit carries the ray past the last corner, and the cap keeps the length within what
  // floats can still resolve usefully. For a box from -10 to 10 seen from its middle, the reach is
  // 17.3 + 1 = 18.3.
  return std::min(reach + 1, 1e7f);
}

// Collects every hit along the ray, sorts them, then serves both callers: the nearest goes to hit
// and the whole list to all, either of which may be null. The direction must have unit length and
// the length must be finite, as Prepare leaves them, or the distances come out wrong.
bool PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, float length, int mask, bool triggers,
                           RaycastHit* hit, List<RaycastHit>* all) {
  struct Collect : btCollisionWorld::RayResultCallback {
    Vector3 origin;
    int mask = 0;
    bool triggers = true;
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const btCollisionObject* object = result.m_collisionObject;
      // A body's object can stand for several colliders, so the child index is needed to tell
      // which one was struck. Other objects are looked up with -1.
      Collider* collider =
          ColliderOf(object, object->getUserIndex() == kBodyEntity ? ChildOf(result.m_localShapeInfo) : -1);
      // A ray that starts inside a collider does not report it. Returning the fraction unchanged
      // skips the hit without shortening the ray for those behind it.
      if (!Passes(collider, mask, triggers, nullptr) || collider->ContainsPoint(origin))
        return m_closestHitFraction;
      // Bullet may give the normal in the object's own frame, and then the object's rotation has
      // to turn it into world space.
      const btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      hits.push_back({result.m_hitFraction, collider, FromBt(normal.normalized()), Vector3::zero});
      m_collisionObject = object;
      return m_closestHitFraction;  // keep 1: every hit along the ray is wanted
    }
  } collect;
  collect.origin = origin;
  collect.mask = mask;
  collect.triggers = triggers;
  // All bits set in both group and mask keep Bullet's own group filter from dropping candidates,
  // so the choice by layer rests with Passes.
  collect.m_collisionFilterGroup = -1;
  collect.m_collisionFilterMask = -1;
  const btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
  dynamics_->rayTest(from, to, collect);
  // Bullet reports hits in the order it visits objects, not by distance. The sort is what makes
  // front() the nearest hit and puts the list in order.
  std::sort(collect.hits.begin(), collect.hits.end(),
            [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  // Turns a fraction into world units: 0.25 of a ray of length 20 is a distance of 5, and the
  // point lies 5 along the direction from the origin.
  auto make = [&](const Hit& h) {
    RaycastHit out;
    out.distance = h.fraction * length;
    out.point = origin + direction * out.distance;
    out.normal = h.normal;
    out.collider = Ref<Collider>(h.collider);
    return out;
  };
  // Hits are appended; what the list already held stays in it.
  if (all)
    for (const Hit& h : collect.hits) all->Add(make(h));
  // On a miss the caller's hit is left as it was.
  if (collect.hits.empty()) return false;
  if (hit) *hit = make(collect.hits.front());
  return true;
}

namespace {

/// The shape of a collider's object or body part, for measuring how far a cast really is from it.
const btConvexShape* ConvexOf(const Collider* collider) {
  // Meshes and other shapes that are not convex give null, and the refinements in ShapeCast that
  // need a convex shape are then skipped.
  const btCollisionShape* shape = collider->internal()->shape;
  return shape && shape->isConvex() ? static_cast<const btConvexShape*>(shape) : nullptr;
}

/// The shape's pose as the world holds it.
btTransform PoseOf(const Collider* collider) {
  const Collider::Internal* internal = collider->internal();
  // A collider with an object of its own has its pose right there. Otherwise it is a part of a
  // body, and its pose must be put together from the body's.
  if (internal->object) return internal->object->getWorldTransform();
  const btRigidBody& body = *internal->body->state()->body;
  // Bullet places a body's origin at its centre of mass, so the pose steps back by that offset to
  // the body's own frame before applying the part's place in it. Unrotated, a part at x = 2 in a
  // body with its centre at x = 0.5 lies 1.5 from Bullet's origin. The order of the factors
  // matters once anything is rotated.
  return body.getWorldTransform() *
         btTransform(btQuaternion::getIdentity(), -internal->body->state()->centerOfMass) * internal->inBody;
}

/// The gap between two convex shapes (negative when they overlap), free of both margins.
float Gap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
          const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  // The pair detector measures the distance between separated shapes and turns to the penetration
  // solver when they overlap, which is how the result can be negative.
  btGjkPairDetector detector(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  // No result counts as no gap, so the caller leaves its distance alone.
  return result.m_hasResult ? result.m_distance : 0.0f;
}

}  // namespace

// Works in four steps: list what the shape starts in, sweep for the nearest other collider,
// straighten the normal on a box face, then correct the distance. The normal must be settled
// before the distance, which is computed from it.
bool PhysicsWorld::ShapeCast(btConvexShape& shape, Vector3 origin, Quaternion rotation, Vector3 direction,
                             float length, int mask, bool triggers, RaycastHit* hit,
                             const Collider* exclude) {
  // What the shape starts inside, it passes through.
  List<Ref<Collider>> inside;
  // The negative limit asks for an overlap at least 0.001 deep. A shape resting on the ground with
  // a depth of 0.0005 is not inside it, so the sweep can still hit that ground.
  Overlap(shape, origin, rotation, mask, triggers, inside, -1e-3f);

  struct Nearest : btCollisionWorld::ConvexResultCallback {
    int mask = 0;
    bool triggers = true;
    const Collider* exclude = nullptr;
    const List<Ref<Collider>>* inside = nullptr;
    // Fractions end at 1, so starting from 2 lets the first accepted hit win whatever its
    // fraction.
    Hit best{2, nullptr, {}, {}};
    // Every broadphase candidate is let through; the callback below does the filtering, where the
    // collider and its layer are known.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      const btCollisionObject* object = result.m_hitCollisionObject;
      Collider* collider =
          ColliderOf(object, object->getUserIndex() == kBodyEntity ? ChildOf(result.m_localShapeInfo) : -1);
      if (!Passes(collider, mask, triggers, exclude)) return m_closestHitFraction;
      // The other colliders on the excluded one's body are skipped as well, or a body built of
      // several parts would hit itself.
      if (exclude && collider->internal()->body && collider->internal()->body == exclude->internal()->body)
        return m_closestHitFraction;
      for (const Ref<Collider>& c : *inside)
        if (c.Get() == collider) return m_closestHitFraction;
      // On equal fractions the hit found first stays.
      if (result.m_hitFraction >= best.fraction) return m_closestHitFraction;
      const btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      best = {result.m_hitFraction, collider, FromBt(normal.normalized()), FromBt(result.m_hitPointLocal)};
      // Lowering the closest fraction tells Bullet that anything farther no longer matters, unlike
      // RayCast, which wants all hits.
      m_closestHitFraction = result.m_hitFraction;
      return result.m_hitFraction;
    }
  } nearest;
  nearest.mask = mask;
  nearest.triggers = triggers;
  nearest.exclude = exclude;
  nearest.inside = &inside;
  const btQuaternion q = ToBt(rotation);
  // Both ends have the same rotation, so the shape slides along the cast without turning.
  const btTransform from(q, ToBt(origin)), to(q, ToBt(origin + direction * length));
  dynamics_->convexSweepTest(&shape, from, to, nearest, 0);
  if (!nearest.best.collider) return false;
  // The sweep's normal comes from an iterative search and leans by a few millionths, so that flat
  // ground would not read as flat: on a box face it is the face's own axis. A contact on an edge or a
  // corner, whose normal differs from every face's, keeps its own.
  if (const btConvexShape* other = ConvexOf(nearest.best.collider);
      other && other->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 normal = ToBt(nearest.best.normal);
    // The columns of the box's rotation are its three axes in world space, and so the normals of
    // its faces up to sign.
    const btMatrix3x3 basis = PoseOf(nearest.best.collider).getBasis();
    for (int axis = 0; axis < 3; ++axis) {
      const btVector3 face = basis.getColumn(axis).normalized();
      const float along = face.dot(normal);
      // A dot product of 0.9999 is an angle of about 0.8 degrees, so just a normal almost on the
      // axis is replaced. The sign picks the face that was hit: along = -0.99999 gives -face. The
      // axes are at right angles, so at most one can match.
      if (std::fabs(along) > 0.9999f) nearest.best.normal = FromBt(along > 0 ? face : -face);
    }
  }
  float distance = nearest.best.fraction * length;
  // The sweep stops a hair short of contact; close the gap it left, measured along the cast.
  if (const btConvexShape* other = ConvexOf(nearest.best.collider)) {
    // The moving shape placed where the sweep stopped, to measure what is still open there.
    const btTransform at(q, ToBt(origin + direction * distance));
    const float gap = Gap(shape, at, *other, PoseOf(nearest.best.collider));
    // The cosine of the angle between the cast and the line straight into the surface: 1 for a
    // head-on hit, near 0 for a grazing one.
    const float facing = -Vector3::Dot(direction, nearest.best.normal);
    // The gap is measured straight across, so along a slanted cast it is longer: 0.01 at a facing
    // of 0.5 adds 0.02. Below 0.05 the division would blow a tiny gap up into a long jump, so the
    // distance stays. The min keeps it within the cast.
    if (gap > 0 && facing > 0.05f) distance = std::min(distance + gap / facing, length);
  }
  if (hit) {
    hit->distance = distance;
    hit->normal = nearest.best.normal;
    hit->point = nearest.best.point;
    hit->collider = Ref<Collider>(nearest.best.collider);
  }
  return true;
}

// Adds to found each collider that the shape touches at the given pose and that passes the filter.
// A contact counts when its distance is at most within: 0 accepts bare touching, a negative value
// asks for that much depth.
void PhysicsWorld::Overlap(btConvexShape& shape, Vector3 origin, Quaternion rotation, int mask, bool triggers,
                           List<Ref<Collider>>& found, float within) {
  // The probe is a temporary object for this one test and is not added to the world.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(Pose(origin, rotation));
  struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int mask = 0;
    bool triggers = true;
    List<Ref<Collider>>* found;
    float within = 0;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Bullet may pass the probe as either side of the pair, so the other object and its child
      // index must be taken from the same, opposite side.
      const bool firstIsProbe = w0->getCollisionObject() == probe;
      const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
      const int child = firstIsProbe ? index1 : index0;
      Collider* collider = ColliderOf(other, other->getUserIndex() == kBodyEntity ? child : -1);
      if (point.getDistance() > within || !Passes(collider, mask, triggers, nullptr)) return 0;
      // One pair can produce several contact points, and a body several per part. The search keeps
      // each collider in the list once, counting those the caller had already put in.
      for (const Ref<Collider>& c : *found)
        if (c.Get() == collider) return 0;
      found->Add(Ref<Collider>(collider));
      return 0;
    }
  } touching;
  touching.probe = &probe;
  touching.mask = mask;
  touching.triggers = triggers;
  touching.found = &found;
  touching.within = within;
  dynamics_->contactTest(&probe, touching);
}

// Lists one push for each contact in which the probe overlaps a solid collider. A collider touched
// at several points appears several times, and layers play no part here.
void PhysicsWorld::Penetrations(btCollisionObject& probe, std::vector<Penetration>& out) {
  struct Pushes : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const Collider* self;
    std::vector<Penetration>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      // Leaves out the probe's own entry in the broadphase, so that it is not tested against
      // itself.
      return static_cast<const btCollisionObject*>(proxy->m_clientObject) != probe;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const bool firstIsProbe = w0->getCollisionObject() == probe;
      const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* collider =
          ColliderOf(other, other->getUserIndex() == kBodyEntity ? (firstIsProbe ? index1 : index0) : -1);
      // Triggers push nothing, and a distance of 0 or more means the shapes touch or are apart,
      // with nothing to undo.
      if (!collider || !collider->internal() || collider->internal()->trigger || point.getDistance() >= 0)
        return 0;
      // The normal on B points from B towards A.
      Vector3 normal = FromBt(point.m_normalWorldOnB);
      // After the flip the normal points from the other collider towards the probe, whichever side
      // Bullet put the probe on.
      if (!firstIsProbe) normal = -normal;
      // The depth is stored as a positive number: a distance of -0.02 becomes 0.02, and moving the
      // probe that far along the normal undoes this contact.
      out->push_back({collider, normal, -point.getDistance()});
      return 0;
    }
  } pushes;
  pushes.probe = &probe;
  pushes.self = static_cast<const Collider*>(probe.getUserPointer());
  pushes.out = &out;
  dynamics_->contactTest(&probe, pushes);
}

}  // namespace detail

// ---- Physics -----------------------------------------------------------------------------------------

namespace {

// The caller's Ignore or Collide decides; UseGlobal falls through to the world's own setting.
bool HitsTriggers(QueryTriggerInteraction triggers, const PhysicsWorld& physics) {
  if (triggers == QueryTriggerInteraction::Ignore) return false;
  if (triggers == QueryTriggerInteraction::Collide) return true;
  return physics.queriesHitTriggers;
}

/// A cast's direction, normalised, and its length made finite; false when it can hit nothing.
bool Prepare(PhysicsWorld& physics, Vector3 origin, Vector3& direction, float& length, int mask) {
  // An empty mask can match nothing, so the query ends before any work is done on the world.
  if (mask == 0 || !IsFinite(origin) || !IsFinite(direction)) return false;
  direction = direction.normalized();
  // Written as !(length >= 0) so that NaN is refused along with negative lengths. Zero and
  // infinity pass.
  if (direction == Vector3::zero || !(length >= 0)) return false;
  // Sync has to come before ReachFrom, which reads the broadphase's bounds, and before the cast
  // that follows.
  physics.Sync();
  if (!std::isfinite(length)) length = physics.ReachFrom(origin);
  return true;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vector3 gravity) {
  // A gravity with NaN or infinity in it is dropped and the old value stays, since it would spread
  // into the motion of the bodies it acts on.
  if (IsFinite(gravity)) PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld& physics = PhysicsWorld::Get();
  // Direction and distance are this method's own copies, so Prepare can normalise and shorten them
  // without touching the caller's. When it refuses, hit is left unchanged.
  if (!Prepare(physics, origin, direction, maxDistance, layerMask)) return false;
  return physics.RayCast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers, physics), &hit,
                         nullptr);
}

List<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers) {
  List<RaycastHit> hits;
  PhysicsWorld& physics = PhysicsWorld::Get();
  if (!Prepare(physics, origin, direction, maxDistance, layerMask)) return hits;
  // The list comes back sorted from nearest to farthest, and empty when Prepare refuses the cast.
  physics.RayCast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers, physics), nullptr, &hits);
  return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld& physics = PhysicsWorld::Get();
  // The comparison also refuses a NaN radius, and it comes first so that a bad radius costs no
  // Sync.
  if (!(radius > 0) || !Prepare(physics, origin, direction, maxDistance, layerMask)) return false;
  btSphereShape sphere(radius);
  return physics.ShapeCast(sphere, origin, Quaternion::identity, direction, maxDistance, layerMask,
                           HitsTriggers(triggers, physics), &hit);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld& physics = PhysicsWorld::Get();
  if (!IsFinite(halfExtents) || !Prepare(physics, center, direction, maxDistance, layerMask)) return false;
  // Signs are dropped and flat sides get a little thickness: (1, -2, 0) becomes (1, 2, 0.0001), so
  // a flat box can still be swept.
  const Vector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                     std::max(std::fabs(halfExtents.z), 1e-4f));
  btBoxShape box(ToBt(half));
  // The margin is part of the box's size, so it must stay below the thinnest half extent or
  // nothing would be left inside it. A half extent of 0.02 gives a margin of 0.01 instead of the
  // usual 0.04.
  box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return physics.ShapeCast(box, center, orientation.normalized(), direction, maxDistance, layerMask,
                           HitsTriggers(triggers, physics), &hit);
}

List<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                           QueryTriggerInteraction triggers) {
  List<Ref<Collider>> found;
  PhysicsWorld& physics = PhysicsWorld::Get();
  // There is no direction to prepare, so the checks and the Sync that Prepare does for casts are
  // done here.
  if (layerMask == 0 || !(radius > 0) || !IsFinite(position)) return found;
  physics.Sync();
  btSphereShape sphere(radius);
  physics.Overlap(sphere, position, Quaternion::identity, layerMask, HitsTriggers(triggers, physics), found);
  return found;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31)
    throw ArgumentException("Layer numbers run from 0 to 31");
  // The world records which layers collide while scripts ask which are ignored, so the value is
  // turned round here and again in GetIgnoreLayerCollision.
  PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

namespace {
// Registered by name when the program's statics are built. Writes go through SetGravity, so the
// check for finite values holds for them too.
const StaticPropertyRegistration gravityProperty("Physics.gravity", {[] { return Value(Physics::gravity()); },
                                                                     [](const Value& v) {
                                                                       Physics::SetGravity(v.AsVector3());
                                                                     }});
const StaticPropertyRegistration triggersProperty("Physics.queriesHitTriggers",
                                                  {[] { return Value(Physics::queriesHitTriggers()); },
                                                   [](const Value& v) {
                                                     Physics::SetQueriesHitTriggers(v.AsBool());
                                                   }});
}  // namespace

}  // namespace engine

ENUM(engine::QueryTriggerInteraction, UseGlobal, Ignore, Collide);
// The fields are stored in the hit; rigidbody and transform are worked out from its collider when
// read.
RECORD(engine::RaycastHit, FIELDS(point, normal, distance, collider),
       PROPERTIES((rigidbody, rigidbody), (transform, transform)));
RECORD(engine::ContactPoint, FIELDS(point, normal, thisCollider, otherCollider, separation));
RECORD(engine::Collision,
       FIELDS(gameObject, collider, rigidbody, transform, contacts, relativeVelocity, impulse));
RECORD(engine::ControllerColliderHit, FIELDS(controller, collider, gameObject, transform, rigidbody, point,
                                             normal, moveDirection, moveLength));
