// The navigation mesh of the running world, built with Recast from the static colliders, and the agents
// that walk it with Detour.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/core/binding.h"
#include "engine/core/engine_system.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/debug.h"

namespace engine {

namespace {

// The one kind of walker the mesh is built for.
constexpr float kAgentRadius = 0.5f, kAgentHeight = 2.0f, kAgentClimb = 0.4f, kAgentSlope = 45;
// These cap the buffers of one plan: a route crosses at most 512 polygons, and its straightened
// form has at most 64 points, the start included.
constexpr int kMaxPolys = 512, kMaxCorners = 64;

// Detour objects come from Detour's own allocator, so plain delete would not match. One functor
// with two overloads serves both unique_ptr types.
struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

/// The mesh of one world: built when an agent first plans, and again whenever the static colliders
/// changed since.
class Navigation final : public EngineSystem {
 public:
  explicit Navigation(World& world) : world_(world) {}

  // Throws when no navigation system exists, so code that may run without one has to ask the world
  // for the system itself, as OnDisable does.
  static Navigation& Get() {
    Navigation* navigation = World::current().system<Navigation>();
    if (!navigation) throw InvalidOperationException("No world is running, so there is no navigation");
    return *navigation;
  }

  void Animate() override {
    const float dt = Time::deltaTime();
    // Advancing an agent can run code that enables, disables or destroys others, so the loop walks
    // a copy and checks the live list before touching a pointer. An agent that joins meanwhile
    // starts with the next call.
    std::vector<NavMeshAgent*> agents = agents_;
    for (NavMeshAgent* agent : agents)
      if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end())
        world_.Guarded(agent, "NavMeshAgent", [&] { agent->Advance(dt); });
  }
  // The cast gives null for other kinds of component, which Leave ignores. Without this step
  // agents_ could keep a pointer to a destroyed agent.
  void ComponentDestroyed(Component* component) override { Leave(dynamic_cast<NavMeshAgent*>(component)); }
  void Join(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
  }
  void Leave(NavMeshAgent* agent) {
    if (agent) std::erase(agents_, agent);
  }

  /// The query on an up-to-date mesh, or null when the scene has nothing to walk on. What an agent does
  /// every frame looks the colliders over at most once a frame; a new destination always does.
  const dtNavMeshQuery* Query(bool fresh = false) {
    // While there is no query the frame check is bypassed, so ground that appears later in the
    // same frame is still found.
    if (fresh || Time::frameCount() != checkedFrame_ || !query_) {
      checkedFrame_ = Time::frameCount();
      const uint64_t signature = Signature();
      // Equal signatures keep the current mesh; only a difference, or the lack of a query, leads
      // to Build.
      if (signature != signature_ || !query_) {
        signature_ = signature;
        Build();
      }
    }
    return query_.get();
  }
  const dtQueryFilter& filter() const { return filter_; }

 private:
  /// Changes whenever a static collider appears, goes, moves or changes.
  uint64_t Signature() const {
    // Each walkable collider is folded in by xor and multiply, so the result depends on the order
    // in which the colliders are listed as well as on their values.
    uint64_t signature = 1469598103934665603ull;
    for (const Ref<Collider>& collider : world_.FindObjectsOfType<Collider>()) {
      if (!Walkable(*collider)) continue;
      signature = (signature ^ uint64_t(collider->GetInstanceID())) * 1099511628211ull;
      signature = (signature ^ collider->transform()->poseStamp()) * 1099511628211ull;
      // Extents catch a change of size. The weights tell the axes apart: extents (1, 2, 0) sum to
      // 7, while (2, 1, 0) sum to 5.
      const Bounds box = collider->bounds();
      signature =
          (signature ^ uint64_t(std::hash<float>()(box.extents.x + box.extents.y * 3 + box.extents.z * 7))) *
          1099511628211ull;
    }
    return signature;
  }

  // Leaves out triggers, bodies moved by physics and character controllers: they would otherwise
  // become part of the ground, and their movement would force rebuilds.
  static bool Walkable(const Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.isTrigger() && !collider.attachedRigidbody() &&
           !dynamic_cast<const CharacterController*>(&collider);
  }

