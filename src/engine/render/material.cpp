/*
 * Looks up shaders, keeps a material's values in slots by property name, and loads materials from
 * data files. Setters go through Get, which makes a slot on first write, while getters go through
 * Find and fall back to a default, so reading adds nothing to the map. The shader decides which
 * slot the plain tint uses, but does not limit which names can be stored. The loader builds on the
 * same setters, and Shader::Find and Create work in the current world.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/platform/document.h"
#include "engine/render/detail/render_system.h"

namespace engine {

// ---- Shader ----------------------------------------------------------------------------------------

Shader::Shader(const Definition& definition)
    : properties_(definition.properties),
      colorProperty_(definition.colorProperty),
      colorScale_(definition.colorScale),
      textured_(definition.textured),
      blend_(definition.blend),
      cullBack_(definition.cullBack) {
  name_ = definition.name;
}

bool Shader::HasProperty(std::string_view name) const {
  return std::find(properties_.begin(), properties_.end(), name) != properties_.end();
}

Ref<Shader> Shader::Find(std::string_view name) {
  return Ref<Shader>(RenderSystem::Of(World::current()).FindShader(name));
}

// ---- Material ----------------------------------------------------------------------------------------

Material::Material() {
  // Without a current world the shader stays null and construction still succeeds; color() then
  // uses `_Color`, and renderQueue() gives 2000 until a queue is set.
  if (World* world = World::currentOrNull()) shader_ = RenderSystem::Of(*world).FindShader("Standard");
}

Material::Material(const Ref<Shader>& shader) : shader_(shader) {}

Ref<Material> Material::Create(const Ref<Shader>& shader) {
  return Ref<Material>(static_cast<Material*>(World::current().Adopt(std::make_unique<Material>(shader))));
}

// The copy gets its own slots, so setting a value on one material leaves the other alone. The
// shader is handed to Create because CopyPropertiesFromMaterial does not carry it over.
Ref<Material> Material::Create(const Ref<Material>& source) {
  Ref<Material> copy = Create(source->shader_);
  copy->CopyPropertiesFromMaterial(source);
  copy->SetName(source->name());
  return copy;
}

// Replaces the whole slot map, so a value that only this material had is gone afterwards. Shader
// and name stay. The raw queue is copied, so -1 still means that the queue follows this material's
// own shader.
void Material::CopyPropertiesFromMaterial(const Ref<Material>& source) {
  slots_ = source->slots_;
  renderQueue_ = source->renderQueue_;
}

const Material::Slot* Material::Find(std::string_view name) const {
  auto it = slots_.find(name);
  return it == slots_.end() ? nullptr : &it->second;
}

// Callers write one field through the returned reference and leave the slot's others as they were:
// an offset set first makes a slot without a texture, and a later SetTexture keeps that offset.
// Elements of a std::map do not move, so the reference survives further insertions.
Material::Slot& Material::Get(std::string_view name) {
  // The map compares with std::less<>, so the search needs no temporary string; one is built just
  // for a new key.
  auto it = slots_.find(name);
  if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
  return it->second;
}

// The tint lives under the shader's own colour property, or `_Color` if there is no shader or it
// names none. A slot counts only once SetColor has marked it, because it may exist for a number or
// a texture alone. After a change from a `_Color` shader to a `_TintColor` one, the old tint stays
// in its slot and this reads the other.
Color Material::color() const {
  const std::string& property =
      shader_ && !shader_->colorProperty().empty() ? shader_->colorProperty() : "_Color";
  const Slot* slot = Find(property);
  return slot && slot->isColor ? GetColor(property)
                               : (property == "_TintColor" ? Color(0.5f, 0.5f, 0.5f, 0.5f) : Color::white);
}

// Picks the slot by the same rule as color(); the two must stay in step, or a tint would not read
// back.
void Material::SetColor(Color color) {
  SetColor(
      shader_ && !shader_->colorProperty().empty() ? std::string_view(shader_->colorProperty()) : "_Color",
      color);
}

float Material::GetFloat(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->number : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) { Get(name).number = value; }

// Reads the vector whether or not it was stored as a colour, so a value from SetVector comes back
// with x, y, z, w as r, g, b, a. A missing slot gives Color::clear, where color() has defaults of
// its own.
Color Material::GetColor(std::string_view name) const {
  const Slot* slot = Find(name);
  if (!slot) return Color::clear;
  return {slot->vector.x, slot->vector.y, slot->vector.z, slot->vector.w};
}
void Material::SetColor(std::string_view name, Color color) {
  Slot& slot = Get(name);
  slot.vector = Vector4(color.r, color.g, color.b, color.a);
  // SetVector does not set this mark, so a `_Color` given only as a vector still reads as white
  // through color().
  slot.isColor = true;
}

Vector4 Material::GetVector(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->vector : Vector4::zero;
}
void Material::SetVector(std::string_view name, Vector4 value) { Get(name).vector = value; }

Ref<Texture> Material::GetTexture(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->texture : Ref<Texture>();
}
void Material::SetTexture(std::string_view name, const Ref<Texture>& texture) { Get(name).texture = texture; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const Slot* slot = Find(name);
  return slot ? slot->offset : Vector2::zero;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Get(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const Slot* slot = Find(name);
  // One is the neutral scale, and also what a new Slot starts with.
  return slot ? slot->scale : Vector2::one;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { Get(name).scale = scale; }

namespace {

// Anything but a sequence gives an empty list, which the callers' length checks then reject with
// their own message.
std::vector<float> Numbers(const DataNode& node) {
  std::vector<float> numbers;
  if (node.kind == DataNode::Kind::Sequence)
    for (const DataNode& item : node.items) numbers.push_back(item.AsFloat());
  return numbers;
}

Ref<Texture> TextureAt(const DataNode& node) {
  std::string error;
  Object* texture = World::current().LoadAsset(node.AsString(), typeid(Texture2D), &error);
  // A failed load becomes an error tied to this node, carrying the reason that LoadAsset gave.
  if (!texture) throw node.Error(error);
  return Ref<Texture>(static_cast<Texture*>(texture));
}

/// A material file (`.mat`):
///   shader: Unlit/Transparent
///   color: [1, 0.5, 0.5, 1]
///   mainTexture: art/sky.png
///   mainTextureOffset: [0, 0.25]
///   properties: {_Glow: 0.5, _EdgeColor: [1, 1, 1], _Detail: art/noise.png}
std::unique_ptr<Material> ReadMaterial(const DataNode& root) {
  auto material = std::make_unique<Material>();
  // The shader is set first, wherever it stands in the file, because SetColor(Color) chooses its
  // slot by the shader: a `color` applied before a `_TintColor` shader would land under `_Color`
  // and not be read back. With no `shader` entry, the one from the constructor stays.
  if (const DataNode* shader = root.Find("shader")) {
    Ref<Shader> found = Shader::Find(shader->AsString());
    if (!found) throw shader->Error("unknown shader " + shader->AsString());
    material->SetShader(found);
  }
  for (const auto& [key, value] : root.entries) {
    if (key == "shader") continue;
    if (key == "color") {
      std::vector<float> c = Numbers(value);
      // Three numbers get an alpha of 1, so [1, 0.5, 0.5] is opaque; two or five are refused.
      if (c.size() < 3 || c.size() > 4) throw value.Error("a colour is [r, g, b] or [r, g, b, a]");
      material->SetColor(Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
    } else if (key == "mainTexture") {
      material->SetMainTexture(TextureAt(value));
    } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
      std::vector<float> v = Numbers(value);
      if (v.size() != 2) throw value.Error(key + " is [x, y]");
      if (key == "mainTextureOffset")
        material->SetMainTextureOffset({v[0], v[1]});
      else
        material->SetMainTextureScale({v[0], v[1]});
    } else if (key == "renderQueue") {
      material->SetRenderQueue(value.AsInt());
    } else if (key == "properties") {
      for (const auto& [name, property] : value.entries) {
        // The form of the value picks the setter: `[1, 1, 1]` is a colour, `0.5` a number, and
        // `art/noise.png` a texture because of its slash. A texture path without a slash must be
        // quoted, or it would be read as a number.
        if (property.kind == DataNode::Kind::Sequence) {
          std::vector<float> c = Numbers(property);
          if (c.size() < 3 || c.size() > 4) throw property.Error("a colour is [r, g, b] or [r, g, b, a]");
          material->SetColor(name, Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
        } else if (property.kind == DataNode::Kind::Scalar && !property.quoted &&
                   property.text.find('/') == std::string::npos) {
          material->SetFloat(name, property.AsFloat());
        } else {
          material->SetTexture(name, TextureAt(property));
        }
      }
    } else {
      // A misspelt top-level key stops the load here. Names inside `properties` are not compared
      // with what the shader declares.
      throw value.Error("unknown material field " + key);
    }
  }
  return material;
}

const AssetLoaderRegistration materialLoader(typeid(Material), {".mat"},
                                             [](const std::filesystem::path& file, std::string_view path) {
                                               // Declared as a pointer to Object because the
                                               // lambda's return type is deduced from this
                                               // variable.
                                               std::unique_ptr<Object> material =
                                                   ReadMaterial(ParseDataFile(file, path));
                                               return material;
                                             });

}  // namespace

}  // namespace engine

ENUM(engine::ShaderBlend, Opaque, Alpha, Additive);
COMPONENT(engine::Shader, PROPERTIES((renderQueue, renderQueue), (isSupported, isSupported)));
// The tint is registered through SetTint, which has a single signature, whereas SetColor is
// overloaded.
COMPONENT(engine::Material, PROPERTIES((shader, shader, SetShader), (color, color, SetTint),
                                       (mainTexture, mainTexture, SetMainTexture),
                                       (mainTextureOffset, mainTextureOffset, SetMainTextureOffset),
                                       (mainTextureScale, mainTextureScale, SetMainTextureScale),
                                       (renderQueue, renderQueue, SetRenderQueue)));
