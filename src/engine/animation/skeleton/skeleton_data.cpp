/*
 * Turns a parsed skeleton document into a SkeletonData and registers the loader that does so for
 * asset files. FromData works in one pass whose order matters: bones first, then slots that name
 * bones, skins that name slots, events, and finally animations, which name bones, slots and
 * events. Names become indices as they are read, so a reference can only resolve to something
 * already stored. The helpers above it check shapes and throw an error from the offending node,
 * and ReadAttachment also loads the sprites.
 */
#include "engine/animation/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/detail/data_values.h"
#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/platform/document.h"

namespace engine::skeletal {

namespace {

// Rejects misspelt keys instead of ignoring them, and lists the allowed ones in the message. An
// empty map passes, since required keys are checked by the callers; a node that is not a map
// throws before its entries are looked at.
void CheckKeys(const DataNode& node, std::initializer_list<std::string_view> allowed, const char* what) {
  if (node.kind != DataNode::Kind::Map) throw node.Error(std::string(what) + " is a map");
  for (const auto& [key, item] : node.entries)
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string list;
      for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      throw item.Error("unknown key " + key + " (" + what + " has " + list + ")");
    }
}

// A missing key yields the fallback unchecked, while a value that is present must be finite:
// infinity or NaN would otherwise spread through every transform computed from it.
float Number(const DataNode& map, std::string_view key, float fallback) {
  const DataNode* node = map.Find(key);
  if (!node) return fallback;
  const float value = node->AsFloat();
  if (!std::isfinite(value)) throw node->Error(std::string(key) + " is a finite number");
  return value;
}

Color ColorOf(const DataNode& node) {
  // Starting from ones leaves alpha opaque when the node gives only red, green and blue.
  float c[4] = {1, 1, 1, 1};
  detail::ReadNumbers(node, c, 4, 3);
  return Color(c[0], c[1], c[2], c[3]);
}

// A key written with no value counts as an empty map. The empty result is static because the
// function returns a reference, which must outlive the call.
const std::vector<std::pair<std::string, DataNode>>& Entries(const DataNode& node, const char* what) {
  static const std::vector<std::pair<std::string, DataNode>> none;
  if (node.IsNull()) return none;
  if (node.kind != DataNode::Kind::Map) throw node.Error(std::string(what) + " is a map");
  return node.entries;
}

// The counterpart of Entries for lists: null reads as an empty list, and any other kind that is
// not a sequence throws.
const std::vector<DataNode>& Items(const DataNode& node, const char* what) {
  static const std::vector<DataNode> none;
  if (node.IsNull()) return none;
  if (node.kind != DataNode::Kind::Sequence) throw node.Error(std::string(what) + " is a list");
  return node.items;
}

Ease EaseNamed(const DataNode& node) {
  const std::string& name = node.AsString();
  if (name == "linear") return Ease::Linear;
  if (name == "step") return Ease::Step;
  if (name == "in") return Ease::In;
  if (name == "out") return Ease::Out;
  if (name == "inOut") return Ease::InOut;
  throw node.Error("unknown ease " + name + " (linear, step, in, out or inOut)");
}

/// A key is [time, value], [time, value, ease] or {time, value, ease}; `read` takes the value node.
template <class Read>
float ReadTimed(const DataNode& node, Ease* ease, Read&& read) {
  // The three pointers stay null unless one of the accepted forms fills them, so a single test
  // below catches a list of the wrong length, a scalar, and a map without time or value.
  const DataNode *time = nullptr, *value = nullptr, *easeNode = nullptr;
  if (node.kind == DataNode::Kind::Sequence && (node.items.size() == 2 || node.items.size() == 3)) {
    time = &node.items[0];
    value = &node.items[1];
    if (node.items.size() == 3) easeNode = &node.items[2];
  } else if (node.kind == DataNode::Kind::Map) {
    CheckKeys(node, {"time", "value", "ease"}, "a key");
    time = node.Find("time");
    value = node.Find("value");
    easeNode = node.Find("ease");
  }
  if (!time || !value) throw node.Error("a key is [time, value] or [time, value, ease]");
  // The negated finiteness test comes with the sign test because NaN compares false with 0 and
  // would slip past `at < 0` alone, then break the ordering that the later sort relies on.
  const float at = time->AsFloat();
  if (!std::isfinite(at) || at < 0) throw time->Error("a key's time is 0 or more");
  read(*value);
  // A caller whose keys cannot ease, such as attachment keys, passes a null `ease`; an ease in the
  // file is then an error and is not dropped silently. Without one in the file, `*ease` keeps the
  // default the caller gave it.
  if (easeNode) {
    if (!ease) throw easeNode->Error("these keys do not ease");
    *ease = EaseNamed(*easeNode);
  }
  return at;
}

// `count` is the number of values in a key: 1 for an angle, 2 for a position or scale, 4 for a
// colour. A colour may omit alpha, which is preset to 1; the pairs must be complete. The result is
// never empty and is sorted by time, so callers may take `back()` as the latest key.
std::vector<AnimationKey> ReadKeys(const DataNode& node, int count, const char* what) {
  std::vector<AnimationKey> keys;
  for (const DataNode& item : Items(node, what)) {
    AnimationKey key;
    key.time = ReadTimed(item, &key.ease, [&](const DataNode& value) {
      if (count == 1)
        key.value[0] = value.AsFloat();
      else if (count == 4)
        key.value = {1, 1, 1, 1}, detail::ReadNumbers(value, key.value.data(), 4, 3);
      else
        detail::ReadNumbers(value, key.value.data(), count, count);
    });
    keys.push_back(key);
  }
  if (keys.empty()) throw node.Error(std::string(what) + " has at least one key");
  // The file may list keys in any order. Stability keeps keys with equal times in file order, so
  // two keys at 0.5 stay as written and can form a sudden jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  return keys;
}

AttachmentData ReadAttachment(const std::string& name, const DataNode& node) {
  CheckKeys(node, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"},
            "an attachment");
  AttachmentData attachment;
  attachment.name = name;
  // Fallback size: one unit square without a sprite, replaced by the picture's own bounds with
  // one. A file that gives only a width of 3 for a 2 by 1 picture thus gets 3 by 1; the
  // proportions are not kept.
  Vector2 size(1, 1);
  if (const DataNode* sprite = node.Find("sprite")) {
    attachment.sprite = sprite->AsString();
    std::string error;
    // Asking for typeid(Sprite) is what makes the static_cast below valid. A picture that cannot
    // be loaded fails the whole skeleton, with the error placed at the sprite's line.
    Object* picture = World::current().LoadAsset(attachment.sprite, typeid(Sprite), &error);
    if (!picture) throw sprite->Error(error);
    attachment.picture = Ref<Sprite>(static_cast<Sprite*>(picture));
    const Vector3 own = attachment.picture->bounds().size();
    size = Vector2(own.x, own.y);
  }
  attachment.x = Number(node, "x", 0);
  attachment.y = Number(node, "y", 0);
  attachment.rotation = Number(node, "rotation", 0);
  attachment.scaleX = Number(node, "scaleX", 1);
  attachment.scaleY = Number(node, "scaleY", 1);
  attachment.width = Number(node, "width", size.x);
  attachment.height = Number(node, "height", size.y);
  if (const DataNode* color = node.Find("color")) attachment.color = ColorOf(*color);
  return attachment;
}

}  // namespace

