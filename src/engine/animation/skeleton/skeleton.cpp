/*
 * Keeps the live pose of a character: local values per bone, the matrices worked out from them,
 * and what each slot shows. Bones and slots stand in the same order as in the skeleton data, so an
 * index found there is used directly here. UpdateWorldTransform has to run after local values or
 * flips change, because LocalToWorld, worldRotation and GetQuads read the stored matrices and do
 * not refresh them.
 */
#include "engine/animation/skeleton/skeleton.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/math/mathf.h"

namespace engine::skeletal {

// ---- Bone and Slot -----------------------------------------------------------------------------------

Bone::Bone(const BoneData* data, Bone* parent) : data_(data), parent_(parent) { SetName(data->name); }

// (a, c) is where the bone's x axis points, so its angle is the rotation; flips and the parents'
// scales are included.
float Bone::worldRotation() const { return std::atan2(c_, a_) * Mathf::Rad2Deg; }

Vector2 Bone::LocalToWorld(Vector2 local) const {
  return Vector2(a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_);
}

Slot::Slot(const SlotData* data, Bone* bone) : data_(data), bone_(bone) { SetName(data->name); }

// ---- Skeleton ----------------------------------------------------------------------------------------

Skeleton::Skeleton(const SkeletonData* data) : data_(data), skin_(&data->defaultSkin()) {
  SetName(data->name());
  // A bone takes its parent from the bones already made, so the data must list parents before
  // children. The vector holds pointers, so the parent addresses stay good while it grows.
  for (const BoneData& bone : data->bones())
    bones_.push_back(std::unique_ptr<Bone>(
        new Bone(&bone, bone.parent >= 0 ? bones_[size_t(bone.parent)].get() : nullptr)));
  for (const SlotData& slot : data->slots())
    slots_.push_back(std::unique_ptr<Slot>(new Slot(&slot, bones_[size_t(slot.bone)].get())));
  SetToSetupPose();
  UpdateWorldTransform();
}

Skeleton::~Skeleton() = default;

void Skeleton::SetSkin(std::string_view name) {
  const SkinData* skin = data_->FindSkin(name);
  if (!skin) throw ArgumentException("Skin not found: " + std::string(name));
  // Slots store attachment names, not attachments, so the new skin takes effect the next time
  // AttachmentOf looks a name up.
  skin_ = skin;
}

const std::string& Skeleton::skinName() const { return skin_->name; }

const AttachmentData* Skeleton::AttachmentOf(const Slot& slot) const {
  if (slot.attachment_.empty()) return nullptr;
  // A slot does not store its index; it is the distance of its data from the start of the data's
  // slot array. This holds only for slots made from the same skeleton data.
  const int index = int(&slot.data() - data_->slots().data());
  if (const AttachmentData* found = skin_->Find(index, slot.attachment_)) return found;
  return data_->defaultSkin().Find(index, slot.attachment_);
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int index = data_->FindSlot(slotName);
  if (index < 0) throw ArgumentException("Slot not found: " + std::string(slotName));
  Slot& slot = *slots_[size_t(index)];
  // An empty name skips the check and hides the slot. Any other name must be in the current or the
  // default skin, the same two places AttachmentOf looks, and throws before the slot changes.
  if (!attachmentName.empty() && !skin_->Find(index, attachmentName) &&
      !data_->defaultSkin().Find(index, attachmentName))
    throw ArgumentException("Attachment not found: " + std::string(attachmentName) +
                            ", for slot: " + std::string(slotName));
  slot.attachment_ = attachmentName;
}

Ref<Bone> Skeleton::FindBone(std::string_view name) const {
  const int index = data_->FindBone(name);
  return index < 0 ? Ref<Bone>() : Ref<Bone>(bones_[size_t(index)].get());
}

Ref<Slot> Skeleton::FindSlot(std::string_view name) const {
  const int index = data_->FindSlot(name);
  return index < 0 ? Ref<Slot>() : Ref<Slot>(slots_[size_t(index)].get());
}

Ref<Bone> Skeleton::BoneAt(int index) const {
  return index < 0 || index >= int(bones_.size()) ? Ref<Bone>() : Ref<Bone>(bones_[size_t(index)].get());
}

Ref<Slot> Skeleton::SlotAt(int index) const {
  return index < 0 || index >= int(slots_.size()) ? Ref<Slot>() : Ref<Slot>(slots_[size_t(index)].get());
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// Resets local values only; the matrices keep the old pose until UpdateWorldTransform runs.
void Skeleton::SetBonesToSetupPose() {
  for (const auto& bone : bones_) {
    const BoneData& data = *bone->data_;
    bone->x = data.x;
    bone->y = data.y;
    bone->rotation = data.rotation;
    bone->scaleX = data.scaleX;
    bone->scaleY = data.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (const auto& slot : slots_) {
    slot->color = slot->data_->color;
    slot->attachment_ = slot->data_->attachment;
  }
}

void Skeleton::UpdateWorldTransform() {
  // One pass is enough because parents come first: a parent's matrix is already this frame's when
  // its children read it.
  for (const auto& bone : bones_) {
    const float radians = bone->rotation * Mathf::Deg2Rad;
    const float cos = std::cos(radians), sin = std::sin(radians);
    // The local matrix is the rotation times the scale. Rotation 90 with scaleX 2 gives la = 0 and
    // lc = 2: the x axis points up, twice as long.
    const float la = cos * bone->scaleX, lb = -sin * bone->scaleY;
    const float lc = sin * bone->scaleX, ld = cos * bone->scaleY;
    if (const Bone* parent = bone->parent_) {
      bone->a_ = parent->a_ * la + parent->b_ * lc;
      bone->b_ = parent->a_ * lb + parent->b_ * ld;
      bone->c_ = parent->c_ * la + parent->d_ * lc;
      bone->d_ = parent->c_ * lb + parent->d_ * ld;
      // The bone's position is given in the parent's axes, so the parent's turn and scale move it
      // too.
      bone->worldX_ = parent->a_ * bone->x + parent->b_ * bone->y + parent->worldX_;
      bone->worldY_ = parent->c_ * bone->x + parent->d_ * bone->y + parent->worldY_;
    } else {
      // Flips are applied only to bones without a parent, and the others inherit them through the
      // multiplication above; applied to each bone, they would cancel out at every second level.
      // With flipX a root at x = 3 lands at -3.
      const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
      bone->a_ = fx * la;
      bone->b_ = fx * lb;
      bone->c_ = fy * lc;
      bone->d_ = fy * ld;
      bone->worldX_ = fx * bone->x;
      bone->worldY_ = fy * bone->y;
    }
  }
}

// Quads are appended and `out` is not cleared, so a caller that reuses the vector has to empty it
// first.
void Skeleton::GetQuads(const Matrix4x4& objectToWorld, std::vector<AttachmentQuad>& out) const {
  for (const auto& slot : slots_) {
    const AttachmentData* attachment = AttachmentOf(*slot);
    if (!attachment) continue;
    AttachmentQuad& quad = out.emplace_back();
    quad.attachment = attachment;
    quad.color = color * slot->color * attachment->color;
    const float radians = attachment->rotation * Mathf::Deg2Rad;
    const float cos = std::cos(radians), sin = std::sin(radians);
    // Half sizes, since the corners are laid out around the attachment's centre: width 100 with
    // scaleX 0.5 reaches 25 to each side.
    const float hw = attachment->width * attachment->scaleX / 2,
                hh = attachment->height * attachment->scaleY / 2;
    const Vector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
      // The corner is turned and moved within the bone first, then carried by the bone into
      // skeleton space, and last into the scene at z = 0.
      const Vector2 local(attachment->x + cos * corners[i].x - sin * corners[i].y,
                          attachment->y + sin * corners[i].x + cos * corners[i].y);
      const Vector2 inSkeleton = slot->bone_->LocalToWorld(local);
      quad.corners[i] = objectToWorld.MultiplyPoint3x4(Vector3(inSkeleton.x, inSkeleton.y, 0));
    }
  }
}

}  // namespace engine::skeletal