  void Build() {
    // The query points into the mesh, so it goes first. From here each early return leaves query_
    // null, which callers read as nothing to walk on.
    query_.reset();
    mesh_.reset();
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    for (const Ref<Collider>& collider : world_.FindObjectsOfType<Collider>())
      if (Walkable(*collider)) collider->AppendTriangles(vertices, indices);
    if (indices.empty()) return;

    // The box starts inside out, so the first vertex sets both ends on each axis.
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-lo[0], -lo[1], -lo[2]};
    for (Vector3 v : vertices)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    rcConfig config{};
    // Cells start at 0.1 and double until the grid fits. A 300 by 300 scene would need 9 million
    // cells at 0.1, so it gets 0.2 and 2.25 million.
    config.cs = 0.1f;
    // Keep the grid within a few million cells, whatever the size of the scene.
    while ((hi[0] - lo[0]) * (hi[2] - lo[2]) / (config.cs * config.cs) > 4e6f) config.cs *= 2;
    config.ch = 0.05f;
    config.walkableSlopeAngle = kAgentSlope;
    // Recast takes these limits in cells. Height and radius round up to keep the clearance, and
    // climb rounds down so that no step is too high: 2.0 / 0.05 gives 40, 0.4 / 0.05 gives 8, and
    // a radius of 0.5 gives 5 cells of 0.1 or 3 of 0.2.
    config.walkableHeight = int(std::ceil(kAgentHeight / config.ch));
    config.walkableClimb = int(std::floor(kAgentClimb / config.ch));
    config.walkableRadius = int(std::ceil(kAgentRadius / config.cs));
    // Twelve world units turned into cells, 120 at the finest size, so the limit on edges stays
    // about the same when cells grow.
    config.maxEdgeLen = int(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region sizes are counted in cells, not world units: 64 cells cover 0.64 square units at a
    // cell size of 0.1, and four times that at 0.2.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Six is also the most vertices Detour accepts in a polygon; a larger value would make
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6 * config.cs;
    config.detailSampleMaxError = config.ch;
    std::copy(lo, lo + 3, config.bmin);
    std::copy(hi, hi + 3, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Recast reads bare float arrays, with vertex i at flat[3 * i]. The same array goes into the
    // cache key.
    std::vector<float> flat;
    flat.reserve(vertices.size() * 3);
    for (Vector3 v : vertices) flat.insert(flat.end(), {v.x, v.y, v.z});
    // The same colliders give the same mesh: a scene entered again takes the one built the first time.
    const std::string input = MeshInput(flat, indices, config.cs);
    // A hit skips all the Recast work below. Open copies the bytes, so the cached entry stays
    // usable for the next world.
    if (auto it = BuiltMeshes().find(input); it != BuiltMeshes().end()) return Open(it->second);
    const int triangles = int(indices.size() / 3);
    // Zero means not walkable. The marking step only raises triangles that qualify, so the rest
    // must already be zero.
    std::vector<unsigned char> areas(size_t(triangles), 0);

    // False turns off the context's logging and timers; failures are reported through the return
    // values instead.
    rcContext context(false);
    // Owns the intermediate Recast objects, so each return below frees them. They must outlive
    // dtCreateNavMeshData, whose parameters point into polys and detail.
    struct Parts {
      rcHeightfield* solid = rcAllocHeightfield();
      rcCompactHeightfield* compact = rcAllocCompactHeightfield();
      rcContourSet* contours = rcAllocContourSet();
      rcPolyMesh* polys = rcAllocPolyMesh();
      rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
      ~Parts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
      }
    } parts;
    const int vertexCount = int(vertices.size());
    bool built = rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin,
                                     config.bmax, config.cs, config.ch);
    if (built) {
      // Marks triangles whose normal is within 45 degrees of straight up. The normal follows the
      // winding, so a face wound downward stays unwalkable.
      rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, flat.data(), vertexCount, indices.data(),
                              triangles, areas.data());
      built = rcRasterizeTriangles(&context, flat.data(), vertexCount, indices.data(), areas.data(),
                                   triangles, *parts.solid, config.walkableClimb);
    }
    if (built) {
      // The order matters: the first filter can make low obstacles walkable again, and the two
      // after it then remove ledges and places without headroom.
      rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
      rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
      rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
      // Each stage reads what the one before it wrote, and the chain stops at the first failure.
      // Erosion comes before the regions, so the mesh keeps a radius away from walls and an agent
      // can be planned as a point.
      built = rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                        *parts.compact) &&
              rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) &&
              rcBuildDistanceField(&context, *parts.compact) &&
              rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
              rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen,
                              *parts.contours) &&
              rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys) &&
              rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                                    config.detailSampleMaxError, *parts.detail);
    }
    // A mesh without polygons is not an error, just a scene with no walkable ground, so only a
    // failed stage is logged.
    if (!built || parts.polys->npolys == 0) {
      if (!built) Debug::LogError("The navigation mesh could not be built from the scene's colliders");
      return;
    }
    // Flag 1 is what the filter set up in Open includes; a polygon with flag 0 is invisible to
    // snapping and planning.
    for (int i = 0; i < parts.polys->npolys; ++i)
      parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // Unlike the config above, these three are in world units, not cells.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = kAgentRadius;
    params.walkableClimb = kAgentClimb;
    std::copy(parts.polys->bmin, parts.polys->bmin + 3, params.bmin);
    std::copy(parts.polys->bmax, parts.polys->bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree lets Detour find the polygons in a search box without testing them all, which Snap
    // relies on for speed.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
      Debug::LogError("The navigation mesh could not be built from the scene's colliders");
      return;
    }
    // The bytes move into the cache and Detour's buffer is freed here. The reference stays valid
    // through Open, which does not touch the map.
    std::vector<unsigned char>& kept = BuiltMeshes()[input];
    kept.assign(data, data + size);
    dtFree(data);
    Open(kept);
  }

  /// The colliders' triangles and the grid's cell size, as bytes: what decides the mesh.
  static std::string MeshInput(const std::vector<float>& vertices, const std::vector<int>& indices,
                               float cell) {
    // The key holds the complete input rather than a hash, so two different scenes cannot be
    // confused by a collision. One triangle with three vertices takes 10 floats and 3 ints, 52
    // bytes with four-byte types.
    std::string bytes(sizeof(float) * (vertices.size() + 1) + sizeof(int) * indices.size(), '\0');
    char* at = bytes.data();
    // memcpy returns its destination, so adding the size just written gives the place for the next
    // block.
    at = static_cast<char*>(std::memcpy(at, &cell, sizeof cell)) + sizeof cell;
    at = static_cast<char*>(std::memcpy(at, vertices.data(), sizeof(float) * vertices.size())) +
         sizeof(float) * vertices.size();
    std::memcpy(at, indices.data(), sizeof(int) * indices.size());
    return bytes;
  }

  /// Meshes built in this process, by what they were built from; a few scenes' worth at most.
  static std::map<std::string, std::vector<unsigned char>>& BuiltMeshes() {
    static std::map<std::string, std::vector<unsigned char>> meshes;
    // The map is emptied as a whole on the next call after it passes 16 entries. That invalidates
    // references taken earlier, so none may be held across a call to this function.
    if (meshes.size() > 16) meshes.clear();
    return meshes;
  }

  /// Opens a mesh and its query on a copy of built mesh data.
  void Open(const std::vector<unsigned char>& built) {
    // The mesh takes ownership of its buffer through DT_TILE_FREE_DATA and frees it with dtFree.
    // It therefore needs its own dtAlloc copy, never the cached bytes.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(built.size()), DT_ALLOC_PERM));
    if (!data) return;
    std::memcpy(data, built.data(), built.size());
    mesh_.reset(dtAllocNavMesh());
    // On failure the mesh has not taken the buffer, so it is freed by hand.
    if (dtStatusFailed(mesh_->init(data, int(built.size()), DT_TILE_FREE_DATA))) {
      dtFree(data);
      mesh_.reset();
      return;
    }
    query_.reset(dtAllocNavMeshQuery());
    // 2048 is the number of search nodes. A search that runs out of them yields a partial path.
    if (dtStatusFailed(query_->init(mesh_.get(), 2048))) query_.reset();
    filter_.setIncludeFlags(1);
  }

  World& world_;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  // Declared after mesh_, so it is destroyed before the mesh it refers to.
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query_;
  dtQueryFilter filter_;
  uint64_t signature_ = 0;
  int checkedFrame_ = -1;
  // Not owned. OnDisable and ComponentDestroyed take agents out before their pointers go stale.
  std::vector<NavMeshAgent*> agents_;
};

