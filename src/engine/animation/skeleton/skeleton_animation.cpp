/*
 * Drives a skeleton and its animation state as a component and shows the pose through child
 * objects with one sprite per slot. The skeleton is built on first use from the data, the starting
 * skin and the starting animation, and built again after the data is replaced. Each Advance steps
 * the state, poses the bones, lets a ragdoll change them, places the sprites and then fires
 * events. Without data there is neither skeleton nor state, so the methods check for that before
 * using them.
 */
#include "engine/animation/skeleton/skeleton_animation.h"

#include "engine/animation/skeleton/skeleton_ragdoll2d.h"

#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/object_api.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/platform/debug.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// How much nearer the camera each slot's part stands than the one before it.
constexpr float kSlotDepth = 0.001f;
constexpr const char* kPartsName = "Attachments";
}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetSkeletonData(Ref<skeletal::SkeletonData> data) {
  data_ = data;
  // Nothing is built here; the next call that needs the skeleton does it through EnsureBuilt.
  built_ = false;
  state_.reset();
  skeleton_.reset();
}

// Const because the getters call it: the skeleton is built by whichever of them asks first, hence
// the cast.
void SkeletonAnimation::EnsureBuilt() const {
  if (!built_) const_cast<SkeletonAnimation*>(this)->Build();
}

void SkeletonAnimation::Build() {
  // Set before the data is checked, so a component without data does not try to build again on
  // each call.
  built_ = true;
  // A clone brings the parts of its original along; it makes its own.
  if (Ref<Transform> copied = transform()->Find(kPartsName)) Destroy(copied->gameObject());
  Destroy(partsRoot_);
  partsRoot_.Reset();
  parts_.clear();
  const skeletal::SkeletonData* data = data_.Get();
  if (!data) return;
  skeleton_ = std::make_unique<skeletal::Skeleton>(data);
  state_ = std::make_unique<skeletal::AnimationState>(data);
  // Bad names in a scene are the scene's fault: they are logged, and the skeleton still stands.
  try {
    // An unknown skin throws before the next line, so the starting animation is then not set
    // either and the setup pose shows.
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation_.empty()) state_->SetAnimation(0, startingAnimation_, loop);
  } catch (const ScriptError& error) {
    Debug::LogError("The skeleton of \"" + name() + "\": " + error.what());
  }
  // The first pose shows at once; its events fire as the first frame plays it.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  ShowParts();
}

