#pragma once
// Shader: how a material draws. The engine has a few built in, found by name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

/// How a shader blends what it draws with what is there.
enum class ShaderBlend { Opaque, Alpha, Additive };

class Shader : public Object {
 public:
  /// A built-in shader by name ("Sprites/Default", "Unlit/Texture", "Unlit/Color", "Unlit/Transparent",
  /// "Standard", "Particles/Additive", "Particles/Alpha Blended"); unset when there is none.
  static Ref<Shader> Find(std::string_view name);

  /// Properties that materials of this shader have, by name.
  const std::vector<std::string>& properties() const { return properties_; }
  bool HasProperty(std::string_view name) const;
  /// The property that tints (`_Color`, or `_TintColor` for particles), empty for none.
  const std::string& colorProperty() const { return colorProperty_; }
  /// The tint is multiplied by this (particle shaders brighten by 2).
  float colorScale() const { return colorScale_; }
  bool textured() const { return textured_; }
  ShaderBlend blend() const { return blend_; }
  /// Back faces are dropped (meshes) or drawn too (sprites, particles).
  bool cullBack() const { return cullBack_; }
  bool writesDepth() const { return blend_ == ShaderBlend::Opaque; }
  /// Lower queues draw first: opaque 2000, transparent 3000.
  int renderQueue() const { return blend_ == ShaderBlend::Opaque ? 2000 : 3000; }
  bool isSupported() const { return true; }

  struct Definition {
    const char* name;
    std::vector<std::string> properties;
    const char* colorProperty;
    float colorScale;
    bool textured;
    ShaderBlend blend;
    bool cullBack;
  };
  explicit Shader(const Definition& definition);
  Shader() = default;

 private:
  std::vector<std::string> properties_;
  std::string colorProperty_;
  float colorScale_ = 1;
  bool textured_ = true;
  ShaderBlend blend_ = ShaderBlend::Opaque;
  bool cullBack_ = true;
};

}  // namespace engine