const EngineSystemRegistration registration(110,
                                            [](World& world) { return std::make_unique<Navigation>(world); });

/// The nearest point of the mesh, within a few units around and above or below.
bool Snap(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 point, Vector3& snapped,
          dtPolyRef& polygon) {
  const float centre[3] = {point.x, point.y, point.z};
  // Half sizes: the search box reaches 2 units sideways and 4 up and down from the point.
  const float extents[3] = {2, 4, 2};
  float nearest[3];
  polygon = 0;
  // Detour reports success with a zero polygon when the box holds nothing, so both are tested. On
  // false, snapped is left unwritten.
  if (dtStatusFailed(query.findNearestPoly(centre, extents, &filter, &polygon, nearest)) || !polygon)
    return false;
  snapped = {nearest[0], nearest[1], nearest[2]};
  return true;
}

}  // namespace

void NavMeshAgent::OnEnable() {
  Navigation::Get().Join(this);
  // position_ is the point on the ground, and the transform sits baseOffset above it. Warp and
  // Advance add the offset back when they write the transform.
  position_ = transform()->position() - Vector3(0, baseOffset, 0);
  if (const dtNavMeshQuery* query = Navigation::Get().Query(true)) {
    Vector3 snapped;
    dtPolyRef polygon;
    // With no mesh nearby the agent keeps its raw position and is still registered.
    if (Snap(*query, Navigation::Get().filter(), position_, snapped, polygon)) position_ = snapped;
  }
}

