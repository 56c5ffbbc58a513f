#pragma once
// A clip bound to one animated object: each keyed field found on its object and written by name.

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/detail/timeline.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Component;
class GameObject;
struct FieldInfo;
}  // namespace engine

namespace engine::detail {

class ClipBinding {
 public:
  ClipBinding(const AnimationClip* clip, GameObject* root);

  const AnimationClip* clip() const { return clip_; }
  /// Writes every keyed field at clip time `time`. The root's own position is left out when `skipRoot`:
  /// root motion then moves the object instead.
  void Sample(float time, bool skipRoot);
  /// Where the root-position keys put the root after `playTime` seconds of play, counting the travel of
  /// every whole loop, in the root's own space.
  Vector3 RootTravel(double playTime, float length, Playback playback) const;

 private:
  /// One field of one component, with the curves that key it (the whole of it, or some of its parts).
  struct Property {
    std::string path, typeName;
    const FieldInfo* field = nullptr;
    ClipCurve::Kind kind = ClipCurve::Kind::Float;  ///< of the whole field
    std::vector<const ClipCurve*> curves;
    bool root = false;
    bool partial = false;  ///< some curves key only parts: the rest of the field is read first
    Ref<Component> component;
    bool missingReported = false;
    // The last value written and what reading it back gave: when the field still reads the same, the
    // parts not keyed here are taken from what was written (a rotation read back as Euler angles can
    // come back as other, equal angles).
    Value written, readBack;
    bool hasWritten = false;
  };

  bool Resolve(Property& property);
  Vector3 RootPositionAt(float time) const;

  const AnimationClip* clip_;
  Ref<GameObject> root_;
  std::vector<Property> properties_;
  std::vector<const ClipCurve*> rootCurves_;
};

}  // namespace engine::detail
