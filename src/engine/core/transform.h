#pragma once
// Transform: where an object is, relative to its parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

/// The space a translation or rotation is given in.
enum class Space { World, Self };

class Transform final : public Component {
 public:
  Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  void SetPosition(Vector3 position) {
    // Roots, which most moving things are, take the short road.
    if (!parent_ && IsFinite(position)) {
      localPosition_ = position;
      PoseWritten();
    } else {
      SetPositionSlow(position);
    }
  }
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation);
  /// Degrees, read back in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  /// The scale in the world, ignoring any skew from rotated, unevenly scaled parents.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
  void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right, direction)); }
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up, direction)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
    Translate({x, y, z}, relativeTo);
  }
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate({x, y, z}, relativeTo); }
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up);
  void LookAt(const Ref<Transform>& target, Vector3 worldUp = Vector3::up) {
    LookAt(target->position(), worldUp);
  }

  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
  }
  Vector3 TransformVector(Vector3 vector) const;
  Vector3 InverseTransformVector(Vector3 vector) const;

  Ref<Transform> parent() const { return Ref<Transform>(parent_); }
  /// Keeps the world pose; refuses (with an error) to make an object its own ancestor.
  void SetParent(const Ref<Transform>& parent) { SetParent(parent, true); }
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays);
  Ref<Transform> root() const;
  int childCount() const { return int(children_.size()); }
  Ref<Transform> GetChild(int index) const;
  /// A child by name, or a path of names ("Arm/Hand"); sees inactive children too.
  Ref<Transform> Find(std::string_view path) const;
  bool IsChildOf(const Ref<Transform>& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Last among its siblings: drawn on top in the UI.
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }
  void DetachChildren();

  /// Set whenever the pose is written; scripts may clear it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

  // For the engine.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* parentTransform() const { return parent_; }
  /// Grows whenever this transform's or an ancestor's pose is written: back-ends compare it to notice moves.
  uint64_t poseStamp() const;
  GameObject* object() const { return owner_; }

 private:
  friend class World;
  friend class SceneBuilder;
  friend class GameObject;
  void PoseWritten() {
    stamp_ = ++poseClock_;
    hasChanged_ = true;
  }
  void SetPositionSlow(Vector3 position);
  static inline uint64_t poseClock_ = 0;
  void Reparent(Transform* parent, bool worldPositionStays);

  GameObject* owner_ = nullptr;
  Vector3 localPosition_ = Vector3::zero;
  Quaternion localRotation_ = Quaternion::identity;
  Vector3 localScale_ = Vector3::one;
  Transform* parent_ = nullptr;  // children die with their parent, so this never dangles
  std::vector<Transform*> children_;
  uint64_t stamp_ = 0;
  bool hasChanged_ = true;
};

template <class Visit>
bool GameObject::VisitHierarchy(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  for (Transform* child : transform_.Get()->children())
    if (!child->object()->VisitHierarchy(includeInactive, visit)) return false;
  return true;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
List<Ref<T>> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
List<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