void NavMeshAgent::OnDisable() {
  // Does not use Get, which would throw if an agent is disabled when no navigation system exists.
  if (Navigation* navigation = World::current().system<Navigation>()) navigation->Leave(this);
}

// A non-finite target is refused and leaves the current path alone. Any other target drops the old
// path first, so a later failure leaves the agent without one. True can also mean a partial path
// that stops short of the target.
bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!IsFinite(target)) return false;
  destination_ = target;
  hasPath_ = false;
  corners_.clear();
  const dtNavMeshQuery* query = Navigation::Get().Query(true);
  if (!query) return false;
  Vector3 snapped;
  dtPolyRef polygon;
  if (!Snap(*query, Navigation::Get().filter(), target, snapped, polygon)) return false;
  destination_ = snapped;
  return Replan();
}

bool NavMeshAgent::Replan() {
  corners_.clear();
  const dtNavMeshQuery* query = Navigation::Get().Query();
  if (!query) return hasPath_ = false;
  const dtQueryFilter& filter = Navigation::Get().filter();
  Vector3 start, end;
  dtPolyRef startPolygon, endPolygon;
  // Both ends are snapped again, because position_ may have been set off the mesh and the mesh may
  // have been rebuilt, which makes old polygon references useless.
  if (!Snap(*query, filter, position_, start, startPolygon) ||
      !Snap(*query, filter, destination_, end, endPolygon))
    return hasPath_ = false;
  dtPolyRef path[kMaxPolys];
  int count = 0;
  const float from[3] = {start.x, start.y, start.z}, to[3] = {end.x, end.y, end.z};
  if (dtStatusFailed(query->findPath(startPolygon, endPolygon, from, to, &filter, path, &count, kMaxPolys)) ||
      !count)
    return hasPath_ = false;
  // A partial path ends at the reachable point nearest the destination.
  float last[3] = {to[0], to[1], to[2]};
  if (path[count - 1] != endPolygon) query->closestPointOnPoly(path[count - 1], to, last, nullptr);
  float points[kMaxCorners * 3];
  int corners = 0;
  // Pulls the polygon corridor tight into the few points where the route bends.
  query->findStraightPath(from, last, path, count, points, nullptr, nullptr, &corners, kMaxCorners);
  // Point 0 is the start, where the agent already stands, so it is skipped: start, bend and end
  // leave two corners.
  for (int i = 1; i < corners; ++i) corners_.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
  return hasPath_ = true;
}

// The velocity is not touched here; Advance zeroes it on its next run because there is no path.
void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  corners_.clear();
}

float NavMeshAgent::remainingDistance() const {
  // Infinity keeps a missing path from looking like an arrival when compared with a stopping
  // distance.
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  float distance = 0;
  Vector3 from = position_;
  // Sums the legs along the route, not the direct line: from (0, 0, 0) through (3, 0, 0) to (3, 0,
  // 4) it is 3 + 4 = 7. With no corners left it is 0.
  for (Vector3 corner : corners_) {
    distance += Vector3::Distance(from, corner);
    from = corner;
  }
  return distance;
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
  if (!IsFinite(position)) return;
  position_ = position;
  // The corners were planned from the old position, so a path is planned again to the same
  // destination.
  if (hasPath_) Replan();
}

