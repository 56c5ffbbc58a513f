#pragma once
// Skeleton: the posed bones and slots of one cut-out character. Bone "world" space is the space of the
// object that carries the skeleton; its Transform then places it in the scene.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/skeleton_data.h"
#include "engine/core/ref.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine::skeletal {

class Skeleton;

class Bone : public Object {
 public:
  const BoneData& data() const { return *data_; }
  Ref<Bone> parent() const { return Ref<Bone>(parent_); }

  // The local pose of this frame: the setup pose with what the tracks key.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  float worldX() const { return worldX_; }
  float worldY() const { return worldY_; }
  /// The bone's axes in skeleton space: world = [a b; c d] · local + (worldX, worldY).
  float a() const { return a_; }
  float b() const { return b_; }
  float c() const { return c_; }
  float d() const { return d_; }
  /// Degrees of the bone's x axis in skeleton space.
  float worldRotation() const;
  Vector2 LocalToWorld(Vector2 local) const;

 private:
  friend class Skeleton;
  Bone(const BoneData* data, Bone* parent);
  const BoneData* data_;
  Bone* parent_;
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

class Slot : public Object {
 public:
  const SlotData& data() const { return *data_; }
  Ref<Bone> bone() const { return Ref<Bone>(bone_); }
  /// Multiplies the attachment's colour, alpha included; scripts and colour keys write it.
  Color color = Color::white;
  /// The name of the attachment shown; empty for none.
  const std::string& attachmentName() const { return attachment_; }

 private:
  friend class Skeleton;
  friend class AnimationState;
  Slot(const SlotData* data, Bone* bone);
  const SlotData* data_;
  Bone* bone_;
  std::string attachment_;
};

/// One attachment placed in the scene: corners counter-clockwise from the sprite's bottom left.
struct AttachmentQuad {
  const AttachmentData* attachment = nullptr;
  Vector3 corners[4];
  Color color = Color::white;
};

class Skeleton : public Object {
 public:
  explicit Skeleton(const SkeletonData* data);
  ~Skeleton() override;

  const SkeletonData& data() const { return *data_; }
  /// Mirrors the whole skeleton horizontally (or vertically) about its origin.
  bool flipX = false, flipY = false;
  /// Multiplies every slot's colour.
  Color color = Color::white;

  /// Shows a skin's attachments in place of the current skin's, by name; what is not in it comes from
  /// the default skin. Setting a skin again, or another, keeps every slot's attachment, colour and pose.
  void SetSkin(std::string_view name);
  const std::string& skinName() const;
  /// Shows the attachment of that name on the slot; none, empty or null hides the slot's attachment.
  void SetAttachment(std::string_view slotName, std::string_view attachmentName);
  void SetAttachment(std::string_view slotName, std::nullptr_t) {
    SetAttachment(slotName, std::string_view());
  }
  /// The attachment the slot shows through the current skin, or none.
  const AttachmentData* AttachmentOf(const Slot& slot) const;

  /// Unset when there is none.
  Ref<Bone> FindBone(std::string_view name) const;
  Ref<Slot> FindSlot(std::string_view name) const;
  Ref<Bone> rootBone() const { return Ref<Bone>(bones_.front().get()); }
  int boneCount() const { return int(bones_.size()); }
  Ref<Bone> BoneAt(int index) const;
  /// Slots in drawing order.
  int slotCount() const { return int(slots_.size()); }
  Ref<Slot> SlotAt(int index) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  /// Works out every bone's world transform from the local poses, parents first.
  void UpdateWorldTransform();
  /// Every shown attachment in drawing order, placed in the scene by `objectToWorld`.
  void GetQuads(const Matrix4x4& objectToWorld, std::vector<AttachmentQuad>& out) const;

 private:
  friend class AnimationState;
  const SkeletonData* data_;
  const SkinData* skin_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace engine::skeletal
