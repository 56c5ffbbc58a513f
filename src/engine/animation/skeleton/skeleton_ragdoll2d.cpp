/*
 * Replaces part of a posed skeleton with physics bodies and then feeds their movement back into
 * the bones. Build reads the current world pose, makes one body with a box for the starting bone
 * and for each of its descendants, and hinges each to its parent's body. PoseBones goes the other
 * way, turning the bodies' scene transforms into local bone poses. Both use this object's
 * transform to pass between skeleton space and the scene, and both rely on parents coming before
 * children.
 */
#include "engine/animation/skeleton/skeleton_ragdoll2d.h"

#include <cmath>

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/core/binding.h"
#include "engine/core/object_api.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/debug.h"

namespace engine {

namespace {

/// The direction of a bone's x axis in skeleton space.
Vector2 AxisOf(const skeletal::Bone& bone) { return Vector2(bone.a(), bone.c()); }

}  // namespace

Ref<Rigidbody2D> SkeletonRagdoll2D::rootRigidbody() const {
  return bodies_.empty() ? Ref<Rigidbody2D>() : bodies_.front().rigidbody;
}

void SkeletonRagdoll2D::OnEnable() { Build(); }

void SkeletonRagdoll2D::OnDisable() { TakeDown(); }

void SkeletonRagdoll2D::OnDestroy() { TakeDown(); }

void SkeletonRagdoll2D::Build() {
  // Enabling again starts from nothing, and a build that fails below leaves bodies_ empty, so
  // isActive() is false.
  TakeDown();
  Ref<SkeletonAnimation> animation = GetComponent<SkeletonAnimation>();
  Ref<skeletal::Skeleton> skeleton = animation ? animation->skeleton() : Ref<skeletal::Skeleton>();
  if (!skeleton) {
    Debug::LogError("The ragdoll of \"" + name() + "\" has no skeleton to build from");
    return;
  }
  const skeletal::SkeletonData& data = skeleton->data();
  const int start = startingBoneName.empty() ? 0 : data.FindBone(startingBoneName);
  if (start < 0) {
    Debug::LogError("The ragdoll of \"" + name() + "\" has no bone " + startingBoneName);
    return;
  }
  // The bodies stand in the scene on their own, so that they keep the place they were built in.
  const Transform& placed = *transform();
  root_ = GameObject::Create(name() + " ragdoll");
  // A depth of -1 marks a bone outside the ragdoll. Since parents have lower indices, one pass
  // finds the whole subtree: starting at bone 1, a bone 2 whose parent is 0 is skipped, while a
  // bone 3 whose parent is 1 gets depth 1.
  std::vector<int> depthOf(data.bones().size(), -1);
  std::vector<Rigidbody2D*> bodyOf(data.bones().size(), nullptr);
  for (int index = start; index < int(data.bones().size()); ++index) {
    const skeletal::BoneData& boneData = data.bones()[size_t(index)];
    const bool inRagdoll = index == start || (boneData.parent >= 0 && depthOf[size_t(boneData.parent)] >= 0);
    if (!inRagdoll) continue;
    depthOf[size_t(index)] = index == start ? 0 : depthOf[size_t(boneData.parent)] + 1;
    const skeletal::Bone& bone = *skeleton->BoneAt(index);
    const Vector3 at = placed.TransformPoint(Vector3(bone.worldX(), bone.worldY(), 0));
    const Vector2 axis = AxisOf(bone);
    const Vector3 axisInScene = placed.TransformVector(Vector3(axis.x, axis.y, 0));
    // The bone's length is in its own space, so it takes the bone's world scale and the object's:
    // 2 units at a bone scale of 1.5 under an object scale of 0.5 make 1.5.
    const float length = boneData.length * axis.magnitude() * placed.lossyScale().x;

    Ref<GameObject> object = GameObject::Create(boneData.name);
    object->SetLayer(gameObject()->layer());
    object->transform()->SetParent(root_->transform(), false);
    object->transform()->SetPosition(at);
    object->transform()->SetRotation(
        Quaternion::Euler(0, 0, std::atan2(axisInScene.y, axisInScene.x) * Mathf::Rad2Deg));
    Ref<Rigidbody2D> body = object->AddComponent<Rigidbody2D>();
    // With the defaults the masses run 20, 8, 3.2, 1.28 and so on by depth. The floor of 0.1 takes
    // over at depth 6, where the product would be about 0.08.
    body->SetMass(std::max(rootMass * std::pow(massFalloffFactor, float(depthOf[size_t(index)])), 0.1f));
    Ref<BoxCollider2D> box = object->AddComponent<BoxCollider2D>();
    // A bone of length 0 still gets a square of the thickness. The offset puts the box's centre
    // halfway along the bone, since the object itself sits at the bone's joint.
    box->SetSize(Vector2(std::max(length, thickness), thickness));
    box->SetOffset(Vector2(length / 2, 0));
    if (index != start) {
      Ref<HingeJoint2D> hinge = object->AddComponent<HingeJoint2D>();
      // The parent's entry is set by now: a bone other than the start gets here only if its parent
      // did earlier.
      hinge->SetConnectedBody(Ref<Rigidbody2D>(bodyOf[size_t(boneData.parent)]));
      hinge->SetUseLimits(true);
      hinge->SetLimits({-rotationLimit, rotationLimit});
    }
    bodyOf[size_t(index)] = body.Get();
    bodies_.push_back({index, object, body});
  }
}

void SkeletonRagdoll2D::TakeDown() {
  // The bodies' objects are children of this root, so they go with it. Clearing the references
  // makes a second call, as when disabling is followed by destruction, start from empty state.
  Destroy(root_);
  root_.Reset();
  bodies_.clear();
}

void SkeletonRagdoll2D::PoseBones(skeletal::Skeleton& skeleton) const {
  if (bodies_.empty()) return;
  const Transform& placed = *transform();
  for (const Body& body : bodies_) {
    if (!body.object) continue;
    skeletal::Bone& bone = *skeleton.BoneAt(body.bone);
    const Transform& held = *body.object->transform();
    const Vector3 at = placed.InverseTransformPoint(held.position());
    const Vector3 axis = placed.InverseTransformVector(held.right());
    // Into the parent's space (the skeleton's flip for the root), whose world transform is already final.
    float a = skeleton.flipX ? -1.0f : 1.0f, b = 0, c = 0, d = skeleton.flipY ? -1.0f : 1.0f, x = 0, y = 0;
    if (Ref<skeletal::Bone> parent = bone.parent()) {
      a = parent->a(), b = parent->b(), c = parent->c(), d = parent->d();
      x = parent->worldX(), y = parent->worldY();
    }
    const float determinant = a * d - b * c;
    // A parent scaled to 0 on an axis has no inverse, so the bone keeps the pose it had.
    if (determinant == 0) continue;
    // Multiplies by the inverse of the parent's matrix. For a parent turned by 90 degrees (a 0, b
    // -1, c 1, d 0) the determinant is 1 and the offset (0, 1) becomes (1, 0), one unit along the
    // parent's x axis.
    auto toParent = [&](float px, float py) {
      return Vector2((d * px - b * py) / determinant, (-c * px + a * py) / determinant);
    };
    const Vector2 local = toParent(at.x - x, at.y - y);
    const Vector2 turn = toParent(axis.x, axis.y);
    bone.x = local.x;
    bone.y = local.y;
    bone.rotation = std::atan2(turn.y, turn.x) * Mathf::Rad2Deg;
    // Needed after each bone and not once at the end, because the next body may belong to a child
    // that reads this bone's new world values. Scale is left as the animations set it.
    skeleton.UpdateWorldTransform();
  }
}

}  // namespace engine

COMPONENT(engine::SkeletonRagdoll2D,
          FIELDS(startingBoneName, thickness, rotationLimit, rootMass, massFalloffFactor));
