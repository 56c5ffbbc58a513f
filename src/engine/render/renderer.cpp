/*
 * Works out which materials and mesh a renderer shares or owns, and the world box around what it
 * draws. Reading through material(), materials() or mesh() swaps a shared asset for a private
 * copy, and the owned_ flags remember that, so later reads return the same copy. In Renderer,
 * owned_ runs parallel to materials_ and is resized to match before it is indexed. An enabled
 * renderer is listed with the current world's render system, which also supplies the default
 * materials.
 */
#include "engine/render/renderer.h"

#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/detail/render_system.h"

namespace engine {

// ---- Renderer ----------------------------------------------------------------------------------------

Ref<Material> Renderer::material() {
  // With no material set, the default goes in as a shared one, so the step below copies it and the
  // caller does not edit the default that other renderers use.
  if (materials_.Count() == 0) {
    materials_.Add(DefaultMaterial());
    owned_.assign(1, false);
  }
  owned_.resize(size_t(materials_.Count()), false);
  if (!owned_[0] && materials_[0]) {
    materials_[0] = Material::Create(materials_[0]);
    materials_[0]->SetName(materials_[0]->name() + " (Instance)");
    owned_[0] = true;
  }
  return materials_[0];
}

void Renderer::SetMaterial(const Ref<Material>& material) {
  SetSharedMaterial(material);
  // Reverses the false that SetSharedMaterial has just written, so material() hands back this very
  // object and not a copy.
  if (!owned_.empty()) owned_[0] = true;
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  if (materials_.Count() == 0)
    materials_.Add(material);
  else
    materials_[0] = material;
  owned_.resize(size_t(materials_.Count()), false);
  owned_[0] = false;
}

List<Ref<Material>> Renderer::materials() {
  owned_.resize(size_t(materials_.Count()), false);
  // Copies just the slots that are set and not yet owned: with owned_ {true, false, false} and
  // slot 2 unset, only slot 1 is copied. An empty list stays empty, since no default is added
  // here.
  for (int i = 0; i < materials_.Count(); ++i)
    if (!owned_[size_t(i)] && materials_[i]) {
      materials_[i] = Material::Create(materials_[i]);
      owned_[size_t(i)] = true;
    }
  return materials_;
}

Ref<Material> Renderer::DefaultMaterial() const {
  return RenderSystem::Of(World::current()).defaultMaterial("Standard");
}

// A box of no size at the object's position, which the derived renderers also fall back on while
// they have nothing to measure.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

void Renderer::OnEnable() { RenderSystem::Of(World::current()).Add(this); }
void Renderer::OnDisable() { RenderSystem::Of(World::current()).Remove(this); }

namespace {

/// The world box around a box of the object's own space.
Bounds WorldBounds(const Transform& transform, Bounds local) {
  const Matrix4x4 toWorld = transform.localToWorldMatrix();
  const Vector3 c = local.center, e = local.extents;
  // Seeded with the transformed centre, because a box begun at the world origin would stretch to
  // take the origin in.
  Bounds world(toWorld.MultiplyPoint3x4(c), Vector3::zero);
  // The bits of `i` choose the corner: 5 is binary 101, giving +x, -y, +z. Rotation can make any
  // corner the outermost, so all eight are tried.
  for (int i = 0; i < 8; ++i)
    world.Encapsulate(
        toWorld.MultiplyPoint3x4(c + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z)));
  return world;
}

}  // namespace

// ---- SpriteRenderer --------------------------------------------------------------------------------

Ref<Material> SpriteRenderer::DefaultMaterial() const {
  return RenderSystem::Of(World::current()).defaultMaterial("Sprites/Default");
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite_) return Renderer::bounds();
  return WorldBounds(*transform(), sprite_->bounds());
}

// ---- Meshes ------------------------------------------------------------------------------------------

Ref<Mesh> MeshFilter::mesh() {
  if (mesh_ && !owned_) {
    mesh_ = Mesh::Create(*mesh_);
    owned_ = true;
  } else if (!mesh_) {
    // With no mesh set, the caller gets a new empty one to fill, already owned, so the next read
    // does not copy it.
    mesh_ = Mesh::Create();
    owned_ = true;
  }
  return mesh_;
}

Bounds MeshRenderer::bounds() const {
  Ref<MeshFilter> filter = GetComponent<MeshFilter>();
  // Reads sharedMesh(), since mesh() would copy the mesh merely to measure it.
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  return WorldBounds(*transform(), filter->sharedMesh()->bounds());
}

}  // namespace engine

COMPONENT(engine::Renderer,
          PROPERTIES((sharedMaterial, sharedMaterial, SetSharedMaterial),
                     (sharedMaterials, sharedMaterials, SetSharedMaterials),
                     (sortingOrder, sortingOrder, SetSortingOrder),
                     (sortingLayerID, sortingLayerID, SetSortingLayerID), (isVisible, isVisible)));
COMPONENT(engine::SpriteRenderer, BASE(engine::Renderer),
          PROPERTIES((sprite, sprite, SetSprite), (color, color, SetColor), (flipX, flipX, SetFlipX),
                     (flipY, flipY, SetFlipY)));
COMPONENT(engine::MeshFilter, PROPERTIES((sharedMesh, sharedMesh, SetSharedMesh)));
COMPONENT(engine::MeshRenderer, BASE(engine::Renderer));
