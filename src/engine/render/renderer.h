#pragma once
// Renderers: what puts an object's picture into the cameras' views.

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

template <class T>
struct Binding;

/// The base of everything drawn in the scene. Within a camera, opaque things draw first, nearest first;
/// then the rest by sorting layer, order in layer and distance, farthest first.
class Renderer : public Behaviour {
 public:
  /// This renderer's own material: the first read copies the shared one, so that changing it changes
  /// only this renderer.
  Ref<Material> material();
  void SetMaterial(const Ref<Material>& material);
  Ref<Material> sharedMaterial() const { return materials_.Count() ? materials_[0] : Ref<Material>(); }
  void SetSharedMaterial(const Ref<Material>& material);
  /// One material a submesh.
  const List<Ref<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(const List<Ref<Material>>& materials) {
    materials_ = materials;
    owned_.assign(size_t(materials_.Count()), false);
  }
  List<Ref<Material>> materials();
  void SetMaterials(const List<Ref<Material>>& materials) { SetSharedMaterials(materials); }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Lower sorting layers draw first; 0 is the default one.
  int sortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int layer) { sortingLayer_ = layer; }

  /// The world-space box around what this renderer draws.
  virtual Bounds bounds() const;
  /// True when some camera drew it in the last frame that was drawn.
  bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ == drawnFrame_; }

  void OnEnable();
  void OnDisable();

  // For the drawing back-end.
  int64_t visibleFrame_ = -1;
  static inline int64_t drawnFrame_ = -1;

 protected:
  friend Binding<Renderer>;
  /// The material to draw submesh `index` with before any is set: each kind of renderer has its own.
  virtual Ref<Material> DefaultMaterial() const;
  List<Ref<Material>> materials_;
  std::vector<bool> owned_;  ///< Which materials are this renderer's own copies.
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
};

/// Draws a sprite, tinted, its pivot at the object's position.
class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(const Ref<Sprite>& sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Mirrors the picture about the pivot.
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  Bounds bounds() const override;

 protected:
  Ref<Material> DefaultMaterial() const override;

 private:
  friend Binding<SpriteRenderer>;
  Ref<Sprite> sprite_;
  Color color_ = Color::white;
  bool flipX_ = false, flipY_ = false;
};

/// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
 public:
  /// This filter's own mesh: the first read copies the shared one.
  Ref<Mesh> mesh();
  void SetMesh(const Ref<Mesh>& mesh) { SetSharedMesh(mesh); }
  Ref<Mesh> sharedMesh() const { return mesh_; }
  void SetSharedMesh(const Ref<Mesh>& mesh) {
    mesh_ = mesh;
    owned_ = false;
  }

 private:
  friend Binding<MeshFilter>;
  Ref<Mesh> mesh_;
  bool owned_ = false;
};

/// Draws the mesh of the object's MeshFilter, one material a submesh.
class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
};

}  // namespace engine
