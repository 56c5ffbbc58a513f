#pragma once
// SkeletonRagdoll2D: when it is enabled, the skeleton of its object's SkeletonAnimation becomes planar
// bodies, one a bone, built from the pose it has at that moment and joined by hinges; from then on the
// bodies pose those bones, and the animations only the others. Disabling it takes the bodies away.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
namespace skeletal {
class Skeleton;
}

class SkeletonRagdoll2D : public Behaviour {
 public:
  /// The bone whose body is the ragdoll's root; the bodies go from it down. Empty for the skeleton's root.
  std::string startingBoneName;
  /// Across each bone; along it, a body is as long as its bone.
  float thickness = 0.125f;
  /// Degrees each hinge turns either way from the pose it was built in.
  float rotationLimit = 20;
  float rootMass = 20;
  /// Each bone's body weighs its parent's times this.
  float massFalloffFactor = 0.4f;

  bool isActive() const { return !bodies_.empty(); }
  /// The starting bone's body; unset while the ragdoll is off.
  Ref<Rigidbody2D> rootRigidbody() const;

  void OnEnable();
  void OnDisable();
  void OnDestroy();

  /// Puts the bones that have bodies where the bodies are (for the skeleton component, after each pose).
  void PoseBones(skeletal::Skeleton& skeleton) const;

 private:
  struct Body {
    int bone;
    Ref<GameObject> object;
    Ref<Rigidbody2D> rigidbody;
  };
  void Build();
  void TakeDown();

  Ref<GameObject> root_;
  std::vector<Body> bodies_;  ///< parents before children
};

}  // namespace engine
