/*
 * Holds and edits mesh data and reads meshes from OBJ text. Vertex channels are separate lists
 * matched by index, and triangles are lists of vertex indices, one list per submesh, with at least
 * one submesh at all times. Vertices go in before triangles, since SetTriangles checks each index
 * against the vertices present at that moment. Setting vertices refreshes the bounds, but normals
 * are recomputed only on request. ReadObj gathers a file into local lists and then fills the mesh
 * through the same public setters.
 */
#include "engine/render/mesh.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"

namespace engine {

Ref<Mesh> Mesh::Create() {
  return Ref<Mesh>(static_cast<Mesh*>(World::current().Adopt(std::make_unique<Mesh>())));
}

// Each member is copied by name, so a channel added to the class has to be added here too. The
// bounds are copied, not recomputed, which keeps a box given through SetBounds. A source called
// `Rock` yields `Rock Instance`.
Ref<Mesh> Mesh::Create(const Mesh& source) {
  Ref<Mesh> copy = Create();
  Mesh& mesh = *copy;
  mesh.vertices_ = source.vertices_;
  mesh.subMeshes_ = source.subMeshes_;
  mesh.uv_ = source.uv_;
  mesh.uv2_ = source.uv2_;
  mesh.normals_ = source.normals_;
  mesh.tangents_ = source.tangents_;
  mesh.colors_ = source.colors_;
  mesh.boneWeights_ = source.boneWeights_;
  mesh.bindposes_ = source.bindposes_;
  mesh.bounds_ = source.bounds_;
  mesh.SetName(source.name() + " Instance");
  return copy;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  vertices_ = vertices;
  RecalculateBounds();
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
  return all;
}

// Goes back to one empty submesh before the other overload checks the list, so a refused list
// leaves the mesh without triangles.
void Mesh::SetTriangles(const std::vector<int>& triangles) {
  subMeshes_.assign(1, {});
  SetTriangles(triangles, 0);
}

// Lists below the new count are kept, those past it are dropped and added ones start empty. A
// count of 0 or less gives 1.
void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(size_t(std::max(1, count))); }

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount())
    throw IndexOutOfRangeException("submesh " + std::to_string(subMesh) + " of " +
                                   std::to_string(subMeshCount()));
  return subMeshes_[size_t(subMesh)];
}

// The checks all come before the assignment, so an exception leaves the submesh as it was.
// RecalculateNormals relies on them when it looks up vertices by index.
void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount())
    throw IndexOutOfRangeException("submesh " + std::to_string(subMesh) + " of " +
                                   std::to_string(subMeshCount()));
  if (triangles.size() % 3 != 0) throw ArgumentException("a triangle list's length is a multiple of 3");
  for (int index : triangles)
    if (index < 0 || index >= vertexCount())
      throw ArgumentException("triangle index " + std::to_string(index) + " is outside the " +
                              std::to_string(vertexCount()) + " vertices");
  subMeshes_[size_t(subMesh)] = triangles;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // The box starts at the first vertex, not at the origin, which it would otherwise always
  // contain: vertices at x = 4 and x = 6 must span 4 to 6, not 0 to 6.
  Bounds bounds(vertices_[0], Vector3::zero);
  for (Vector3 v : vertices_) bounds.Encapsulate(v);
  bounds_ = bounds;
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3::zero);
  for (const auto& sub : subMeshes_)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      const Vector3 a = vertices_[size_t(sub[i])], b = vertices_[size_t(sub[i + 1])],
                    c = vertices_[size_t(sub[i + 2])];
      // Clockwise triangles face the viewer in a left-handed world.
      const Vector3 n = Vector3::Cross(b - a, c - a);
      // The cross product is added at full length, twice the triangle's area, and this is what
      // weights the mean. A right triangle with legs of 2 adds a vector of length 4, one with legs
      // of 1 a vector of length 1. Normalizing waits until the sums are complete.
      for (int k = 0; k < 3; ++k) normals_[size_t(sub[i + size_t(k)])] += n;
    }
  for (Vector3& n : normals_) n = n.normalized();
}

void Mesh::Clear() {
  vertices_.clear();
  subMeshes_.assign(1, {});
  uv_.clear();
  uv2_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  bounds_ = Bounds();
}

