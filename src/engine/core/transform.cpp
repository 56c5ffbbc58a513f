/*
 * Stores each pose relative to the parent and derives world values by walking up the parent links
 * on demand. World-space setters convert into the parent's space before storing. The pose setters
 * here refuse non-finite input, and end in PoseWritten once the new value is stored. Child order
 * lives in the parent's children_ list, while changes of parent are passed to the World.
 */
#include "engine/core/transform.h"

#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Returns true when the caller must stop. One NaN stored in a local pose would spread to the world
// pose of every descendant.
bool Refuse(bool finite, const Transform& transform, const char* what) {
  if (finite) return false;
  Log::Write(LogType::Error,
             std::string("Refused a non-finite ") + what + " for \"" + transform.name() + "\"");
  return true;
}
}  // namespace

// Takes the largest stamp on the way to the root, so a newer stamp on an ancestor shows here too:
// own stamp 5 under a parent with 9 gives 9.
uint64_t Transform::poseStamp() const {
  uint64_t stamp = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
  return stamp;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* parent = parent_;
  // The parent's matrix goes on the left so that the local pose applies first. Under a parent at
  // (10,0,0) with scale 2, a local position of (1,0,0) ends at (12,0,0). Nothing is cached here,
  // so the cost grows with depth.
  return parent ? parent->localToWorldMatrix() * local : local;
}

void Transform::SetPositionSlow(Vector3 position) {
  if (Refuse(IsFinite(position), *this, "position")) return;
  const Transform* parent = parent_;
  // The inverse of that mapping: under a parent at (10,0,0) with scale 2, world (14,0,0) is stored
  // as (2,0,0).
  localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
  PoseWritten();
}

void Transform::SetLocalPosition(Vector3 position) {
  if (Refuse(IsFinite(position), *this, "position")) return;
  localPosition_ = position;
  PoseWritten();
}

Quaternion Transform::rotation() const {
  const Transform* parent = parent_;
  return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  if (Refuse(IsFinite(rotation), *this, "rotation")) return;
  const Transform* parent = parent_;
  // Undoes the parent's rotation, since rotation() multiplies it back on the left: parent yaw 90
  // and wanted yaw 120 store a local yaw of 30.
  localRotation_ = (parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation).normalized();
  PoseWritten();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (Refuse(IsFinite(rotation), *this, "rotation")) return;
  // Normalizing on each write keeps rounding errors from building up over repeated turns.
  localRotation_ = rotation.normalized();
  PoseWritten();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (Refuse(IsFinite(scale), *this, "scale")) return;
  localScale_ = scale;
  PoseWritten();
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) scale = Vector3::Scale(scale, t->localScale_);
  return scale;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's. For a
// parentless object already yawed by 90 degrees, a Self turn about X runs along the world's Z
// line.
void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the pivot, then the object itself by the same amount: pivot (5,0,0),
  // object (7,0,0) and 180 degrees about Y give (3,0,0).
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 direction = target - position();
  // A target at the object's own position gives no direction to face, so the rotation stays as it
  // is.
  if (direction.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}
// Applies rotation and scale but not translation, unlike TransformPoint.
Vector3 Transform::TransformVector(Vector3 vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}
Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  return localToWorldMatrix().inverse().MultiplyVector(vector);
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  World::current().SetParent(this, parent.Get(), worldPositionStays);
}

// A transform without a parent is its own root.
Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw IndexOutOfRangeException("Transform child out of bounds (index " + std::to_string(index) + ")");
  return Ref<Transform>(children_[size_t(index)]);
}

// Follows one name per step among direct children, so "Arm/Hand" looks for Arm here and then Hand
// under it. The first live match is final; later siblings of the same name are not tried. An empty
// path returns this transform.
Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    // The npos case needs its own branch, because npos + 1 wraps to 0 and the loop would never
    // end.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_)
      if (child->owner_->name() == step && !child->owner_->destroyed()) {
        next = child;
        break;
      }
    if (!next) return {};
    at = next;
  }
  return Ref<Transform>(const_cast<Transform*>(at));
}

// The walk starts at this transform, so it counts as a child of itself. An empty ancestor gives
// false.
bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor.Get()) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const Transform* parent = parent_;
  if (!parent) return 0;
  for (size_t i = 0; i < parent->children_.size(); ++i)
    if (parent->children_[i] == this) return int(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Transform* parent = parent_;
  if (!parent) return;
  auto& siblings = parent->children_;
  // Removal comes before the clamp, so the index means the final place: in A, B, C, moving A to 5
  // clamps to 2 and gives B, C, A.
  std::erase(siblings, this);
  index = std::clamp(index, 0, int(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::DetachChildren() {
  // Iterates over a copy, because reparenting a child changes children_ during the loop.
  std::vector<Transform*> children = children_;
  for (Transform* child : children) child->SetParent(Ref<Transform>());
}

}  // namespace engine

// Entries list name, getter and setter; those with two parts have no setter.
COMPONENT(engine::Transform,
          PROPERTIES((position, position, SetPosition), (localPosition, localPosition, SetLocalPosition),
                     (rotation, rotation, SetRotation), (localRotation, localRotation, SetLocalRotation),
                     (eulerAngles, eulerAngles, SetEulerAngles),
                     (localEulerAngles, localEulerAngles, SetLocalEulerAngles),
                     (localScale, localScale, SetLocalScale), (lossyScale, lossyScale),
                     (childCount, childCount)));
