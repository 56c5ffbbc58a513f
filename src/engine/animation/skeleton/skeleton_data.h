#pragma once
// SkeletonData: a cut-out character's bones, slots, skins of sprite attachments, events and animations.
// A skeleton is a data file under data/animation/ (NAME.skeleton.yaml; docs/animation.md gives the format).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/keys.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/platform/document_fwd.h"
#include "engine/render/sprite.h"

namespace engine::skeletal {

/// A bone's setup pose, relative to its parent: units, degrees counter-clockwise, factors.
struct BoneData {
  std::string name;
  int parent = -1;  ///< always listed before its children
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;  ///< along its x axis; a ragdoll makes its body this long
};

/// A place on a bone that shows one attachment at a time; slots draw in their order.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  ///< shown at setup; empty for none
  Color color = Color::white;
};

/// A sprite placed on a slot's bone: its centre, turn and size in the bone's space.
struct AttachmentData {
  std::string name;
  std::string sprite;   ///< the picture's path under data/; empty for an attachment that shows nothing
  Ref<Sprite> picture;  ///< read with the skeleton
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 1, height = 1;  ///< units; the picture's own size unless the file gives one
  Color color = Color::white;
};

/// Attachments by slot and name. A skeleton looks an attachment up in its skin, then in the default one.
struct SkinData {
  std::string name;
  std::vector<std::vector<AttachmentData>> slots;  ///< by slot index
  const AttachmentData* Find(int slot, std::string_view attachment) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct BoneTimeline {
  enum class Kind { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  /// Rotate keys add degrees to the setup angle, translate keys add to the setup position and scale
  /// keys multiply the setup scale.
  std::vector<AnimationKey> keys;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  ///< empty hides the slot's attachment
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachments;  ///< sorted by time
  std::vector<AnimationKey> colors;        ///< sorted by time
};

/// An event keyed in an animation, with the values it fires with.
struct EventKey {
  float time = 0;
  int event = 0;  ///< index into the skeleton's events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  ///< sorted by time
  std::vector<float> eventTimes;
};

class SkeletonData : public Object {
 public:
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkinData>& skins() const { return skins_; }
  const std::vector<EventData>& events() const { return events_; }
  const std::vector<AnimationData>& animations() const { return animations_; }

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  const SkinData& defaultSkin() const { return skins_.front(); }
  const AnimationData* FindAnimation(std::string_view name) const;

  /// Reads a skeleton and its pictures; a fault throws a DataError with the file and line.
  static std::unique_ptr<SkeletonData> FromData(const DataNode& root);

 private:
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<SkinData> skins_;  ///< the first is the default skin
  std::vector<EventData> events_;
  std::vector<AnimationData> animations_;
};

}  // namespace engine::skeletal