// Looks in this skin alone; falling back to the default skin is up to the caller. A slot out of
// range gives null just as an unknown name does, so -1 from FindSlot may be passed straight in.
// The pointer refers into `slots` and lasts only as long as that vector is unchanged.
const AttachmentData* SkinData::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || size_t(slot) >= slots.size()) return nullptr;
  for (const AttachmentData& data : slots[size_t(slot)])
    if (data.name == attachment) return &data;
  return nullptr;
}

// A linear search that gives -1 for an unknown name. FromData also calls it while bones_ is still
// growing, where it sees only the bones read so far.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkinData& skin : skins_)
    if (skin.name == name) return &skin;
  return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const AnimationData& animation : animations_)
    if (animation.name == name) return &animation;
  return nullptr;
}

// The result is built in a unique_ptr, so a throw at any point frees the partial skeleton and the
// caller never receives one half read.
std::unique_ptr<SkeletonData> SkeletonData::FromData(const DataNode& root) {
  CheckKeys(root, {"name", "bones", "slots", "skins", "events", "animations"}, "a skeleton");
  auto data = std::make_unique<SkeletonData>();
  if (const DataNode* name = root.Find("name")) data->SetName(name->AsString());

  const DataNode* bones = root.Find("bones");
  // Items has confirmed here that the node is a sequence, which is why the loop can use `items`
  // directly. An absent, null or empty list is refused, so a loaded skeleton has at least bone 0,
  // its root.
  if (!bones || Items(*bones, "bones").empty()) throw root.Error("a skeleton has a list of bones");
  for (const DataNode& node : bones->items) {
    CheckKeys(node, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, "a bone");
    BoneData bone;
    const DataNode* name = node.Find("name");
    if (!name) throw node.Error("a bone has a name");
    bone.name = name->AsString();
    // Tested before the bone is stored, or it would find itself. Names must be unique because
    // parents, slots and timelines refer to bones by name.
    if (data->FindBone(bone.name) >= 0) throw name->Error("a second bone named " + bone.name);
    if (const DataNode* parent = node.Find("parent")) {
      // Only bones already stored can be found, so a parent's index is always lower than its
      // child's. That rules out cycles and a bone that is its own parent, and lets code walk the
      // list once from front to back with each parent handled first.
      bone.parent = data->FindBone(parent->AsString());
      if (bone.parent < 0) throw parent->Error("the parent " + parent->AsString() + " is not listed before");
    } else if (!data->bones_.empty()) {
      throw node.Error("only the first bone, the root, has no parent");
    }
    bone.x = Number(node, "x", 0);
    bone.y = Number(node, "y", 0);
    bone.rotation = Number(node, "rotation", 0);
    bone.scaleX = Number(node, "scaleX", 1);
    bone.scaleY = Number(node, "scaleY", 1);
    bone.length = Number(node, "length", 0);
    data->bones_.push_back(bone);
  }

  if (const DataNode* slots = root.Find("slots"))
    for (const DataNode& node : Items(*slots, "slots")) {
      CheckKeys(node, {"name", "bone", "attachment", "color"}, "a slot");
      SlotData slot;
      const DataNode* name = node.Find("name");
      const DataNode* bone = node.Find("bone");
      if (!name || !bone) throw node.Error("a slot has a name and a bone");
      slot.name = name->AsString();
      if (data->FindSlot(slot.name) >= 0) throw name->Error("a second slot named " + slot.name);
      slot.bone = data->FindBone(bone->AsString());
      if (slot.bone < 0) throw bone->Error("no bone " + bone->AsString());
      // An absent or null attachment leaves the name empty, which means that the slot shows
      // nothing at setup. Whether a given name exists is checked only after the skins are read.
      if (const DataNode* attachment = node.Find("attachment"); attachment && !attachment->IsNull())
        slot.attachment = attachment->AsString();
      if (const DataNode* color = node.Find("color")) slot.color = ColorOf(*color);
      data->slots_.push_back(slot);
    }

  // The default skin is stored first even when the file has no skins, because defaultSkin()
  // returns the front element. Each skin gets one list per slot, so the slots must be complete by
  // now.
  data->skins_.push_back({"default", std::vector<std::vector<AttachmentData>>(data->slots_.size())});
  if (const DataNode* skins = root.Find("skins"))
    for (const auto& [skinName, skinNode] : Entries(*skins, "skins")) {
      // The pointer is looked up anew for each skin, because emplace_back may move the vector's
      // elements. A skin called "default" fills the entry made above instead of adding another.
      SkinData* skin = skinName == "default" ? &data->skins_.front() : nullptr;
      if (!skin) {
        if (data->FindSkin(skinName)) throw skinNode.Error("a second skin named " + skinName);
        skin = &data->skins_.emplace_back();
        skin->name = skinName;
        skin->slots.resize(data->slots_.size());
      }
      for (const auto& [slotName, slotNode] : Entries(skinNode, "a skin")) {
        const int slot = data->FindSlot(slotName);
        if (slot < 0) throw slotNode.Error("no slot " + slotName);
        for (const auto& [attachmentName, attachmentNode] : Entries(slotNode, "a skin's slot"))
          skin->slots[size_t(slot)].push_back(ReadAttachment(attachmentName, attachmentNode));
      }
    }
  // The attachment may come from any skin, not only the default one, so this has to wait until all
  // skins are in. With skins "default" and "red", a slot showing a hat that only "red" has is
  // accepted.
  for (size_t s = 0; s < data->slots_.size(); ++s) {
    const std::string& shown = data->slots_[s].attachment;
    if (shown.empty()) continue;
    bool found = false;
    for (const SkinData& skin : data->skins_) found = found || skin.Find(int(s), shown);
    if (!found)
      throw root.Error("the slot " + data->slots_[s].name + " shows " + shown + ", which no skin has");
  }

  if (const DataNode* events = root.Find("events"))
    for (const auto& [name, node] : Entries(*events, "events")) {
      EventData event;
      event.name = name;
      // An event may be declared by name alone and then keeps the zero and empty defaults; the
      // values given here are in turn the defaults for the keys that fire it.
      if (!node.IsNull()) {
        CheckKeys(node, {"int", "float", "string"}, "an event");
        if (const DataNode* value = node.Find("int")) event.intValue = value->AsInt();
        event.floatValue = Number(node, "float", 0);
        if (const DataNode* value = node.Find("string")) event.stringValue = value->AsString();
      }
      data->events_.push_back(event);
    }

  if (const DataNode* animations = root.Find("animations"))
    for (const auto& [name, node] : Entries(*animations, "animations")) {
      CheckKeys(node, {"bones", "slots", "events", "duration"}, "an animation");
      AnimationData animation;
      animation.name = name;
      // Collects the latest key time over bone, slot and event keys, and becomes the duration if
      // the file gives none.
      float last = 0;
      if (const DataNode* bonesNode = node.Find("bones"))
        for (const auto& [boneName, timelines] : Entries(*bonesNode, "an animation's bones")) {
          const int bone = data->FindBone(boneName);
          if (bone < 0) throw timelines.Error("no bone " + boneName);
          CheckKeys(timelines, {"rotate", "translate", "scale"}, "a bone's timelines");
          for (const auto& [kind, keys] : timelines.entries) {
            BoneTimeline timeline;
            timeline.bone = bone;
            // CheckKeys has let through only three names, so whatever is neither rotate nor
            // translate must be scale. A new kind has to be added in both places.
            timeline.kind = kind == "rotate"      ? BoneTimeline::Kind::Rotate
                            : kind == "translate" ? BoneTimeline::Kind::Translate
                                                  : BoneTimeline::Kind::Scale;
            timeline.keys = ReadKeys(keys, kind == "rotate" ? 1 : 2, kind.c_str());
            last = std::max(last, timeline.keys.back().time);
            animation.bones.push_back(std::move(timeline));
          }
        }
      if (const DataNode* slotsNode = node.Find("slots"))
        for (const auto& [slotName, timelines] : Entries(*slotsNode, "an animation's slots")) {
          SlotTimeline timeline;
          timeline.slot = data->FindSlot(slotName);
          if (timeline.slot < 0) throw timelines.Error("no slot " + slotName);
          CheckKeys(timelines, {"attachment", "color"}, "a slot's timelines");
          if (const DataNode* keys = timelines.Find("attachment")) {
            for (const DataNode& item : Items(*keys, "attachment")) {
              AttachmentKey key;
              // The null `ease` forbids easing, as an attachment switches at once. A null value
              // leaves the name empty, which hides the attachment from that time on. Names are not
              // checked against the skins here.
              key.time = ReadTimed(item, nullptr, [&](const DataNode& value) {
                if (!value.IsNull()) key.name = value.AsString();
              });
              timeline.attachments.push_back(key);
              last = std::max(last, key.time);
            }
            // Sorted here because these keys do not go through ReadKeys; `last` was therefore
            // updated key by key and not from the final one. An empty list is accepted.
            std::stable_sort(timeline.attachments.begin(), timeline.attachments.end(),
                             [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
          }
          if (const DataNode* keys = timelines.Find("color")) {
            timeline.colors = ReadKeys(*keys, 4, "color");
            last = std::max(last, timeline.colors.back().time);
          }
          animation.slots.push_back(std::move(timeline));
        }
      if (const DataNode* eventsNode = node.Find("events"))
        for (const DataNode& item : Items(*eventsNode, "an animation's events")) {
          CheckKeys(item, {"time", "name", "int", "float", "string"}, "an animation's event");
          const DataNode* time = item.Find("time");
          const DataNode* eventName = item.Find("name");
          if (!time || !eventName) throw item.Error("an event has a time and a name");
          EventKey key;
          key.time = time->AsFloat();
          if (!std::isfinite(key.time) || key.time < 0) throw time->Error("an event's time is 0 or more");
          // The event is stored as an index into events_, and -1 marks a name that was not found.
          key.event = -1;
          for (size_t e = 0; e < data->events_.size(); ++e)
            if (data->events_[e].name == eventName->AsString()) key.event = int(e);
          if (key.event < 0)
            throw eventName->Error("no event " + eventName->AsString() + " in the skeleton's events");
          const EventData& event = data->events_[size_t(key.event)];
          // Each value falls back on its own to the event's declaration: with int 5 and float 0.5
          // declared, a key that gives only int 7 fires with 7 and 0.5.
          key.intValue = item.Find("int") ? item.Find("int")->AsInt() : event.intValue;
          key.floatValue = Number(item, "float", event.floatValue);
          key.stringValue = item.Find("string") ? item.Find("string")->AsString() : event.stringValue;
          animation.events.push_back(key);
          last = std::max(last, key.time);
        }
      std::stable_sort(animation.events.begin(), animation.events.end(),
                       [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
      // A parallel array, so eventTimes[i] belongs to events[i]. It must be filled after the sort,
      // or the two would disagree.
      for (const EventKey& key : animation.events) animation.eventTimes.push_back(key.time);
      // With bone keys up to 0.5 and an event at 0.8, the default is 0.8. A written duration wins
      // even if it is shorter than the last key; an animation without keys gets 0, which is
      // allowed.
      animation.duration = Number(node, "duration", last);
      if (animation.duration < 0) throw node.Error("a duration is 0 or more");
      data->animations_.push_back(std::move(animation));
    }
  return data;
}

}  // namespace engine::skeletal

namespace {

// Constructed during static initialization, so it stands before main runs. An object at namespace
// scope is enough; nothing has to refer to it.
const engine::AssetLoaderRegistration skeletonLoader(
    typeid(engine::skeletal::SkeletonData), {".skeleton.yaml", ".yaml"},
    [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<engine::Object> {
      auto data = engine::skeletal::SkeletonData::FromData(engine::ParseDataFile(file, path));
      // The name in the file has priority; only a skeleton without one is named after its path.
      if (data->name().empty()) data->SetName(engine::detail::AssetNameOf(path, ".skeleton.yaml"));
      return data;
    });

}  // namespace

COMPONENT(engine::skeletal::SkeletonData);
