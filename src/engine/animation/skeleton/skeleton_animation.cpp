#include "engine/animation/skeleton/skeleton_animation.h"

#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/platform/debug.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetSkeletonData(Ref<skeletal::SkeletonData> data) {
  data_ = data;
  built_ = false;
  state_.reset();
  skeleton_.reset();
}

void SkeletonAnimation::EnsureBuilt() const {
  if (!built_) const_cast<SkeletonAnimation*>(this)->Build();
}

void SkeletonAnimation::Build() {
  built_ = true;
  const skeletal::SkeletonData* data = data_.Get();
  if (!data) return;
  skeleton_ = std::make_unique<skeletal::Skeleton>(data);
  state_ = std::make_unique<skeletal::AnimationState>(data);
  // Bad names in a scene are the scene's fault: they are logged, and the skeleton still stands.
  try {
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation_.empty()) state_->SetAnimation(0, startingAnimation_, loop);
  } catch (const ScriptError& error) {
    Debug::LogError("The skeleton of \"" + name() + "\": " + error.what());
  }
  // The first pose shows at once; its events fire as the first frame plays it.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

std::string SkeletonAnimation::animationName() const {
  if (!state_) return startingAnimation_;
  Ref<skeletal::TrackEntry> current = state_->GetCurrent(0);
  return current ? current->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
  startingAnimation_ = name;
  if (!built_ || !state_) return;
  if (name.empty()) return state_->ClearTrack(0);
  Ref<skeletal::TrackEntry> current = state_->GetCurrent(0);
  if (current && current->animationName() == name) return;
  state_->SetAnimation(0, name, loop);
}

Ref<skeletal::Skeleton> SkeletonAnimation::skeleton() const {
  EnsureBuilt();
  return Ref<skeletal::Skeleton>(skeleton_.get());
}

Ref<skeletal::AnimationState> SkeletonAnimation::state() const {
  EnsureBuilt();
  return Ref<skeletal::AnimationState>(state_.get());
}

void SkeletonAnimation::GetQuads(std::vector<skeletal::AttachmentQuad>& out) const {
  EnsureBuilt();
  if (skeleton_) skeleton_->GetQuads(transform()->localToWorldMatrix(), out);
}

void SkeletonAnimation::Awake() { EnsureBuilt(); }

void SkeletonAnimation::OnEnable() { JoinAnimation(); }

void SkeletonAnimation::OnDisable() { LeaveAnimation(); }

void SkeletonAnimation::Advance(float deltaTime) {
  EnsureBuilt();
  if (!state_) return;
  state_->Update(deltaTime * timeScale);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  state_->FireEvents();
}

}  // namespace engine

COMPONENT(engine::SkeletonAnimation,
          PROPERTIES((skeletonData, skeletonData, SetSkeletonData),
                     (animationName, animationName, SetAnimationName)),
          FIELDS(initialSkinName, loop, timeScale));
