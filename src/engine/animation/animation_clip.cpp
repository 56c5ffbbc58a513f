/*
 * Turns a data document into an animation clip and samples its curves. FromData walks the
 * top-level map and hands each curve and event to a reader, which checks it against the type
 * registry and throws an error tied to the offending node, so bad data fails on loading rather
 * than during play. Keys and events are then in time order, which sampling and event lookup rely
 * on. The loader registered at the end connects this to clip files.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/animation/detail/data_values.h"
#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/math.h"
#include "engine/platform/document.h"

namespace engine {

namespace {

// The value type must match exactly. Doubles share the Float kind, so their keyed values have
// float precision.
ClipCurve::Kind KindOfField(const FieldInfo& field, const DataNode& at) {
  const std::type_index type = field.valueType;
  if (type == typeid(float) || type == typeid(double)) return ClipCurve::Kind::Float;
  if (type == typeid(int)) return ClipCurve::Kind::Int;
  if (type == typeid(bool)) return ClipCurve::Kind::Bool;
  if (type == typeid(Vector2)) return ClipCurve::Kind::Vector2;
  if (type == typeid(Vector3)) return ClipCurve::Kind::Vector3;
  if (type == typeid(Vector4)) return ClipCurve::Kind::Vector4;
  if (type == typeid(Color)) return ClipCurve::Kind::Color;
  if (type == typeid(Quaternion)) return ClipCurve::Kind::Rotation;
  throw at.Error("the field " + field.name + " holds values that cannot be keyed");
}

// The kind's count limits the search: "g" on a Color gives 1, while "z" on a Vector2 gives -1
// because only x and y are tried.
int ComponentIndex(ClipCurve::Kind kind, char letter) {
  const char* letters = kind == ClipCurve::Kind::Color ? "rgba" : "xyzw";
  const int count = ClipCurve::CountOf(kind);
  for (int i = 0; i < count; ++i)
    if (letters[i] == letter) return i;
  return -1;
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

/// Parses "Child/Path:Type.field" or "Type.field.y".
void ReadProperty(const DataNode& node, ClipCurve& curve) {
  // "Arm/Hand:Type.field.y" splits into the path "Arm/Hand", the type "Type", the field "field"
  // and the part "y". If the field is a Vector3, the component is 1 and the curve becomes a Float
  // curve.
  const std::string& text = node.AsString();
  std::string rest = text;
  // Splitting at the last colon lets the path itself contain colons.
  if (size_t colon = text.rfind(':'); colon != std::string::npos) {
    curve.path = text.substr(0, colon);
    rest = text.substr(colon + 1);
  }
  const size_t dot = rest.find('.');
  if (dot == std::string::npos) throw node.Error("a keyed property reads Type.field, found " + text);
  curve.typeName = rest.substr(0, dot);
  std::string field = rest.substr(dot + 1);
  std::string part;
  if (size_t second = field.find('.'); second != std::string::npos) {
    part = field.substr(second + 1);
    field = field.substr(0, second);
  }
  curve.fieldName = field;
  const TypeInfo* type = TypeRegistry::instance().Find(curve.typeName);
  if (!type || type->kind != TypeInfo::Kind::Component)
    throw node.Error("unknown component " + curve.typeName);
  const FieldInfo* info = type->FindField(field);
  if (!info) throw node.Error(curve.typeName + " has no field " + field);
  if (info->readOnly) throw node.Error(curve.typeName + "." + field + " cannot be written");
  curve.kind = KindOfField(*info, node);
  if (!part.empty()) {
    // A part is a single letter, so a longer one becomes -1 and is refused. Rotations have no
    // parts, since their keys are written as three angles but stored as a quaternion.
    curve.component = part.size() == 1 ? ComponentIndex(curve.kind, part[0]) : -1;
    if (curve.component < 0 || curve.kind == ClipCurve::Kind::Rotation)
      throw node.Error(curve.typeName + "." + field + " has no part " + part);
    // From here on each key holds one number. This must follow the component lookup, which needs
    // the field's full kind.
    curve.kind = ClipCurve::Kind::Float;
  }
}

// The curve's kind decides the layout of the four floats, and Evaluate unpacks them in the same
// order, so a change here needs its match there.
void ReadKeyValue(const DataNode& node, ClipCurve& curve, AnimationKey& key) {
  float* v = key.value.data();
  switch (curve.kind) {
    case ClipCurve::Kind::Float:
      v[0] = node.AsFloat();
      break;
    case ClipCurve::Kind::Int:
      v[0] = float(node.AsInt());
      break;
    case ClipCurve::Kind::Bool:
      v[0] = node.AsBool() ? 1.0f : 0.0f;
      break;
    case ClipCurve::Kind::Vector2:
      detail::ReadNumbers(node, v, 2, 2);
      break;
    case ClipCurve::Kind::Vector3:
      detail::ReadNumbers(node, v, 3, 3);
      break;
    case ClipCurve::Kind::Vector4:
      detail::ReadNumbers(node, v, 4, 4);
      break;
    case ClipCurve::Kind::Color:
      // Alpha starts at 1 so that a color given as three numbers is opaque.
      v[3] = 1;
      detail::ReadNumbers(node, v, 4, 3);
      break;
    case ClipCurve::Kind::Rotation: {
      // Euler angles are converted once, on loading, so that Evaluate can interpolate between
      // quaternions.
      float euler[3];
      detail::ReadNumbers(node, euler, 3, 3);
      const Quaternion q = Quaternion::Euler(euler[0], euler[1], euler[2]);
      key.value = {q.x, q.y, q.z, q.w};
      break;
    }
  }
}

/// A key is [time, value], [time, value, ease] or {time, value, ease}.
AnimationKey ReadKey(const DataNode& node, ClipCurve& curve) {
  AnimationKey key;
  const DataNode *time = nullptr, *value = nullptr, *ease = nullptr;
  if (node.kind == DataNode::Kind::Sequence && (node.items.size() == 2 || node.items.size() == 3)) {
    time = &node.items[0];
    value = &node.items[1];
    if (node.items.size() == 3) ease = &node.items[2];
  } else if (node.kind == DataNode::Kind::Map) {
    for (const auto& [name, item] : node.entries) {
      if (name == "time")
        time = &item;
      else if (name == "value")
        value = &item;
      else if (name == "ease")
        ease = &item;
      else
        throw item.Error("unknown key " + name + " (a key has time, value and ease)");
    }
  }
  // Both forms end up in the same pointers, so this one check also catches a map that lacks its
  // time or value.
  if (!time || !value) throw node.Error("a key is [time, value] or [time, value, ease]");
  key.time = time->AsFloat();
  // A NaN time would break the ordering that the sort in ReadCurve depends on.
  if (!std::isfinite(key.time)) throw time->Error("a key's time is a finite number");
  ReadKeyValue(*value, curve, key);
  if (ease) key.ease = EaseNamed(*ease);
  // This replaces even an ease named in the file, so whole numbers and flags hold until the next
  // key: with 1 at 0 s and 3 at 1 s, the value at 0.5 s is 1, not 2.
  if (curve.kind == ClipCurve::Kind::Int || curve.kind == ClipCurve::Kind::Bool) key.ease = Ease::Step;
  return key;
}

ClipCurve ReadCurve(const DataNode& node) {
  if (node.kind != DataNode::Kind::Map) throw node.Error("a curve is a map with property and keys");
  ClipCurve curve;
  const DataNode* property = node.Find("property");
  const DataNode* keys = node.Find("keys");
  for (const auto& [name, item] : node.entries)
    if (name != "property" && name != "keys")
      throw item.Error("unknown key " + name + " (a curve has property and keys)");
  if (!property) throw node.Error("a curve names its property");
  // The property is read before the keys, whatever their order in the file, because it sets the
  // kind by which key values are parsed.
  ReadProperty(*property, curve);
  // Evaluate and FromData take the first or last key without checking, so a curve is never left
  // empty here.
  if (!keys || keys->kind != DataNode::Kind::Sequence || keys->items.empty())
    throw node.Error("a curve has a list of keys");
  for (const DataNode& key : keys->items) curve.keys.push_back(ReadKey(key, curve));
  // Keys at the same time keep their order in the file, which a stable sort guarantees.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  return curve;
}

ClipEvent ReadEvent(const DataNode& node) {
  if (node.kind != DataNode::Kind::Map) throw node.Error("an event is a map with time and call");
  ClipEvent event;
  // Stays false both when the time is absent and when it is not finite, so one check after the
  // loop covers the two cases.
  bool timed = false;
  for (const auto& [name, item] : node.entries) {
    if (name == "time") {
      event.time = item.AsFloat();
      timed = std::isfinite(event.time);
    } else if (name == "call") {
      event.functionName = item.AsString();
    } else if (name == "arg") {
      event.argument = detail::ValueOfNode(item);
    } else {
      throw item.Error("unknown key " + name + " (an event has time, call and arg)");
    }
  }
  if (!timed) throw node.Error("an event has a finite time");
  if (event.functionName.empty() || event.functionName.find('.') != std::string::npos)
    throw node.Error("an event calls an operation by its name");
  return event;
}

WrapMode WrapModeNamed(const DataNode& node) {
  const std::string& name = node.AsString();
  if (name == "Default") return WrapMode::Default;
  if (name == "Once") return WrapMode::Once;
  if (name == "Loop") return WrapMode::Loop;
  if (name == "PingPong") return WrapMode::PingPong;
  if (name == "ClampForever") return WrapMode::ClampForever;
  throw node.Error("unknown wrap mode " + name + " (Once, Loop, PingPong or ClampForever)");
}

}  // namespace

int ClipCurve::CountOf(Kind kind) {
  switch (kind) {
    case Kind::Float:
    case Kind::Int:
    case Kind::Bool:
      return 1;
    case Kind::Vector2:
      return 2;
    case Kind::Vector3:
      return 3;
    case Kind::Vector4:
    case Kind::Color:
    case Kind::Rotation:
      return 4;
  }
  return 1;
}

// Rotations are handled apart because they need spherical interpolation; the other kinds go
// through EvaluateKeys as plain numbers. The keys must be sorted and not empty.
Value ClipCurve::Evaluate(float time) const {
  if (kind == Kind::Rotation) {
    const size_t i = KeyIndexAt(keys, time);
    const auto q = [](const AnimationKey& key) {
      return Quaternion(key.value[0], key.value[1], key.value[2], key.value[3]);
    };
    // Outside the keyed range the nearest end key holds, which also covers a curve with a single
    // key.
    if (time <= keys.front().time || i + 1 >= keys.size()) return q(keys[time <= keys.front().time ? 0 : i]);
    const AnimationKey& from = keys[i];
    const AnimationKey& to = keys[i + 1];
    // With keys at 1 and 3, a time of 1.5 gives (1.5 - 1) / 2 = 0.25 before easing. Two keys at
    // one time have no span, and the later one is taken instead of dividing by zero.
    const float span = to.time - from.time;
    return Quaternion::Slerp(q(from), q(to),
                             ApplyEase(from.ease, span > 0 ? (time - from.time) / span : 1.0f));
  }
  const std::array<float, 4> v = EvaluateKeys(keys, time, CountOf(kind));
  switch (kind) {
    case Kind::Float:
      return v[0];
    case Kind::Int:
      return Mathf::ToInt(v[0]);
    case Kind::Bool:
      return v[0] != 0.0f;
    case Kind::Vector2:
      return Vector2(v[0], v[1]);
    case Kind::Vector3:
      return Vector3(v[0], v[1], v[2]);
    case Kind::Vector4:
      return Vector4(v[0], v[1], v[2], v[3]);
    case Kind::Color:
      return Color(v[0], v[1], v[2], v[3]);
    case Kind::Rotation:
      break;
  }
  return Value();
}

std::unique_ptr<AnimationClip> AnimationClip::FromData(const DataNode& root) {
  if (root.kind != DataNode::Kind::Map) throw root.Error("a clip is a map of curves and events");
  auto clip = std::make_unique<AnimationClip>();
  // Only remembered during the walk, so that a length in the file overrides the computed one
  // wherever it stands in the map.
  const DataNode* length = nullptr;
  for (const auto& [name, node] : root.entries) {
    if (name == "name") {
      clip->SetName(node.AsString());
    } else if (name == "length") {
      length = &node;
    } else if (name == "frameRate") {
      clip->frameRate_ = node.AsFloat();
      // The negated comparison refuses NaN as well as 0 and negative rates.
      if (!(clip->frameRate_ > 0) || !std::isfinite(clip->frameRate_))
        throw node.Error("a frame rate is above 0");
    } else if (name == "wrapMode") {
      clip->wrapMode_ = WrapModeNamed(node);
    } else if (name == "curves") {
      // A key with nothing after it is null and counts as an empty list.
      if (node.kind != DataNode::Kind::Sequence && !node.IsNull()) throw node.Error("curves is a list");
      for (const DataNode& item : node.items) clip->curves_.push_back(ReadCurve(item));
    } else if (name == "events") {
      if (node.kind != DataNode::Kind::Sequence && !node.IsNull()) throw node.Error("events is a list");
      for (const DataNode& item : node.items) clip->events_.push_back(ReadEvent(item));
    } else {
      throw node.Error("unknown key " + name +
                       " (a clip has name, length, frameRate, wrapMode, curves, events)");
    }
  }
  // Sorting comes before eventTimes_ is filled, so index i there and in events_ means the same
  // event; Animation::Advance relies on that.
  std::stable_sort(clip->events_.begin(), clip->events_.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  // Starting at 0 keeps the length from going negative. A last key at 1.5 and a last event at 2
  // give a length of 2.
  float last = 0;
  for (const ClipCurve& curve : clip->curves_) {
    last = std::max(last, curve.keys.back().time);
    clip->keysRootPosition_ = clip->keysRootPosition_ || curve.IsRootPosition();
  }
  for (const ClipEvent& event : clip->events_) {
    last = std::max(last, event.time);
    clip->eventTimes_.push_back(event.time);
  }
  clip->length_ = last;
  // A given length may be shorter or longer than the last key or event; 0 is accepted, while
  // negative and NaN values are not.
  if (length) {
    clip->length_ = length->AsFloat();
    if (!(clip->length_ >= 0) || !std::isfinite(clip->length_)) throw length->Error("a length is 0 or more");
  }
  return clip;
}

}  // namespace engine

namespace {

// Constructing this object at program start registers the loader. A name inside the file wins, and
// otherwise the clip is named after its path.
const engine::AssetLoaderRegistration clipLoader(
    typeid(engine::AnimationClip), {".clip.yaml", ".yaml"},
    [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<engine::Object> {
      std::unique_ptr<engine::AnimationClip> clip =
          engine::AnimationClip::FromData(engine::ParseDataFile(file, path));
      if (clip->name().empty()) clip->SetName(engine::detail::AssetNameOf(path, ".clip.yaml"));
      return clip;
    });

}  // namespace

ENUM(engine::WrapMode, Default, Once, Loop, PingPong, ClampForever);
// Of these properties only wrapMode is given a setter.
COMPONENT(engine::AnimationClip, PROPERTIES((length, length), (frameRate, frameRate),
                                            (wrapMode, wrapMode, SetWrapMode), (isLooping, isLooping)));
