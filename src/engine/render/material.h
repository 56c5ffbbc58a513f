#pragma once
// Material: a shader and the values of its properties, by name.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

template <class T>
struct Binding;

class Material : public Object {
 public:
  Material();
  explicit Material(const Ref<Shader>& shader);
  /// A material owned by the world, as `new Material(shader)` makes one.
  static Ref<Material> Create(const Ref<Shader>& shader);
  /// A copy of `source` owned by the world, as `new Material(source)` makes one.
  static Ref<Material> Create(const Ref<Material>& source);
  void CopyPropertiesFromMaterial(const Ref<Material>& source);

  Ref<Shader> shader() const { return shader_; }
  void SetShader(const Ref<Shader>& shader) { shader_ = shader; }

  /// The tint, `_Color` (for particle shaders `_TintColor`); white until set.
  Color color() const;
  void SetColor(Color color);
  /// `_MainTex`, with its offset and scale in texture units.
  Ref<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
  int renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : shader_ ? shader_->renderQueue() : 2000;
  }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  /// True when the shader declares the property.
  bool HasProperty(std::string_view name) const { return shader_ && shader_->HasProperty(name); }
  // Values by name. A value that the shader does not declare is kept, and read back, all the same.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const { return Mathf::ToInt(GetFloat(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color color);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, const Ref<Texture>& texture);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);

 private:
  struct Slot {
    float number = 0;
    Vector4 vector;
    bool isColor = false;
    Ref<Texture> texture;
    Vector2 offset = Vector2::zero;
    Vector2 scale = Vector2::one;
  };
  void SetTint(Color color) { SetColor(color); }  // the registered setter of `color`
  const Slot* Find(std::string_view name) const;
  Slot& Get(std::string_view name);

  friend Binding<Material>;
  Ref<Shader> shader_;
  std::map<std::string, Slot, std::less<>> slots_;
  int renderQueue_ = -1;
};

}  // namespace engine
