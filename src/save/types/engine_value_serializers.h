#pragma once
// Serializers of the engine's small value types. Vectors and rotations write their floats directly;
// colours, rectangles, boxes and matrices write each field through the serializer of its type, which gives
// the same bytes on a plain writer.

#include "engine/math.h"
#include "engine/render/gradient.h"
#include "engine/render/mesh.h"
#include "save/types/serializer.h"

namespace save {

/// A serializer whose two operations are plain functions of the value.
template <class T>
class EngineValueSerializer final : public SaveValueSerializer<T> {
 public:
  EngineValueSerializer();
  void WriteValue(const T& value, SaveWriter& writer) const override;
  T ReadValue(SaveReader& reader) const override;
};

using Vector2Serializer = EngineValueSerializer<engine::Vector2>;
using Vector3Serializer = EngineValueSerializer<engine::Vector3>;
using Vector4Serializer = EngineValueSerializer<engine::Vector4>;
using QuaternionSerializer = EngineValueSerializer<engine::Quaternion>;
using ColorSerializer = EngineValueSerializer<engine::Color>;
using Color32Serializer = EngineValueSerializer<engine::Color32>;
using RectSerializer = EngineValueSerializer<engine::Rect>;
/// Writes the centre and the full size, not the extents.
using BoundsSerializer = EngineValueSerializer<engine::Bounds>;
/// Writes the four columns as Vector4 payloads: the sixteen floats in column order.
using Matrix4x4Serializer = EngineValueSerializer<engine::Matrix4x4>;
/// The four bone indices, then the four weights.
using BoneWeightSerializer = EngineValueSerializer<engine::BoneWeight>;
using GradientColorKeySerializer = EngineValueSerializer<engine::GradientColorKey>;
using GradientAlphaKeySerializer = EngineValueSerializer<engine::GradientAlphaKey>;
/// The colour keys, then the alpha keys, each as an array; read back, the keys are set together.
using GradientSerializer = EngineValueSerializer<engine::Gradient>;

}  // namespace save
