#pragma once
// NavMeshAgent: a walker that plans its way across the navigation mesh built from the scene's colliders.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
struct Binding;

/// Setting a destination plans at once, to the nearest point of the mesh. With `updatePosition` the agent
/// walks its path and moves its transform; without it, it only plans and steers (`desiredVelocity`)
/// from where it is told it stands (`nextPosition`). It moves nothing without a path.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  /// Degrees a second while turning to face where it walks.
  float angularSpeed = 120;
  float acceleration = 8;
  /// It stops this far from the destination.
  float stoppingDistance = 0;
  /// Slows down to arrive at the destination rather than overshoot it.
  bool autoBraking = true;
  /// How far the transform stands above the mesh.
  float baseOffset = 0;
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;

  Vector3 destination() const { return destination_; }
  void SetDestinationProperty(Vector3 target) { SetDestination(target); }
  /// Plans the path now; false when no mesh is near the agent or the target.
  bool SetDestination(Vector3 target);
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  /// Along the path from where the agent stands to its end; infinite without a path.
  float remainingDistance() const;
  /// The corners of the path still ahead, from where the agent stands.
  std::vector<Vector3> pathCorners() const { return corners_; }

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  /// Where the agent stands on the mesh; writing it moves the simulated agent, not the transform.
  Vector3 nextPosition() const { return position_; }
  void SetNextPosition(Vector3 position);
  /// The velocity the agent would like: towards the next corner at up to `speed`.
  Vector3 desiredVelocity() const;
  /// Puts the agent at a point of the mesh at once, dropping its path.
  bool Warp(Vector3 position);

  void OnEnable();
  void OnDisable();

  // For the navigation system: one frame of walking.
  void Advance(float deltaTime);

 private:
  friend Binding<NavMeshAgent>;
  /// Plans again from where the agent stands; false when it is off the mesh.
  bool Replan();

  Vector3 destination_ = Vector3::zero;
  Vector3 position_ = Vector3::zero;
  Vector3 velocity_ = Vector3::zero;
  std::vector<Vector3> corners_;
  bool hasPath_ = false;
};

}  // namespace engine
