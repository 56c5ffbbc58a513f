#pragma once
// The serializers of engine objects: meshes, textures, materials, sprites, clips and components. Each
// serves Ref<T> of its class; the registry also finds it by the class of the object a Ref holds, so that
// a field held as a Ref to a base (a material's texture, a collider's mesh) is written by the serializer
// of what it really holds.

#include <concepts>
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "save/types/serializer.h"

namespace save {

/// What the serializers of engine objects offer beside their typed operations.
class SaveObjectOperations {
 public:
  virtual ~SaveObjectOperations() = default;
  /// The class of object served: the exact class, not a base.
  virtual std::type_index objectType() const = 0;
  /// `object` must be of objectType().
  virtual void WriteObject(const engine::Object& object, SaveWriter& writer) const = 0;
  /// Reads one payload as a new object (unset where the class can only be read into).
  virtual engine::ObjectRef ReadNewObject(SaveReader& reader) const = 0;
  /// Reads one payload into `target`, which must be of objectType().
  virtual void ReadObjectInto(SaveReader& reader, engine::Object& target) const = 0;
  /// The component of the served class on `object`, added when it has none; nullptr for classes that are
  /// no components.
  virtual engine::Component* ComponentOf(engine::GameObject& object) const = 0;
};

/// The name of game objects that loading creates.
inline constexpr std::string_view kLoadedObjectName = "Loaded Save Object";

/// A new game object named for loaded objects, and its component of type T.
template <class T>
engine::Ref<T> GetOrCreateComponent() {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(kLoadedObjectName);
  if (engine::Ref<T> held = object->GetComponent<T>()) return held;
  return object->AddComponent<T>();
}

template <class T>
class SaveObjectSerializer : public SaveValueSerializer<engine::Ref<T>>, public SaveObjectOperations {
 public:
  using SaveValueSerializer<engine::Ref<T>>::SaveValueSerializer;

  std::type_index objectType() const final { return typeid(T); }

  void WriteValue(const engine::Ref<T>& value, SaveWriter& writer) const final {
    WriteOf(*value, writer);  // an unset or destroyed ref raises NullReferenceException
  }
  void WriteObject(const engine::Object& object, SaveWriter& writer) const final {
    WriteOf(Cast<const T>(object), writer);
  }
  /// Components are made on a new loaded object and read into; other objects are made new.
  engine::Ref<T> ReadValue(SaveReader& reader) const override {
    if constexpr (std::derived_from<T, engine::Component>) {
      engine::Ref<T> component = GetOrCreateComponent<T>();
      ReadIntoOf(reader, *component);
      return component;
    } else {
      static_cast<const SaveTypeSerializer*>(this)->SaveTypeSerializer::Read(reader);
      return {};
    }
  }
  void ReadInto(SaveReader& reader, SaveTarget target) const final {
    ReadIntoOf(reader, *target.As<engine::Ref<T>>());
  }
  engine::ObjectRef ReadNewObject(SaveReader& reader) const final { return this->ReadValue(reader); }
  void ReadObjectInto(SaveReader& reader, engine::Object& target) const final {
    ReadIntoOf(reader, Cast<T>(target));
  }
  engine::Component* ComponentOf(engine::GameObject& object) const final {
    if constexpr (std::derived_from<T, engine::Component>) {
      engine::Ref<T> held = object.GetComponent<T>();
      if (!held) held = object.AddComponent<T>();
      return held.Get();
    } else {
      return nullptr;
    }
  }

 protected:
  virtual void WriteOf(const T& value, SaveWriter& writer) const = 0;
  /// The base logs that this class can only be read as a new object.
  virtual void ReadIntoOf(SaveReader& reader, T& target) const {
    static_cast<const SaveTypeSerializer*>(this)->SaveTypeSerializer::ReadInto(reader, SaveTarget{});
    (void)target;
  }

 private:
  template <class U, class Object>
  static U& Cast(Object& object) {
    U* typed = dynamic_cast<U*>(&object);
    if (!typed)
      throw engine::InvalidCastException(
          "The save store met an object of another class than its serializer's.");
    return *typed;
  }
};

}  // namespace save