namespace {

/// A Wavefront OBJ file: `v`, `vt`, `vn` and polygon `f` lines, each `g` or `usemtl` beginning a submesh.
/// Its right-handed positions come into the engine's left-handed world mirrored in z, so that what faced
/// the file's viewer faces the camera, left and right kept.
std::unique_ptr<Mesh> ReadObj(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open the file");
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  // The lists above hold what the file declares; these hold one entry per face corner. OBJ indexes
  // position, texture coordinate and normal separately, while a mesh has one index for all
  // channels, so corners are written out without sharing: a quad makes 4 vertices and 6 indices.
  std::vector<Vector3> outPositions, outNormals;
  std::vector<Vector2> outUvs;
  std::vector<std::vector<int>> subMeshes(1);
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (kind == "v" || kind == "vn") {
      Vector3 v;
      if (!(words >> v.x >> v.y >> v.z)) fail("a position needs three numbers");
      // Normals are mirrored together with positions, or they would no longer match the surface.
      v.z = -v.z;
      (kind == "v" ? positions : normals).push_back(v);
    } else if (kind == "vt") {
      Vector2 t;
      if (!(words >> t.x >> t.y)) fail("a texture coordinate needs two numbers");
      uvs.push_back(t);
    } else if (kind == "g" || kind == "usemtl") {
      // Starts a new list only if the current one has triangles, so a `g` followed directly by
      // `usemtl` begins one submesh, not two.
      if (!subMeshes.back().empty()) subMeshes.emplace_back();
    } else if (kind == "f") {
      std::vector<int> corners;
      std::string corner;
      while (words >> corner) {
        int index[3] = {0, 0, 0};
        size_t at = 0;
        // Splits `position/uv/normal`, where the later parts may be missing or empty: `3//5` gives
        // 3, 0, 5. OBJ counts from 1, which leaves 0 free to mean absent.
        for (int part = 0; part < 3 && at <= corner.size(); ++part) {
          size_t slash = corner.find('/', at);
          std::string text = corner.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
          if (!text.empty()) index[part] = std::stoi(text);
          if (slash == std::string::npos) break;
          at = slash + 1;
        }
        auto pick = [&](int i, size_t count) -> int {
          // Positive indices count from 1 and negative ones back from the latest entry: with 8
          // positions, 1 resolves to 0 and -1 to 7. An absent position stays 0, resolves to -1 and
          // fails. The count is what has been read so far, so a face can refer only to earlier
          // lines.
          const int resolved = i < 0 ? int(count) + i : i - 1;
          if (resolved < 0 || resolved >= int(count)) fail("index " + std::to_string(i) + " is out of range");
          return resolved;
        };
        outPositions.push_back(positions[size_t(pick(index[0], positions.size()))]);
        if (index[1]) outUvs.push_back(uvs[size_t(pick(index[1], uvs.size()))]);
        if (index[2]) outNormals.push_back(normals[size_t(pick(index[2], normals.size()))]);
        corners.push_back(int(outPositions.size()) - 1);
      }
      if (corners.size() < 3) fail("a face needs three corners");
      // Mirroring reverses the winding, so the fan is walked backwards.
      for (size_t i = 1; i + 1 < corners.size(); ++i) {
        // Corners 0, 1, 2, 3 give the triangles 0, 2, 1 and 0, 3, 2.
        subMeshes.back().push_back(corners[0]);
        subMeshes.back().push_back(corners[i + 1]);
        subMeshes.back().push_back(corners[i]);
      }
    }
  }
  if (outPositions.empty()) throw std::runtime_error("no faces");
  auto mesh = std::make_unique<Mesh>();
  mesh->SetVertices(outPositions);
  // The channel is used only if every corner had a coordinate. With some missing, the list would
  // be shorter than the positions and its entries would belong to the wrong vertices.
  if (outUvs.size() == outPositions.size()) mesh->SetUv(outUvs);
  // Only the last list can be empty, after a `g` or `usemtl` that no face follows.
  if (subMeshes.size() > 1 && subMeshes.back().empty()) subMeshes.pop_back();
  mesh->SetSubMeshCount(int(subMeshes.size()));
  for (size_t i = 0; i < subMeshes.size(); ++i) mesh->SetTriangles(subMeshes[i], int(i));
  // As with texture coordinates, the file's normals count only when complete; otherwise they are
  // computed, which needs the triangles set above.
  if (outNormals.size() == outPositions.size())
    mesh->SetNormals(outNormals);
  else
    mesh->RecalculateNormals();
  return mesh;
}

const AssetLoaderRegistration meshLoader(typeid(Mesh), {".obj"},
                                         [](const std::filesystem::path& file, std::string_view) {
                                           std::unique_ptr<Object> mesh = ReadObj(file);
                                           return mesh;
                                         });

}  // namespace

}  // namespace engine

RECORD(engine::BoneWeight,
       FIELDS(boneIndex0, boneIndex1, boneIndex2, boneIndex3, weight0, weight1, weight2, weight3));
COMPONENT(engine::Mesh, PROPERTIES((vertexCount, vertexCount), (subMeshCount, subMeshCount, SetSubMeshCount)),
          OPERATIONS(RecalculateBounds, RecalculateNormals, Clear));
