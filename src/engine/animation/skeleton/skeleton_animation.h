#pragma once
// SkeletonAnimation: the component that carries a cut-out skeleton and its AnimationState, advances
// them every frame, with or without a display, and tells listeners of the animations' events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/detail/animated.h"
#include "engine/animation/skeleton/animation_state.h"

namespace engine {

class SpriteRenderer;

/// Its attachments are drawn by sprite renderers on child objects of one child named "Attachments", which
/// it makes and poses each frame: later slots a little nearer the camera, so that they draw over earlier
/// ones.
class SkeletonAnimation : public detail::Animated {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  Ref<skeletal::SkeletonData> skeletonData() const { return data_; }
  void SetSkeletonData(Ref<skeletal::SkeletonData> data);
  /// The skin shown from the start; empty for the default skin.
  std::string initialSkinName;
  /// Whether the animation named by `animationName` loops.
  bool loop = false;
  /// Multiplies the AnimationState's own time scale.
  float timeScale = 1;
  /// The drawing order of all its attachments among other renderers.
  int sortingOrder = 0;

  /// What track 0 plays; empty for nothing. Writing another name plays it there (with `loop`); writing
  /// the name that plays changes nothing; writing nothing clears the track.
  std::string animationName() const;
  void SetAnimationName(std::string_view name);

  /// Made before any script starts (and whenever first asked for); unset without skeleton data.
  Ref<skeletal::Skeleton> skeleton() const;
  Ref<skeletal::AnimationState> state() const;

  /// Every shown attachment of the current pose, placed in the scene, in drawing order.
  void GetQuads(std::vector<skeletal::AttachmentQuad>& out) const;

  void Awake();
  void OnEnable();
  void OnDisable();
  void OnDestroy();
  void Advance(float deltaTime) override;

 private:
  struct Part {
    Ref<GameObject> object;
    Ref<SpriteRenderer> renderer;
  };

  void EnsureBuilt() const;
  void Build();
  void ShowParts();

  Ref<skeletal::SkeletonData> data_;
  std::string startingAnimation_;
  std::unique_ptr<skeletal::Skeleton> skeleton_;
  std::unique_ptr<skeletal::AnimationState> state_;
  Ref<GameObject> partsRoot_;
  std::vector<Part> parts_;  ///< by slot
  bool built_ = false;
};

}  // namespace engine