void SkeletonAnimation::ShowParts() {
  if (gameObject()->isPrefabAsset()) return;  // a prefab's skeleton is only read from
  // parts_[i] belongs to slot i, and this index also decides the depth below.
  parts_.resize(size_t(skeleton_->slotCount()));
  for (size_t i = 0; i < parts_.size(); ++i) {
    Part& part = parts_[i];
    const skeletal::Slot& slot = *skeleton_->SlotAt(int(i));
    const skeletal::AttachmentData* attachment = skeleton_->AttachmentOf(slot);
    // A slot with nothing to show only has its renderer switched off; the object is kept and used
    // again when an attachment returns.
    if (!attachment || !attachment->picture) {
      if (part.renderer) part.renderer->SetEnabled(false);
      continue;
    }
    // Objects are made the first time their slot shows something, and the common root with the
    // first of them.
    if (!part.renderer) {
      if (!partsRoot_) {
        partsRoot_ = GameObject::Create(kPartsName);
        partsRoot_->transform()->SetParent(transform(), false);
      }
      if (!part.object) {
        part.object = GameObject::Create(slot.name());
        part.object->transform()->SetParent(partsRoot_->transform(), false);
      }
      part.renderer = part.object->AddComponent<SpriteRenderer>();
    }
    // Layer, colour and sorting order are copied on every call, so changes made on this component
    // or the skeleton reach the parts with the next frame.
    part.object->SetLayer(gameObject()->layer());
    part.renderer->SetEnabled(true);
    part.renderer->SetSprite(attachment->picture);
    part.renderer->SetColor(skeleton_->color * slot.color * attachment->color);
    part.renderer->SetSortingOrder(sortingOrder);

    // Sprite space to skeleton space: the bone's transform after the attachment's place, turn and size.
    const skeletal::Bone& bone = *slot.bone();
    const Bounds picture = attachment->picture->bounds();
    // Scales the sprite from its own size to the attachment's: width 100 with scaleX 0.5 over a
    // sprite 2 wide gives 25. A picture without extent gets 0 instead of a division by zero.
    const float kx = picture.size().x > 0 ? attachment->width * attachment->scaleX / picture.size().x : 0;
    const float ky = picture.size().y > 0 ? attachment->height * attachment->scaleY / picture.size().y : 0;
    const float radians = attachment->rotation * Mathf::Deg2Rad;
    const float cos = std::cos(radians), sin = std::sin(radians);
    const float p00 = cos * kx, p01 = -sin * ky, p10 = sin * kx, p11 = cos * ky;
    // The centre of the picture need not be its origin. Taking away the turned and scaled centre
    // puts that centre, not the origin, on the attachment's position.
    const float tx = attachment->x - (p00 * picture.center.x + p01 * picture.center.y);
    const float ty = attachment->y - (p10 * picture.center.x + p11 * picture.center.y);
    const float m00 = bone.a() * p00 + bone.b() * p10, m01 = bone.a() * p01 + bone.b() * p11;
    const float m10 = bone.c() * p00 + bone.d() * p10, m11 = bone.c() * p01 + bone.d() * p11;
    const Vector2 at = bone.LocalToWorld(Vector2(tx, ty));
    // A pose without skew is a turn and two scales; a mirror shows as a negative y scale.
    const float scaleX = std::sqrt(m00 * m00 + m10 * m10);
    // The determinant divided by the x length gives the y scale with its sign: for the matrix [2
    // 0; 0 -3] it is -6 / 2 = -3. A zero x scale gives 0, as there is nothing to divide by.
    const float scaleY = scaleX > 0 ? (m00 * m11 - m01 * m10) / scaleX : 0;
    Transform& placed = *part.object->transform();
    // All parts share one sorting order, so the slot order is carried by z: slot 5 stands at
    // -0.005.
    placed.SetLocalPosition(Vector3(at.x, at.y, -kSlotDepth * float(i)));
    placed.SetLocalRotation(Quaternion::Euler(0, 0, std::atan2(m10, m00) * Mathf::Rad2Deg));
    placed.SetLocalScale(Vector3(scaleX, scaleY, 1));
  }
}

std::string SkeletonAnimation::animationName() const {
  // Until the skeleton is built this is the name it will start with; afterwards it is what track 0
  // plays, or empty when nothing does.
  if (!state_) return startingAnimation_;
  Ref<skeletal::TrackEntry> current = state_->GetCurrent(0);
  return current ? current->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
  // Stored in every case, so a name set before the build is picked up by Build.
  startingAnimation_ = name;
  if (!built_ || !state_) return;
  if (name.empty()) return state_->ClearTrack(0);
  Ref<skeletal::TrackEntry> current = state_->GetCurrent(0);
  // Setting the name that already plays does not restart it, so a script may assign it every
  // frame. A changed `loop` is not passed on in that case either.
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
  // Without data nothing is appended to `out`.
  if (skeleton_) skeleton_->GetQuads(transform()->localToWorldMatrix(), out);
}

void SkeletonAnimation::Awake() { EnsureBuilt(); }

void SkeletonAnimation::OnEnable() { JoinAnimation(); }

void SkeletonAnimation::OnDisable() { LeaveAnimation(); }

void SkeletonAnimation::OnDestroy() { Destroy(partsRoot_); }

void SkeletonAnimation::Advance(float deltaTime) {
  EnsureBuilt();
  if (!state_) return;
  // Three time scales multiply: this component's, the state's and each entry's. With 2, 0.5 and 1
  // an entry plays at normal speed.
  state_->Update(deltaTime * timeScale);
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
  // The ragdoll comes after the animated pose has its matrices and before the sprites read them;
  // earlier, UpdateWorldTransform would overwrite any matrices it sets.
  if (Ref<SkeletonRagdoll2D> ragdoll = GetComponent<SkeletonRagdoll2D>()) ragdoll->PoseBones(*skeleton_);
  ShowParts();
  // Events come last, so listeners see this frame's finished pose; an animation they set shows
  // from the next Advance on.
  state_->FireEvents();
}

}  // namespace engine

// The two properties have setters because assigning them does more than store a value: one drops
// the built skeleton, the other changes track 0. Of the plain fields, initialSkinName is read in
// Build, and `loop` when an animation is set.
COMPONENT(engine::SkeletonAnimation,
          PROPERTIES((skeletonData, skeletonData, SetSkeletonData),
                     (animationName, animationName, SetAnimationName)),
          FIELDS(initialSkinName, loop, timeScale, sortingOrder));
