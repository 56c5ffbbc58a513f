#pragma once
// Mesh: triangles with their vertex channels. Skinning channels and tangents are kept for the save store;
// drawing uses positions, the first texture coordinates and colours.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

/// Up to four bones that move a vertex, with their weights.
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh : public Object {
 public:
  /// An empty mesh owned by the world, as `new Mesh()` makes one.
  static Ref<Mesh> Create();
  /// A copy owned by the world.
  static Ref<Mesh> Create(const Mesh& source);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  /// Also recomputes the bounds, as a new vertex list moves them.
  void SetVertices(const std::vector<Vector3>& vertices);
  int vertexCount() const { return int(vertices_.size()); }
  /// Every submesh's triangles, one after another.
  std::vector<int> triangles() const;
  /// Makes a single submesh of these; an index outside the vertices raises ArgumentException.
  void SetTriangles(const std::vector<int>& triangles);
  int subMeshCount() const { return int(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  std::vector<int> GetTriangles(int subMesh) const;
  void SetTriangles(const std::vector<int>& triangles, int subMesh);

  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUv(const std::vector<Vector2>& uv) { uv_ = uv; }
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUv2(const std::vector<Vector2>& uv) { uv2_ = uv; }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(const std::vector<Vector3>& normals) { normals_ = normals; }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(const std::vector<Vector4>& tangents) { tangents_ = tangents; }
  std::vector<Color> colors() const { return {colors_.begin(), colors_.end()}; }
  void SetColors(const std::vector<Color>& colors) { colors_.assign(colors.begin(), colors.end()); }
  const std::vector<Color32>& colors32() const { return colors_; }
  void SetColors32(const std::vector<Color32>& colors) { colors_ = colors; }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(const std::vector<BoneWeight>& weights) { boneWeights_ = weights; }
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(const std::vector<Matrix4x4>& poses) { bindposes_ = poses; }

  Bounds bounds() const { return bounds_; }
  void SetBounds(Bounds bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  /// Each vertex's normal: the area-weighted mean of its triangles' normals.
  void RecalculateNormals();
  /// Drops every vertex, channel and triangle.
  void Clear();

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::vector<int>> subMeshes_{1};
  std::vector<Vector2> uv_, uv2_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color32> colors_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  Bounds bounds_;
};

}  // namespace engine