Vector3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped || corners_.empty()) return Vector3::zero;
  const float remaining = remainingDistance();
  // Also guarantees that the difference under the square root below is positive.
  if (remaining <= stoppingDistance) return Vector3::zero;
  Vector3 toCorner = corners_.front() - position_;
  const float length = toCorner.magnitude();
  if (length < 1e-5f) return Vector3::zero;
  // With acceleration 8, one unit left and no stopping distance, the braking limit is sqrt(2 * 8 *
  // 1) = 4, so a speed of 6 is cut to 4.
  float wanted = speed;
  // Braking from v takes v²/2a: arrive at rest.
  if (autoBraking && acceleration > 0)
    wanted = std::min(wanted, std::sqrt(2 * acceleration * (remaining - stoppingDistance)));
  return toCorner / length * wanted;
}

// All checks come before the first change, so a refused warp leaves position, velocity and path as
// they were.
bool NavMeshAgent::Warp(Vector3 position) {
  const dtNavMeshQuery* query = Navigation::Get().Query(true);
  if (!query || !IsFinite(position)) return false;
  Vector3 snapped;
  dtPolyRef polygon;
  if (!Snap(*query, Navigation::Get().filter(), position, snapped, polygon)) return false;
  position_ = snapped;
  velocity_ = Vector3::zero;
  ResetPath();
  if (updatePosition) transform()->SetPosition(position_ + Vector3(0, baseOffset, 0));
  return true;
}

void NavMeshAgent::Advance(float dt) {
  if (!hasPath_) {
    velocity_ = Vector3::zero;
    return;
  }
  // A frame without elapsed time keeps the velocity, so movement resumes at the same speed.
  if (dt <= 0) return;
  const Vector3 wanted = desiredVelocity();
  // The velocity turns and grows by at most acceleration * dt: with 8 and 0.25 s it changes by up
  // to 2 units per second.
  velocity_ = Vector3::MoveTowards(velocity_, wanted, acceleration * dt);
  Vector3 step = velocity_ * dt;
  // Never step past the corner it is heading for.
  if (!corners_.empty()) {
    // Overshooting would cut across the bend or swing back and forth around the end. A step of 0.5
    // with 0.2 left to the corner is shortened to 0.2.
    const float toCorner = Vector3::Distance(position_, corners_.front());
    if (step.magnitude() > toCorner) step = step.normalized() * toCorner;
  }
  const Vector3 next = position_ + step;
  const dtNavMeshQuery* query = Navigation::Get().Query();
  if (query) {
    Vector3 start;
    dtPolyRef polygon;
    if (Snap(*query, Navigation::Get().filter(), position_, start, polygon)) {
      const float from[3] = {start.x, start.y, start.z}, to[3] = {next.x, next.y, next.z};
      float result[3];
      dtPolyRef visited[16];
      int count = 0;
      // Slides along the mesh border instead of leaving it. The height of the result is not taken
      // from the surface, so it is looked up on the last polygon visited, and kept as it is if
      // that lookup fails.
      query->moveAlongSurface(polygon, from, to, &Navigation::Get().filter(), result, visited, &count, 16);
      float height = result[1];
      if (count > 0 && dtStatusSucceed(query->getPolyHeight(visited[count - 1], result, &height)))
        result[1] = height;
      position_ = {result[0], result[1], result[2]};
    } else {
      // Too far from the mesh to snap, the agent moves straight ahead.
      position_ = next;
    }
  }
  // A loop, since one step can reach several corners lying close together. After the last one the
  // path still counts as present, and desiredVelocity returns zero.
  while (!corners_.empty() && Vector3::Distance(position_, corners_.front()) < 1e-3f)
    corners_.erase(corners_.begin());
  // With updatePosition off, only position_ advances and the transform stays where it is.
  if (updatePosition) transform()->SetPosition(position_ + Vector3(0, baseOffset, 0));
  if (updateRotation) {
    // Only the horizontal part turns the agent, so slopes do not tilt it. Below a speed of about
    // 0.001 there is no usable direction, and the rotation is kept.
    const Vector3 flat(velocity_.x, 0, velocity_.z);
    if (flat.sqrMagnitude() > 1e-6f)
      transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(),
                                                         Quaternion::LookRotation(flat), angularSpeed * dt));
  }
}

}  // namespace engine

COMPONENT(engine::NavMeshAgent,
          FIELDS(speed, angularSpeed, acceleration, stoppingDistance, autoBraking, baseOffset, updatePosition,
                 updateRotation, isStopped),
          PROPERTIES((destination, destination, SetDestinationProperty), (velocity, velocity, SetVelocity),
                     (nextPosition, nextPosition, SetNextPosition), (desiredVelocity, desiredVelocity),
                     (hasPath, hasPath), (pathPending, pathPending), (remainingDistance, remainingDistance)),
          OPERATIONS(SetDestination, ResetPath, Warp));
