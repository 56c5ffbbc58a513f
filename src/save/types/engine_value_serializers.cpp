#include "save/types/engine_value_serializers.h"

#include "save/format/save_reader.h"
#include "save/format/save_writer.h"

namespace save {
namespace {

using engine::BoneWeight;
using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

/// The full name, legacy code and payload of each type.
template <class T>
struct Layout;

template <>
struct Layout<Vector2> {
  static constexpr const char* kName = "UnityEngine.Vector2";
  static constexpr std::uint8_t kCode = 10;
  static void Write(SaveWriter& w, const Vector2& v) {
    w.output().WriteFloat(v.x);
    w.output().WriteFloat(v.y);
  }
  static Vector2 Read(SaveReader& r) {
    const float x = r.input().ReadFloat();
    return Vector2(x, r.input().ReadFloat());
  }
};

template <>
struct Layout<Vector3> {
  static constexpr const char* kName = "UnityEngine.Vector3";
  static constexpr std::uint8_t kCode = 11;
  static void Write(SaveWriter& w, const Vector3& v) {
    for (float f : {v.x, v.y, v.z}) w.output().WriteFloat(f);
  }
  static Vector3 Read(SaveReader& r) {
    Vector3 v;
    for (float* f : {&v.x, &v.y, &v.z}) *f = r.input().ReadFloat();
    return v;
  }
};

template <>
struct Layout<Vector4> {
  static constexpr const char* kName = "UnityEngine.Vector4";
  static constexpr std::uint8_t kCode = 12;
  static void Write(SaveWriter& w, const Vector4& v) {
    for (float f : {v.x, v.y, v.z, v.w}) w.output().WriteFloat(f);
  }
  static Vector4 Read(SaveReader& r) {
    Vector4 v;
    for (float* f : {&v.x, &v.y, &v.z, &v.w}) *f = r.input().ReadFloat();
    return v;
  }
};

template <>
struct Layout<Quaternion> {
  static constexpr const char* kName = "UnityEngine.Quaternion";
  static constexpr std::uint8_t kCode = 14;
  static void Write(SaveWriter& w, const Quaternion& q) {
    for (float f : {q.x, q.y, q.z, q.w}) w.output().WriteFloat(f);
  }
  static Quaternion Read(SaveReader& r) {
    Quaternion q;
    for (float* f : {&q.x, &q.y, &q.z, &q.w}) *f = r.input().ReadFloat();
    return q;
  }
};

template <>
struct Layout<Color> {
  static constexpr const char* kName = "UnityEngine.Color";
  static constexpr std::uint8_t kCode = 13;
  static void Write(SaveWriter& w, const Color& c) {
    for (float f : {c.r, c.g, c.b, c.a}) w.Write(f);
  }
  static Color Read(SaveReader& r) {
    Color c;
    for (float* f : {&c.r, &c.g, &c.b, &c.a}) *f = r.input().ReadFloat();
    return c;
  }
};

template <>
struct Layout<Color32> {
  static constexpr const char* kName = "UnityEngine.Color32";
  static constexpr std::uint8_t kCode = 26;
  static void Write(SaveWriter& w, const Color32& c) {
    for (std::uint8_t b : {c.r, c.g, c.b, c.a}) w.Write(b);
  }
  static Color32 Read(SaveReader& r) {
    Color32 c;
    for (std::uint8_t* b : {&c.r, &c.g, &c.b, &c.a}) *b = r.input().ReadByte();
    return c;
  }
};

template <>
struct Layout<Rect> {
  static constexpr const char* kName = "UnityEngine.Rect";
  static constexpr std::uint8_t kCode = 29;
  static void Write(SaveWriter& w, const Rect& rect) {
    for (float f : {rect.x, rect.y, rect.width, rect.height}) w.Write(f);
  }
  static Rect Read(SaveReader& r) {
    Rect rect;
    for (float* f : {&rect.x, &rect.y, &rect.width, &rect.height}) *f = r.input().ReadFloat();
    return rect;
  }
};

template <>
struct Layout<Bounds> {
  static constexpr const char* kName = "UnityEngine.Bounds";
  static constexpr std::uint8_t kCode = 30;
  static void Write(SaveWriter& w, const Bounds& b) {
    w.Write(b.center);
    w.Write(b.size());
  }
  static Bounds Read(SaveReader& r) {
    const Vector3 center = r.Read<Vector3>();
    return Bounds(center, r.Read<Vector3>());
  }
};

template <>
struct Layout<Matrix4x4> {
  static constexpr const char* kName = "UnityEngine.Matrix4x4";
  static constexpr std::uint8_t kCode = 32;
  static void Write(SaveWriter& w, const Matrix4x4& m) {
    for (int column = 0; column < 4; ++column) w.Write(m.GetColumn(column));
  }
  static Matrix4x4 Read(SaveReader& r) {
    Matrix4x4 m;
    for (int column = 0; column < 4; ++column) m.SetColumn(column, r.Read<Vector4>());
    return m;
  }
};

template <>
struct Layout<BoneWeight> {
  static constexpr const char* kName = "UnityEngine.BoneWeight";
  static constexpr std::uint8_t kCode = 33;
  static void Write(SaveWriter& w, const BoneWeight& b) {
    for (int index : {b.boneIndex0, b.boneIndex1, b.boneIndex2, b.boneIndex3}) w.Write(std::int32_t(index));
    for (float weight : {b.weight0, b.weight1, b.weight2, b.weight3}) w.Write(weight);
  }
  static BoneWeight Read(SaveReader& r) {
    BoneWeight b;
    for (int* index : {&b.boneIndex0, &b.boneIndex1, &b.boneIndex2, &b.boneIndex3})
      *index = r.input().ReadInt32();
    for (float* weight : {&b.weight0, &b.weight1, &b.weight2, &b.weight3}) *weight = r.input().ReadFloat();
    return b;
  }
};

template <>
struct Layout<GradientColorKey> {
  static constexpr const char* kName = "UnityEngine.GradientColorKey";
  static constexpr std::uint8_t kCode = SaveTypeSerializer::kNoLegacyCode;
  static void Write(SaveWriter& w, const GradientColorKey& key) {
    w.Write(key.color);
    w.Write(key.time);
  }
  static GradientColorKey Read(SaveReader& r) {
    const Color color = r.Read<Color>();
    return GradientColorKey(color, r.input().ReadFloat());
  }
};

template <>
struct Layout<GradientAlphaKey> {
  static constexpr const char* kName = "UnityEngine.GradientAlphaKey";
  static constexpr std::uint8_t kCode = SaveTypeSerializer::kNoLegacyCode;
  static void Write(SaveWriter& w, const GradientAlphaKey& key) {
    w.Write(key.alpha);
    w.Write(key.time);
  }
  static GradientAlphaKey Read(SaveReader& r) {
    const float alpha = r.input().ReadFloat();
    return GradientAlphaKey(alpha, r.input().ReadFloat());
  }
};

template <>
struct Layout<Gradient> {
  static constexpr const char* kName = "UnityEngine.Gradient";
  static constexpr std::uint8_t kCode = SaveTypeSerializer::kNoLegacyCode;
  static void Write(SaveWriter& w, const Gradient& g) {
    w.WriteArray(g.colorKeys.vector());
    w.WriteArray(g.alphaKeys.vector());
  }
  static Gradient Read(SaveReader& r) {
    // Fresh key serializers, as the format has always read a gradient's keys.
    const GradientColorKeySerializer colorKeys;
    const GradientAlphaKeySerializer alphaKeys;
    engine::List<GradientColorKey> colors(r.ReadArray<GradientColorKey>(&colorKeys));
    engine::List<GradientAlphaKey> alphas(r.ReadArray<GradientAlphaKey>(&alphaKeys));
    Gradient gradient;
    gradient.SetKeys(colors, alphas);
    return gradient;
  }
};

}  // namespace

template <class T>
EngineValueSerializer<T>::EngineValueSerializer()
    : SaveValueSerializer<T>(Layout<T>::kName, Layout<T>::kCode) {}

template <class T>
void EngineValueSerializer<T>::WriteValue(const T& value, SaveWriter& writer) const {
  Layout<T>::Write(writer, value);
}

template <class T>
T EngineValueSerializer<T>::ReadValue(SaveReader& reader) const {
  return Layout<T>::Read(reader);
}

template class EngineValueSerializer<Vector2>;
template class EngineValueSerializer<Vector3>;
template class EngineValueSerializer<Vector4>;
template class EngineValueSerializer<Quaternion>;
template class EngineValueSerializer<Color>;
template class EngineValueSerializer<Color32>;
template class EngineValueSerializer<Rect>;
template class EngineValueSerializer<Bounds>;
template class EngineValueSerializer<Matrix4x4>;
template class EngineValueSerializer<BoneWeight>;
template class EngineValueSerializer<GradientColorKey>;
template class EngineValueSerializer<GradientAlphaKey>;
template class EngineValueSerializer<Gradient>;

}  // namespace save
