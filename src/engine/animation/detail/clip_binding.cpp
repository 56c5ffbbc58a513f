/*
 * Groups a clip's curves by the field they key, finds those fields on the object's hierarchy and
 * writes sampled values into them. The constructor does the grouping once; Sample then looks
 * components up when first needed and writes through the field's setter. Root-position curves are
 * also kept in a list of their own, from which RootTravel works out movement without touching the
 * object. The binding holds plain pointers to the clip and its curves, so the clip must outlive it
 * with its curve list unchanged.
 */
#include "engine/animation/detail/clip_binding.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/math/color.h"
#include "engine/platform/debug.h"

namespace engine::detail {

namespace {

// Spreads a value over four floats so that single parts can be replaced by index; slots the kind
// does not use are 0. FromParts is the inverse, and both must keep the same order of parts.
std::array<float, 4> PartsOf(const Value& value, ClipCurve::Kind kind) {
  switch (kind) {
    case ClipCurve::Kind::Vector2: {
      const Vector2 v = value.AsVector2();
      return {v.x, v.y, 0, 0};
    }
    case ClipCurve::Kind::Vector3: {
      const Vector3 v = value.AsVector3();
      return {v.x, v.y, v.z, 0};
    }
    case ClipCurve::Kind::Vector4: {
      const Vector4 v = value.AsVector4();
      return {v.x, v.y, v.z, v.w};
    }
    case ClipCurve::Kind::Color: {
      const Color c = value.AsColor();
      return {c.r, c.g, c.b, c.a};
    }
    default:
      return {value.AsFloat(), 0, 0, 0};
  }
}

Value FromParts(const std::array<float, 4>& v, ClipCurve::Kind kind) {
  switch (kind) {
    case ClipCurve::Kind::Vector2:
      return Vector2(v[0], v[1]);
    case ClipCurve::Kind::Vector3:
      return Vector3(v[0], v[1], v[2]);
    case ClipCurve::Kind::Vector4:
      return Vector4(v[0], v[1], v[2], v[3]);
    case ClipCurve::Kind::Color:
      return Color(v[0], v[1], v[2], v[3]);
    default:
      return v[0];
  }
}

// A part curve does not tell the kind of the whole field, so it is taken from the field's type.
// Types not listed here count as Float.
ClipCurve::Kind WholeKind(const FieldInfo& field) {
  if (field.valueType == typeid(Vector2)) return ClipCurve::Kind::Vector2;
  if (field.valueType == typeid(Vector3)) return ClipCurve::Kind::Vector3;
  if (field.valueType == typeid(Vector4)) return ClipCurve::Kind::Vector4;
  if (field.valueType == typeid(Color)) return ClipCurve::Kind::Color;
  return ClipCurve::Kind::Float;
}

}  // namespace

// Curves with the same path, type and field share one Property: separate curves for x and y of a
// position become one entry with two curves, written in a single set.
ClipBinding::ClipBinding(const AnimationClip* clip, GameObject* root) : clip_(clip), root_(root) {
  for (const ClipCurve& curve : clip->curves()) {
    if (curve.IsRootPosition()) rootCurves_.push_back(&curve);
    Property* property = nullptr;
    for (Property& existing : properties_)
      if (existing.path == curve.path && existing.typeName == curve.typeName &&
          existing.field->name == curve.fieldName)
        property = &existing;
    if (!property) {
      const TypeInfo* type = TypeRegistry::instance().Find(curve.typeName);
      const FieldInfo* field = type ? type->FindField(curve.fieldName) : nullptr;
      if (!field) continue;  // the clip's loader has checked both
      properties_.push_back(
          {curve.path, curve.typeName, field, curve.component < 0 ? curve.kind : WholeKind(*field)});
      // This pointer is good only until the next push_back may move the vector, so it is not kept
      // beyond the current curve.
      property = &properties_.back();
      property->root = curve.IsRootPosition();
    }
    property->curves.push_back(&curve);
    property->partial = property->partial || curve.component >= 0;
  }
  // A whole-field curve after part curves overrides them; only fields keyed in parts alone read first.
  for (Property& property : properties_)
    for (const ClipCurve* curve : property.curves)
      if (curve->component < 0) property.partial = false;
}

// Keeps a component once found and searches again on a later Sample if its Ref no longer holds. An
// empty path means the root itself. A missing target is logged once per property, yet the search
// goes on, so a component added later is picked up.
bool ClipBinding::Resolve(Property& property) {
  if (property.component) return true;
  GameObject* root = root_.Get();
  if (!root) return false;
  Ref<Transform> target = property.path.empty() ? root->transform() : root->transform()->Find(property.path);
  if (target) property.component = target->gameObject()->GetComponent(property.typeName);
  if (!property.component && !property.missingReported) {
    property.missingReported = true;
    Debug::LogWarning("The clip " + clip_->name() + " keys " +
                      (property.path.empty() ? "" : property.path + ":") + property.typeName + "." +
                      property.field->name + ", which \"" + root->name() + "\" does not have");
  }
  // What was written to an earlier component says nothing about the one just found.
  property.hasWritten = false;
  return bool(property.component);
}

void ClipBinding::Sample(float time, bool skipRoot) {
  for (Property& property : properties_) {
    // Tested before Resolve, so a skipped root property is neither looked up nor reported.
    if (skipRoot && property.root) continue;
    if (!Resolve(property)) continue;
    Component* component = property.component.Get();
    void* self = property.field->owner->cast ? property.field->owner->cast(component) : component;
    Value value;
    if (property.partial) {
      Value current = property.field->get(self);
      // An unchanged reading means nothing else has set the field, so the parts come from the last
      // written value; otherwise the current reading wins. With (1, 2, 3) in the field and x keyed
      // to 5, (5, 2, 3) is written.
      std::array<float, 4> parts = PartsOf(
          property.hasWritten && current == property.readBack ? property.written : current, property.kind);
      // `partial` is cleared by a whole-field curve, so no component is negative here.
      for (const ClipCurve* curve : property.curves)
        parts[size_t(curve->component)] = curve->Evaluate(time).AsFloat();
      value = FromParts(parts, property.kind);
    } else {
      value = property.curves.back()->Evaluate(time);
    }
    property.field->set(self, value);
    if (property.partial) {
      property.written = std::move(value);
      // Read after the set, because the field may return another form of the value than the one it
      // was given.
      property.readBack = property.field->get(self);
      property.hasWritten = true;
    }
  }
}

// Axes without a curve stay 0, and a later curve overrides an earlier one for the parts it keys.
Vector3 ClipBinding::RootPositionAt(float time) const {
  Vector3 position = Vector3::zero;
  for (const ClipCurve* curve : rootCurves_) {
    if (curve->component < 0)
      position = curve->Evaluate(time).AsVector3();
    else
      position[curve->component] = curve->Evaluate(time).AsFloat();
  }
  return position;
}

Vector3 ClipBinding::RootTravel(double playTime, float length, Playback playback) const {
  if (rootCurves_.empty()) return Vector3::zero;
  if (playback != Playback::Loop || length <= 0) return RootPositionAt(LocalTime(playTime, length, playback));
  // With x going evenly from 0 to 3 over 1 second, play time 2.5 gives 2 loops and 0.5 within: 3 *
  // 2 + 1.5 = 7.5. LocalTime would not do here: at play time 1 it returns the end, and that loop
  // would count twice. Rounding down also makes backward play work: -0.25 is loop -1 at 0.75, so
  // -3 + 2.25 = -0.75.
  const double loops = std::floor(playTime / length);
  const float within = float(playTime - loops * length);
  return (RootPositionAt(length) - RootPositionAt(0)) * float(loops) + RootPositionAt(within);
}

}  // namespace engine::detail
